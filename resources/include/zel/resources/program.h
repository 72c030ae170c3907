// SPDX-License-Identifier: MIT
// The calculator's own resources.
#pragma once

#include <span>
#include <string_view>

#include "zel/resources/format.h"

namespace zel::res {

// Dialog "ZelDlg" (number 3) and the About box (number 1), the E96 strings, icon "ZelIcon",
// and the program's identity: "zelcalc", launcher "org.zelcalc.ZelCalculator".
const ResourceSet& program();

// String table identifiers of the 96 E96 values "1.00" to "9.76".
inline constexpr unsigned kFirstE96String = 6;
inline constexpr unsigned kE96Count = 96;

// The E96 strings in identifier order.
std::span<const StringResource> e96Strings();

} // namespace zel::res
