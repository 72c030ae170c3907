// SPDX-License-Identifier: MIT
#include "zel/resistors/decimal.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace zel {

// Exact decimals held as a digit text times a power of ten, so 4.75 is "475" with exponent -2. A
// nonzero value carries no leading or trailing zeros, and zero is the default-constructed value.
// The constructor, fromInteger() and fromParts() set up that form; magnitude() and the comparison
// rely on it. Arithmetic works on the digit texts, and distance() hands its raw result back to the
// constructor to be stripped again.
Decimal::Decimal(std::string_view digits, std::int64_t exponent) {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return;
    const auto last = digits.find_last_not_of('0');
    digits_ = digits.substr(first, last - first + 1);
    exponent_ = exponent + static_cast<std::int64_t>(digits.size() - 1 - last);
}

Decimal Decimal::fromInteger(std::uint64_t whole, std::int64_t exponent) {
    Decimal value;
    // Zero must leave here: the loop below would divide it by ten forever.
    if (whole == 0)
        return value;
    for (; whole % 10 == 0; whole /= 10)
        ++exponent;
    // Twenty characters hold the largest 64-bit value.
    char buffer[20];
    value.digits_.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, whole).ptr);
    value.exponent_ = exponent;
    return value;
}

// The power of ten of the leading digit: "475" with exponent -2 gives -2 + 3 - 1 = 0. It says
// nothing useful for zero, so callers test isZero() first.
std::int64_t Decimal::magnitude() const {
    return exponent_ + static_cast<std::int64_t>(digits_.size()) - 1;
}

Decimal Decimal::timesPowerOfTen(std::int64_t n) const {
    Decimal scaled = *this;
    if (!isZero())
        scaled.exponent_ += n;
    return scaled;
}

std::optional<std::uint64_t> Decimal::wholeUnits(std::int64_t unit) const {
    if (isZero())
        return 0;
    // No value when a digit lies below the unit or the result would need more than 19 digits; any
    // 19-digit number fits 64 bits. The exponent gap is bounded before it enters the sum of sizes.
    if (exponent_ < unit || exponent_ - unit > 19 ||
        digits_.size() + static_cast<std::size_t>(exponent_ - unit) > 19)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char d : digits_)
        value = value * 10 + static_cast<std::uint64_t>(d - '0');
    // 4.7k in units of 0.1 is 47 with exponent 2 against unit -1: 47 × 10^3 = 47000.
    std::uint64_t scale = 1;
    for (std::int64_t i = unit; i < exponent_; ++i)
        scale *= 10;
    return value * scale;
}

std::string Decimal::text() const {
    std::string out;
    appendText(out);
    return out;
}

void Decimal::appendText(std::string& out) const {
    appendPlainText(out, digits_, exponent_);
}

void appendPlainText(std::string& out, std::string_view digits, std::int64_t exponent) {
    struct {
        std::string& text;
        void put(std::string_view piece) { text += piece; }
        void put(char c) { text += c; }
    } sink{out};
    putPlainText(sink, digits, exponent);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // false orders before true, so zero is below everything else and equal to zero.
    if (a.isZero() || b.isZero())
        return !a.isZero() <=> !b.isZero();
    if (const auto order = a.magnitude() <=> b.magnitude(); order != 0)
        return order;
    // Same leading power of ten: the digits compare as texts, a longer one being larger.
    return a.digits_.compare(b.digits_) <=> 0;
}

Decimal distance(const Decimal& a, const Decimal& b) {
    const Decimal& big = a < b ? b : a;
    const Decimal& small = a < b ? a : b;
    if (small.isZero())
        return big;
    // Both as whole numbers of the smaller unit, the smaller one padded on the left.
    const std::int64_t unit = std::min(big.exponent(), small.exponent());
    std::string x =
        big.digits() + std::string(static_cast<std::size_t>(big.exponent() - unit), '0');
    std::string y =
        small.digits() + std::string(static_cast<std::size_t>(small.exponent() - unit), '0');
    // big is at least small, so x is never the shorter text and the padding cannot underflow.
    y.insert(0, x.size() - y.size(), '0');
    int borrow = 0;
    // Schoolbook subtraction from the last digit: 10 - 4.7 is "100" - "047" = "053" in tenths,
    // which the constructor strips to 5.3. Equal values leave only zeros, hence zero.
    for (std::size_t i = x.size(); i-- > 0;) {
        int d = (x[i] - '0') - (y[i] - '0') - borrow;
        borrow = d < 0;
        x[i] = static_cast<char>('0' + d + 10 * borrow);
    }
    return Decimal(x, unit);
}

Decimal fromParts(std::string_view whole, std::string_view fraction, std::int64_t exponent) {
    // Zeros before the whole part's first digit and after the fraction's last say nothing;
    // without a fraction left, the whole part is the value.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    // For a fraction of zeros alone, npos + 1 wraps to 0 and leaves it empty.
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    if (fraction.empty())
        return Decimal(whole, exponent);
    if (whole.empty())
        return Decimal(fraction, exponent - static_cast<std::int64_t>(fraction.size()));
    // Both: the digits in one piece, without a second copy to strip them.
    Decimal value;
    value.digits_.reserve(whole.size() + fraction.size());
    // whole starts and fraction ends with a nonzero digit, so the joined text needs no stripping:
    // "10" and "50" make "105" with exponent -1.
    value.digits_.append(whole).append(fraction);
    value.exponent_ = exponent - static_cast<std::int64_t>(fraction.size());
    return value;
}

std::optional<Decimal> parsePlainDecimal(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Digits are required before the point, and after it if there is one: ".5" and "4." are
    // refused. A second point falls into the fraction and fails the digit test.
    if (whole.empty() || !std::ranges::all_of(whole, isDigit) ||
        !std::ranges::all_of(fraction, isDigit) ||
        (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    return fromParts(whole, fraction, 0);
}

} // namespace zel
