// SPDX-License-Identifier: MIT
#include "zel/resistors/decimal.h"

#include <algorithm>

namespace zel {

Decimal::Decimal(std::string_view digits, std::int64_t exponent) {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return;
    const auto last = digits.find_last_not_of('0');
    digits_ = digits.substr(first, last - first + 1);
    exponent_ = exponent + static_cast<std::int64_t>(digits.size() - 1 - last);
}

std::int64_t Decimal::magnitude() const {
    return exponent_ + static_cast<std::int64_t>(digits_.size()) - 1;
}

Decimal Decimal::timesPowerOfTen(std::int64_t n) const {
    Decimal scaled = *this;
    if (!isZero())
        scaled.exponent_ += n;
    return scaled;
}

std::string Decimal::text() const {
    if (isZero())
        return "0";
    if (exponent_ >= 0)
        return digits_ + std::string(static_cast<std::size_t>(exponent_), '0');
    const std::int64_t whole = static_cast<std::int64_t>(digits_.size()) + exponent_;
    if (whole > 0) {
        const auto split = static_cast<std::size_t>(whole);
        return digits_.substr(0, split) + "." + digits_.substr(split);
    }
    return "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits_;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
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
    y.insert(0, x.size() - y.size(), '0');
    int borrow = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        int d = (x[i] - '0') - (y[i] - '0') - borrow;
        borrow = d < 0;
        x[i] = static_cast<char>('0' + d + 10 * borrow);
    }
    return Decimal(x, unit);
}

Decimal fromParts(std::string_view whole, std::string_view fraction, std::int64_t exponent) {
    return Decimal(std::string(whole).append(fraction),
                   exponent - static_cast<std::int64_t>(fraction.size()));
}

std::optional<Decimal> parsePlainDecimal(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() || !std::ranges::all_of(whole, isDigit) ||
        !std::ranges::all_of(fraction, isDigit) ||
        (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    return fromParts(whole, fraction, 0);
}

} // namespace zel
