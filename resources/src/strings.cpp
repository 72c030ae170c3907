// SPDX-License-Identifier: MIT
#include "zel/resources/program.h"

#include <array>

#include "e96.h"

namespace zel::res {
namespace {

static_assert(std::size(kE96) == kE96Count);

// The E96 values as strings, identifiers 6 to 101.
constexpr auto kStrings = [] {
    std::array<StringResource, kE96Count> strings{};
    for (unsigned i = 0; i < kE96Count; ++i)
        strings[i] = {kFirstE96String + i, kE96[i]};
    return strings;
}();

} // namespace

std::span<const StringResource> e96Strings() {
    return kStrings;
}

} // namespace zel::res
