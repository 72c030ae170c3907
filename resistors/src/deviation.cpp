// SPDX-License-Identifier: MIT
#include "zel/resistors/deviation.h"

#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "zel/integers/uint128.h"

namespace zel {
namespace {

// A 17-digit value, as programs print doubles, needs 128 bits; the exact fractions take what
// does not fit either.
#ifdef __SIZEOF_INT128__
using Wider = NativeU128;
#else
using Wider = std::uint64_t;
#endif

constexpr int kMaxDecimals = 8;

template <class Whole> constexpr Whole kMaxWhole = ~Whole{0};

// 10^0 up to the largest power of ten that `Whole` holds.
template <class Whole>
constexpr auto kPowersOfTen = [] {
    std::array<Whole, sizeof(Whole) == 8 ? 20 : 39> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// |v − r| · 10^(decimals + 2) / r rounded half to even, for whole numbers of one unit, r not
// zero. None when |v − r| · 10^(decimals + 2) would not fit, or when v is a thousand times r
// or more (the quotient stays below 10^(decimals + 5)); the exact fractions decide those.
struct Scaled {
    std::uint64_t digits; // of 10^-decimals percent
    bool below;           // v < r
};

template <class Whole> std::optional<Scaled> scaledDeviation(Whole v, Whole r, int decimals) {
    const Whole difference = v > r ? v - r : r - v;
    const Whole scale = kPowersOfTen<Whole>[static_cast<std::size_t>(decimals + 2)];
    if (difference > kMaxWhole<Whole> / scale || v / 1000 >= r)
        return std::nullopt;
    const Whole scaled = difference * scale, rest = scaled % r;
    const auto quotient = static_cast<std::uint64_t>(scaled / r);
    // Twice the remainder against r, without computing twice the remainder.
    return Scaled{roundsUp(rest <=> r - rest, quotient % 2 != 0) ? quotient + 1 : quotient, v < r};
}

// `whole` · 10^`shift`, when it fits.
template <class Whole> std::optional<Whole> shifted(std::uint64_t whole, std::int64_t shift) {
    const auto& powers = kPowersOfTen<Whole>;
    if (shift < 0 || shift >= static_cast<std::int64_t>(powers.size()) ||
        whole > kMaxWhole<Whole> / powers[static_cast<std::size_t>(shift)])
        return std::nullopt;
    return Whole{whole} * powers[static_cast<std::size_t>(shift)];
}

template <class Whole>
std::optional<Scaled> scaledDeviationIn(ScaledWhole v, ScaledWhole r, int decimals) {
    const std::int64_t unit = std::min(v.exponent, r.exponent);
    const auto value = shifted<Whole>(v.whole, v.exponent - unit);
    const auto reference = shifted<Whole>(r.whole, r.exponent - unit);
    if (!value || !reference || *reference == 0)
        return std::nullopt;
    return scaledDeviation(*value, *reference, decimals);
}

// The sign, `scaled` with its point before the last `decimals` digits, and '%'.
void appendScaled(std::string& out, bool negative, std::uint64_t scaled, int decimals) {
    const std::uint64_t power = kPowersOfTen<std::uint64_t>[static_cast<std::size_t>(decimals)];
    char buffer[48];
    char* end = buffer;
    *end++ = negative ? '-' : '+';
    end = std::to_chars(end, buffer + 24, scaled / power).ptr;
    if (decimals > 0) {
        *end++ = '.';
        std::uint64_t places = scaled % power;
        for (int i = decimals - 1; i >= 0; --i, places /= 10)
            end[i] = static_cast<char>('0' + places % 10);
        end += decimals;
    }
    *end++ = '%';
    out.append(buffer, end);
}

void checkDecimals(int decimals) {
    if (decimals < 0 || decimals > kMaxDecimals)
        throw std::invalid_argument("a deviation of 0 to 8 decimals");
}

std::string exactDeviation(const Fraction& value, const Fraction& reference, int decimals) {
    Fraction percent = distance(value, reference) / reference;
    percent.exponent += 2;
    // A whole number of 10^-decimals, written with the point before its last digits.
    // Built by appending: GCC 12 misreads inserts into a string as overlapping copies.
    const std::string digits =
        roundDecimals(percent, decimals).timesPowerOfTen(decimals).text();
    const auto places = static_cast<std::size_t>(decimals);
    const std::size_t whole = digits.size() > places ? digits.size() - places : 0;
    std::string text(1, value < reference ? '-' : '+');
    if (whole == 0)
        text += '0';
    text.append(digits, 0, whole);
    if (places > 0) {
        text += '.';
        text.append(places - (digits.size() - whole), '0');
        text.append(digits, whole);
    }
    text += '%';
    return text;
}

// A fraction that is a whole number of 64 bits times a power of ten.
std::optional<ScaledWhole> scaledWholeOf(const Fraction& f) {
    const auto limbs = f.numerator.limbs();
    if (limbs.size() > 1 || f.denominator != Natural(1))
        return std::nullopt;
    return ScaledWhole{limbs.empty() ? 0 : limbs[0], f.exponent};
}

} // namespace

void appendDeviation(std::string& out, ScaledWhole value, ScaledWhole reference, int decimals) {
    checkDecimals(decimals);
    auto scaled = scaledDeviationIn<std::uint64_t>(value, reference, decimals);
    if (!scaled && sizeof(Wider) > 8)
        scaled = scaledDeviationIn<Wider>(value, reference, decimals);
    if (!scaled) {
        out += exactDeviation({Natural(value.whole), Natural(1), value.exponent},
                              {Natural(reference.whole), Natural(1), reference.exponent}, decimals);
        return;
    }
    appendScaled(out, scaled->below, scaled->digits, decimals);
}

std::string deviation(const Fraction& value, const Fraction& reference, int decimals) {
    checkDecimals(decimals);
    if (reference.isZero())
        throw std::invalid_argument("a deviation from zero");
    const auto v = scaledWholeOf(value), r = scaledWholeOf(reference);
    std::string text;
    if (v && r)
        appendDeviation(text, *v, *r, decimals);
    else
        text = exactDeviation(value, reference, decimals);
    return text;
}

std::string deviation(const Decimal& value, const Decimal& reference, int decimals) {
    if (reference.isZero())
        throw std::invalid_argument("a deviation from zero");
    const std::int64_t unit = std::min(value.exponent(), reference.exponent());
    const auto v = value.wholeUnits(unit), r = reference.wholeUnits(unit);
    if (!v || !r)
        return deviation(Fraction::of(value), Fraction::of(reference), decimals);
    std::string text;
    appendDeviation(text, {*v, unit}, {*r, unit}, decimals);
    return text;
}

} // namespace zel
