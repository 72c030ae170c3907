// SPDX-License-Identifier: MIT
#include "zel/engine/display.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "zel/engine/extended.h"
#include "zel/integers/uint128.h"

namespace zel {
namespace {

// Thresholds: 1000 and 1e6 are exact; 0.001 and 0.000001 are the nearest doubles, which differ
// from the single-precision unit multipliers and so decide results at the band edges.
constexpr double kKilo = 1000.0f;
constexpr double kMega = 1000000.0f;
constexpr double kGiga = 1000000000.0f;
constexpr double kMilli = 0.001;
constexpr double kMicro = 0.000001;

// The factor is applied in extended precision and the result narrowed: rounded twice.
double times(double x, double factor) {
    return (Extended(x) * Extended(factor)).toDouble();
}
double over(double x, double factor) {
    return (Extended(x) / Extended(factor)).toDouble();
}

// The lowest bands test `!(x >= c)` rather than `x < c`, so a NaN falls into them.
Shown voltsOrPower(double x) {
    if (x >= kKilo)
        return {0, over(x, kKilo)};
    if (x < 1.0 && x >= kMilli)
        return {2, times(x, kKilo)};
    if (!(x >= kMilli))
        return {3, times(x, kMega)};
    return {1, x};
}

Shown current(double x) {
    if (x < 1.0 && x >= kMilli)
        return {1, times(x, kKilo)};
    if (x < kMilli && x >= kMicro)
        return {2, times(x, kMega)};
    if (!(x >= kMicro))
        return {3, times(x, kGiga)};
    return {0, x};
}

Shown resistance(double x) {
    if (!(x >= kKilo))
        return {0, x};
    if (x < kMega)
        return {3, over(x, kKilo)};
    return {6, over(x, kMega)};
}

// Four decimals of a finite double, exactly: x = m·2^e, so x·10^4 is a whole number plus a
// binary fraction, rounded to nearest with exact halves to even, as the standard conversion does.
// Everything below 2^127 is whole-number arithmetic; beyond, the integer part needs more than
// 128 bits and the standard conversion writes it.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";

constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// At least one: zero has the digit "0".
int digitCount(std::uint64_t v) {
    v |= 1;
    // bit_width · log10(2), less one where v is below the power of ten it reaches.
    const int guess = (std::bit_width(v) * 1233) >> 12;
    return guess + (v >= kPowersOfTen[guess]);
}

// The `count` last digits of v, ending just before `end`, two at a time.
void putDigits(char* end, std::uint64_t v, int count) {
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (count)
        end[-1] = static_cast<char>('0' + v % 10);
}

// Sign, whole part, point and four decimals at `out`, which has room for the text and for at
// least 17 bytes; returns the end.
char* putFixed(char* out, bool negative, std::uint64_t whole, std::uint32_t decimals) {
    *out = '-';
    out += negative;
    if (whole < 100000000) {
        // Eight digits, the point and the decimals in a row, then the row from the whole part's
        // first digit moved in one piece: no branch on the number of digits, which a
        // processor cannot guess from one result to the next.
        char row[24] = {};
        const auto high = static_cast<std::uint32_t>(whole) / 10000;
        const auto low = static_cast<std::uint32_t>(whole) % 10000;
        std::memcpy(row, kDigitPairs + 2 * (high / 100), 2);
        std::memcpy(row + 2, kDigitPairs + 2 * (high % 100), 2);
        std::memcpy(row + 4, kDigitPairs + 2 * (low / 100), 2);
        std::memcpy(row + 6, kDigitPairs + 2 * (low % 100), 2);
        row[8] = '.';
        std::memcpy(row + 9, kDigitPairs + 2 * (decimals / 100), 2);
        std::memcpy(row + 11, kDigitPairs + 2 * (decimals % 100), 2);
        const int n = digitCount(whole);
        std::memcpy(out, row + 8 - n, 16);
        return out + n + 5;
    }
    const int n = digitCount(whole);
    putDigits(out + n, whole, n);
    out += n;
    *out = '.';
    std::memcpy(out + 1, kDigitPairs + 2 * (decimals / 100), 2);
    std::memcpy(out + 3, kDigitPairs + 2 * (decimals % 100), 2);
    return out + 5;
}

// A whole number from 2^64 to 2^127 (m·2^e, e from 12 to 74): its last 19 digits and the rest
// by one 128 / 64-bit division.
[[gnu::noinline]] char* putWide(char* out, bool negative, std::uint64_t m, int e) {
    const U128 whole = e < 64 ? U128{m >> (64 - e), m << e} : U128{m << (e - 64), 0};
    constexpr std::uint64_t kTenTo19 = 10000000000000000000u; // top bit set, above whole.hi
    std::uint64_t low = 0;
    const std::uint64_t high = divWide(whole, kTenTo19, low);
    out = putFixed(out, negative, high, 0) - 5;
    putDigits(out + 19, low, 19);
    out += 19;
    std::memcpy(out, ".0000", 5);
    return out + 5;
}

// nullptr when the value is 2^127 or more in magnitude, an infinity or a NaN.
char* putFourDecimals(char* out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int e = (biased == 0 ? 1 : biased) - 1075; // value = ±m·2^e

    // A whole number: below 2^64 in one word, up to 2^127 in two.
    if (e >= 0) {
        if (e < 12)
            return putFixed(out, negative, m << e, 0);
        return e < 75 ? putWide(out, negative, m, e) : nullptr;
    }
    const int s = -e;
    // Below 2^-15 the value times 10^4 is below a half: it shows as zero.
    if (s >= 68)
        return putFixed(out, negative, 0, 0);
    std::uint64_t whole = s < 64 ? m >> s : 0;
    const std::uint64_t part = s < 64 ? m & ((std::uint64_t{1} << s) - 1) : m; // part / 2^s
    std::uint64_t decimals = 0;
    if (s <= 4) {
        decimals = (part * 10000) >> s; // exact: 2^s divides 10^4
    } else {
        // part·10^4 / 2^s = part·625 / 2^(s-4); part < 2^53, so part·625 < 2^63.
        const int t = s - 4;
        const std::uint64_t scaled = part * 625;
        decimals = scaled >> t;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << t) - 1);
        const std::uint64_t half = std::uint64_t{1} << (t - 1);
        // Up above the half, and at the half when odd: one comparison, no branch.
        decimals += rest + (decimals & 1) > half;
    }
    if (decimals == 10000) { // 9.99995 and up: the carry reaches the whole part
        ++whole;
        decimals = 0;
    }
    return putFixed(out, negative, whole, static_cast<std::uint32_t>(decimals));
}

// Not a number, an infinity, or too long for whole-number arithmetic.
[[gnu::noinline]] std::size_t putOther(char* buffer, std::size_t size, double value) {
    std::string_view special;
    if (std::isnan(value))
        special = kNotANumberText;
    else if (std::isinf(value))
        special = value > 0 ? kPositiveInfinityText : kNegativeInfinityText;
    if (!special.empty()) {
        std::memcpy(buffer, special.data(), special.size());
        return special.size();
    }
    const auto result = std::to_chars(buffer, buffer + size, value, std::chars_format::fixed, 4);
    return static_cast<std::size_t>(result.ptr - buffer);
}

} // namespace

Shown autoRange(Quantity q, double base) {
    switch (q) {
    case Quantity::Current:
        return current(base);
    case Quantity::Resistance:
        return resistance(base);
    case Quantity::Volts:
    case Quantity::Power:
        break;
    }
    return voltsOrPower(base);
}

void DisplayText::assign(double value) {
    if (char* const end = putFourDecimals(buffer_, value))
        length_ = static_cast<std::size_t>(end - buffer_);
    else
        length_ = putOther(buffer_, kMaxLength, value);
    buffer_[length_] = '\0';
}

} // namespace zel
