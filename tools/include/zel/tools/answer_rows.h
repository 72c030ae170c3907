// SPDX-License-Identifier: MIT
// The rows a page shows for an answer of answers/, one cell a column, in the words and figures
// zelcalc-cli --readable prints for it (a test holds the two together): each quantity with its
// SI prefix and unit (answers/quantity.h).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <QStringList>

#include "zel/answers/bom.h"
#include "zel/answers/divider.h"
#include "zel/answers/led.h"
#include "zel/answers/networks.h"
#include "zel/answers/standard.h"
#include "zel/resistors/markings.h"

namespace zel::tools {

using Rows = std::vector<QStringList>;

Rows nearestRows(const answers::NearestAnswer& answer);
// The code lines of --nearest.
Rows codeRows(const SmdCodes& codes);
// The nearest value in each series, one answer for each of res::eSeries() in order:
// SERIES, OHMS, DEVIATION a row.
Rows everySeriesRows(std::span<const answers::NearestAnswer> answers);
Rows markingRows(const answers::MarkingAnswer& answer);
Rows combineRows(const answers::CombineAnswer& answer);
// The pair to use, as the lines of --divider without --top.
Rows pairRows(const DividerPair& pair, const answers::DividerAnswer& answer);
// Every pair of the answer ranked, as --top lists them.
Rows rankRows(const answers::DividerAnswer& answer);
Rows ledRows(const answers::LedChoice& led);
// The Limited line of a divider whose stock's counts kept R1 = R2 out; none otherwise.
Rows limitedRows(const answers::DividerAnswer& answer);
// The lines of --bom.
Rows bomRows(const answers::BomAnswer& answer);

} // namespace zel::tools
