// SPDX-License-Identifier: MIT
// The series-parallel network of up to four parts nearest a resistance.
//
// A search holds its parts as whole numbers of their finest decimal place. One part is a binary
// search, two parts one for each part; three and four parts meet in the middle: every two-part
// value is computed and sorted once (the pair table), and each part, pair of parts, or part with
// a pair is completed by a binary search of the table for the value that would make up the
// target. The candidates either side are ranked in doubles and, where doubles cannot tell them
// apart, judged exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "zel/resistors/decimal.h"
#include "zel/resistors/natural.h"
#include "zel/resistors/parts.h"

namespace zel {

enum class Joint { Series, Parallel };

// A part, or two or more members joined in series or in parallel. A member is never joined the
// way its network is (a series within a series is one series), and members rise by value, a
// part before a network of the same value.
struct Network {
    std::optional<Joint> joint; // none for a single part
    Decimal part;               // the part's value, for a single part
    std::vector<Network> members;
    Fraction value; // in ohms, exactly

    std::size_t partCount() const;
};

Network single(const Decimal& part);
// `members` joined by `joint`, flattened and ordered as above; at least two.
Network joined(Joint joint, std::vector<Network> members);

class NetworkSearch {
public:
    // `parts`: distinct values greater than zero, rising, at most kMaxParts of them within
    // kMaxPartDigits; std::invalid_argument otherwise.
    explicit NetworkSearch(std::vector<Decimal> parts);
    ~NetworkSearch();
    NetworkSearch(const NetworkSearch&) = delete;
    NetworkSearch& operator=(const NetworkSearch&) = delete;

    // The network of exactly `count` parts (1 to 4; 3 and 4 with at most kMaxPairedParts
    // parts) nearest `target` (> 0). Among equally near networks always the same one. The pair
    // table is made at the first search of three or four parts and kept for the next.
    // `held`, when not empty, says how many of each part there are (one number a part): no
    // network takes a part more often; none when no network of `count` parts fits.
    Network nearest(const Decimal& target, int count);
    std::optional<Network> nearest(const Decimal& target, int count,
                                   std::span<const std::uint64_t> held);

    struct Impl; // the search's own file's

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace zel
