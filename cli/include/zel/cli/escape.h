// SPDX-License-Identifier: MIT
// The escaping of what the user gave, shared with the tools window, under the CLI's names.
#pragma once

#include "zel/answers/escape.h"

namespace zel::cli {

using answers::escaped;
using answers::excerpted;
using answers::quoted;

} // namespace zel::cli
