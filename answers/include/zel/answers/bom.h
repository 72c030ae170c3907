// SPDX-License-Identifier: MIT
// A parts list checked against the drawer, as data, the same for the command line and the tools
// window: for each resistor value of the list, in the list's order, whether the drawer holds
// as many as are needed, else the network of its parts left that comes nearest, or that it is
// missing. The drawer is shared across the list: what one line takes, the next cannot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zel/answers/parts.h"
#include "zel/answers/refusal.h"
#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/networks.h"

namespace zel::answers {

// A network of up to this many parts stands in for a value the drawer lacks, by default.
inline constexpr int kBomParts = 2;
// How near it must come, in percent, where neither the list nor the request says.
inline constexpr std::string_view kBomWithin = "1";

enum class BomStatus { InStock, Network, Missing };

struct BomLine {
    Decimal value;
    std::uint64_t needed = 1;
    std::string references; // "R1,R2" where the list names them
    BomStatus status = BomStatus::InStock;
    std::uint64_t fromStock = 0;       // of the value itself
    std::optional<std::uint64_t> left; // of the value after this line; none: no count given
    // For the rest (needed − fromStock, one network each), or, missing, for information: the
    // nearest network of the parts left; none when the drawer has nothing left to make one.
    std::optional<Network> network;
    Fraction target; // the value, exactly
    Decimal within;  // percent the network had to come within
};

struct BomAnswer {
    std::vector<BomLine> lines;
    std::size_t inStock = 0, networks = 0, missing = 0;
    Refusal refusal; // of Input::PartsList or Input::Parts
    bool ok() const { return !refusal; }
};

// What the check takes besides the list and the drawer, as typed.
struct BomOptions {
    int parts = kBomParts; // 1 to 4
    std::optional<std::string_view> within;
};

// `list` as the front end read it (any form readInventory takes; a count is how many are
// needed, 1 when none); the drawer from `drawer`, whose stock the front end reads.
BomAnswer bomCheck(const Stock& list, const PartsChoice& drawer, const BomOptions& options = {},
                   const std::function<void(const std::string&)>& note = {});

} // namespace zel::answers
