// SPDX-License-Identifier: MIT
// Resistor networks and voltage dividers for the command line: where the parts come from as the
// options give it, the stock read from its file, and the lines of --combine and --divider.
#pragma once

#include <optional>
#include <string_view>

#include "zel/answers/divider.h"
#include "zel/answers/networks.h"
#include "zel/answers/parts.h"
#include "zel/cli/format.h"
#include "zel/cli/output.h"
#include "zel/resources/series.h"

namespace zel::cli {

// --series, --range and --stock as given; the stock "-" is standard input, as an input of
// --batch is.
struct PartsOptions {
    const res::Series* series = nullptr;
    std::optional<std::string_view> range, stock;
};

// The stock file's text and its name as messages give it, or why it cannot be read (a refusal
// of RefusalKind::Unreadable, or a file too large to be a stock).
answers::Refusal readStockFile(std::string_view path, answers::Stock& stock);

// The choice of answers/ for `parts`: its stock read into `stock` when the parts are needed,
// once.
answers::PartsChoice choiceOf(const PartsOptions& parts, std::optional<answers::Stock>& stock);

// The lines of --combine TARGET (answers::combineAnswer). Puts nothing and returns the reason
// when refused.
answers::Refusal putCombine(std::string_view target, int count, const PartsOptions& parts,
                            Output& out, const answers::CombineOptions& options = {},
                            Numbers numbers = Numbers::Plain);

// The lines of --divider VIN VOUT (answers::dividerAnswer). Puts nothing and returns the
// reason when refused; a partial refusal comes after its lines.
answers::Refusal putDivider(std::string_view vin, std::string_view vout, const PartsOptions& parts,
                            Output& out, const answers::DividerOptions& options = {},
                            Numbers numbers = Numbers::Plain);

} // namespace zel::cli
