// SPDX-License-Identifier: MIT
// The extended type of the formulas: the software format against the x87, and the root.
#include <gtest/gtest.h>

#include "extended_compare.h"
#include "zel/engine/extended.h"

namespace {

using namespace zel;

#ifdef ZEL_HAVE_X87_REFERENCE
// A short run; bench/extended_check runs millions of each kind.
constexpr std::uint64_t kPerKind = 200000;

template <class Wide> void expectSameAsX87(std::uint64_t seed) {
    const auto report = test::compareWithX87<SoftExtended<Wide>>(kPerKind, seed);
    EXPECT_EQ(report.mismatches(), 0u) << report.summary();
}

TEST(SoftExtended, GivesTheX87ResultWith128BitIntegers) {
    expectSameAsX87<Int128Wide>(1);
}

TEST(SoftExtended, GivesTheX87ResultWith32BitHalves) {
    expectSameAsX87<PortableWide>(2);
}
#endif

} // namespace
