// SPDX-License-Identifier: MIT
// Resistor networks and voltage dividers for the command line: the lines of --combine and
// --divider, on standard output.
#pragma once

#include <string_view>

#include "zel/answers/networks.h"
#include "zel/cli/output.h"

namespace zel::cli {

// The shared answers of the network and divider tools, under the CLI's names.
using answers::choosePartsFor;
using answers::CombineOptions;
using answers::DividerOptions;
using answers::kCombineRange;
using answers::kDividerRange;
using answers::kMaxStockBytes;
using answers::kSearchOutOfMemory;
using answers::networkText;
using answers::PartsChoice;
using answers::partsCount;
using answers::PartsOrRefusal;
using answers::Refusal;

// The lines of --combine TARGET (answers::combineAnswer). Puts nothing and returns the reason
// when refused.
Refusal putCombine(std::string_view target, int count, const PartsChoice& choice, Output& out,
                   const CombineOptions& options = {});

// The lines of --divider VIN VOUT (answers::dividerAnswer). Puts nothing and returns the
// reason when refused; a partial refusal comes after its lines.
Refusal putDivider(std::string_view vin, std::string_view vout, const PartsChoice& choice,
                   Output& out, const DividerOptions& options = {});

} // namespace zel::cli
