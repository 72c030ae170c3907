// SPDX-License-Identifier: MIT
// The rows a page shows for an answer of answers/, one cell a column, in the words and figures
// zelcalc-cli prints for it (a test holds the two together).
#pragma once

#include <cstddef>
#include <vector>

#include <QStringList>

#include "zel/answers/divider.h"
#include "zel/answers/led.h"
#include "zel/answers/networks.h"
#include "zel/answers/standard.h"
#include "zel/resistors/markings.h"

namespace zel::tools {

using Rows = std::vector<QStringList>;

Rows nearestRows(const answers::NearestAnswer& answer);
Rows codeRows(const SmdCodes& codes);
Rows markingRows(const answers::MarkingAnswer& answer);
Rows combineRows(const answers::CombineAnswer& answer);
// The pair to use, as the lines of --divider (--regulator, --gain) without --top.
Rows pairRows(const DividerPair& pair, const answers::DividerAnswer& answer);
// Every pair of the answer ranked, as --top lists them.
Rows rankRows(const answers::DividerAnswer& answer);
Rows ledRows(const answers::LedChoice& led);

} // namespace zel::tools
