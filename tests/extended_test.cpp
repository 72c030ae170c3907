// SPDX-License-Identifier: MIT
// The extended type of the formulas and the square root: on amd64 the software format against
// the x87 itself, and on every CPU against results the x87 gave (tests/data/x87.tsv).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

#include "extended_compare.h"
#include "zel/engine/extended.h"

namespace {

using namespace zel;

#ifdef ZEL_HAVE_X87_REFERENCE
// A short run; bench/extended_check runs tens of millions of each kind.
constexpr std::uint64_t kPerKind = 1000000;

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

// One record serves every kind of line, and fields a kind lacks stay zero. Depending on the kind,
// a and b hold an extended significand or the raw bits of a double or float; the exponent fields
// are used by extended values alone.
struct Vector {
    int line;
    std::string kind;
    std::uint64_t a = 0, b = 0, result = 0;
    std::uint16_t aExponent = 0, bExponent = 0, resultExponent = 0;
    char op = 0;
};

// Lines of x87.tsv: kind, operands, result; "ssss:mmmmmmmmmmmmmmmm" is an extended value.
std::vector<Vector> loadVectors() {
    std::ifstream in(ZEL_TEST_DATA "/x87.tsv");
    std::vector<Vector> vectors;
    std::string text;
    // n advances on comments and blank lines too, so the number in an error or trace is the line's
    // place in the file.
    for (int n = 1; std::getline(in, text); ++n) {
        if (text.empty() || text[0] == '#')
            continue;
        Vector v;
        v.line = n;
        // Without a tab, find gives npos: kind becomes the whole line and npos + 1 wraps to 0, so
        // rest is the line's start. No format below can read a kind's name as its operands, so
        // such a line ends in the throw.
        const auto tab = text.find('\t');
        v.kind = text.substr(0, tab);
        const char* rest = text.c_str() + tab + 1;
        unsigned ae = 0, be = 0, re = 0;
        // Holds a yes or no, not a count: each branch stores whether sscanf filled every value its
        // kind needs. An unknown kind takes no branch and stays 0, so it is rejected like a
        // malformed line.
        int fields = 0;
        if (v.kind == "multiply" || v.kind == "divide")
            fields = std::sscanf(rest, "%x:%" SCNx64 " %x:%" SCNx64 "\t%x:%" SCNx64, &ae, &v.a, &be,
                                 &v.b, &re, &v.result) == 6;
        else if (v.kind == "widen double" || v.kind == "widen float")
            fields = std::sscanf(rest, "%" SCNx64 "\t%x:%" SCNx64, &v.a, &re, &v.result) == 3;
        else if (v.kind == "narrow")
            fields = std::sscanf(rest, "%x:%" SCNx64 "\t%" SCNx64, &ae, &v.a, &v.result) == 3;
        else if (v.kind == "rescale")
            fields = std::sscanf(rest, "%" SCNx64 " %c %" SCNx64 "\t%" SCNx64, &v.a, &v.op, &v.b,
                                 &v.result) == 4;
        else if (v.kind == "square root")
            fields = std::sscanf(rest, "%" SCNx64 "\t%" SCNx64, &v.a, &v.result) == 2;
        if (!fields)
            throw std::runtime_error("x87.tsv:" + std::to_string(n) + ": cannot read the line");
        // The scan needed unsigned int for %x; sign and exponent together fill 16 bits.
        v.aExponent = static_cast<std::uint16_t>(ae);
        v.bExponent = static_cast<std::uint16_t>(be);
        v.resultExponent = static_cast<std::uint16_t>(re);
        vectors.push_back(v);
    }
    return vectors;
}

// Writes a value as the table does, so a failed comparison can be searched for in x87.tsv. The
// text takes 4 + 1 + 16 = 21 characters and its terminator, within the 32.
std::string bits(std::uint16_t exponent, std::uint64_t significand) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, exponent, significand);
    return text;
}

template <class Wide> void expectRecordedResults(const std::vector<Vector>& vectors) {
    using Soft = SoftExtended<Wide>;
    for (const Vector& v : vectors) {
        SCOPED_TRACE("x87.tsv:" + std::to_string(v.line));
        // Built for every line, but only multiply, divide and narrow use them. For the other kinds
        // v.a is not a significand and these values are ignored.
        const Soft a = Soft::fromBits(v.aExponent, v.a), b = Soft::fromBits(v.bExponent, v.b);
        Soft wide;
        if (v.kind == "widen double")
            wide = Soft(std::bit_cast<double>(v.a));
        else if (v.kind == "widen float")
            wide = Soft(std::bit_cast<float>(static_cast<std::uint32_t>(v.a)));
        else if (v.kind == "multiply")
            wide = a * b;
        else if (v.kind == "divide")
            wide = a / b;
        if (v.kind == "narrow") {
            // Comparing bits rather than doubles tells -0.0 from 0.0 and lets a NaN equal the same
            // NaN, neither of which == would do.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(a.toDouble()), v.result);
        } else if (v.kind == "rescale") {
            // Both doubles are widened first and the product or quotient is narrowed at the end,
            // so the result is rounded twice, once in the extended type and once to double.
            // Computing directly in double could differ in the last bit.
            const Soft value(std::bit_cast<double>(v.a)), factor(std::bit_cast<double>(v.b));
            const double shown = (v.op == '*' ? value * factor : value / factor).toDouble();
            EXPECT_EQ(std::bit_cast<std::uint64_t>(shown), v.result);
        } else if (v.kind != "square root") {
            // Square root lines are left out because they do not use this type; the Extended test
            // below checks them.
            EXPECT_EQ(bits(wide.signExponent(), wide.significand()),
                      bits(v.resultExponent, v.result));
        }
    }
}

TEST(SoftExtended, GivesTheRecordedX87Results) {
    const auto vectors = loadVectors();
    // loadVectors returns an empty list when the file cannot be opened, and the loops would then
    // pass without checking anything.
    ASSERT_GT(vectors.size(), 2000u);
    expectRecordedResults<DefaultWide>(vectors);
    expectRecordedResults<PortableWide>(vectors);
}

// What the displays and the root do with this CPU's own extended type and root.
TEST(Extended, RescalesAndTakesRootsAsRecorded) {
    for (const Vector& v : loadVectors()) {
        SCOPED_TRACE("x87.tsv:" + std::to_string(v.line));
        // Meaningful only for rescale and square root lines, the two kinds used here whose first
        // operand is a double.
        const double x = std::bit_cast<double>(v.a);
        if (v.kind == "rescale") {
            const Extended value(x), factor(std::bit_cast<double>(v.b));
            const double shown = (v.op == '*' ? value * factor : value / factor).toDouble();
            EXPECT_EQ(std::bit_cast<std::uint64_t>(shown), v.result);
        } else if (v.kind == "square root") {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(squareRoot(x)), v.result);
            // Both roots must match the same recorded bits, so they must also agree with each
            // other.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(softSquareRoot(x)), v.result);
        }
    }
}

} // namespace
