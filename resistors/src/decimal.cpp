// SPDX-License-Identifier: MIT
#include "zel/resistors/decimal.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "zel/integers/uint128.h"

namespace zel {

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
    if (whole == 0)
        return value;
    for (; whole % 10 == 0; whole /= 10)
        ++exponent;
    char buffer[20];
    value.digits_.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, whole).ptr);
    value.exponent_ = exponent;
    return value;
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

std::optional<std::uint64_t> Decimal::wholeUnits(std::int64_t unit) const {
    if (isZero())
        return 0;
    if (exponent_ < unit || exponent_ - unit > 19 ||
        digits_.size() + static_cast<std::size_t>(exponent_ - unit) > 19)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char d : digits_)
        value = value * 10 + static_cast<std::uint64_t>(d - '0');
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

namespace {

// Whole numbers as digit texts without leading zeros, the empty text being zero.

std::strong_ordering compareWhole(std::string_view x, std::string_view y) {
    if (x.size() != y.size())
        return x.size() <=> y.size();
    return x.compare(y) <=> 0;
}

// x −= y, for x >= y.
void subtractWhole(std::string& x, std::string_view y) {
    int borrow = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::size_t at = x.size() - 1 - i;
        int d = (x[at] - '0') - (i < y.size() ? y[y.size() - 1 - i] - '0' : 0) - borrow;
        borrow = d < 0;
        x[at] = static_cast<char>('0' + d + 10 * borrow);
    }
    x.erase(0, std::min(x.find_first_not_of('0'), x.size()));
}

std::string doubled(std::string_view x) {
    std::string twice(x.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        const int d = 2 * (x[i] - '0') + carry;
        carry = d / 10;
        twice[i + 1] = static_cast<char>('0' + d % 10);
    }
    twice[0] = static_cast<char>('0' + carry);
    twice.erase(0, std::min(twice.find_first_not_of('0'), twice.size()));
    return twice;
}

void addOne(std::string& x) {
    std::size_t at = x.size();
    while (at > 0 && x[at - 1] == '9')
        x[--at] = '0';
    if (at == 0)
        x.insert(x.begin(), '1');
    else
        ++x[at - 1];
}

// x ÷ y (y not zero) as the quotient's digits, and how twice the remainder compares with y:
// less, equal (an exact half) or greater.
struct Division {
    std::string quotient;
    std::strong_ordering twiceRemainder = std::strong_ordering::less;
};

// Texts of up to 19 digits fit in 64 bits.
constexpr std::size_t kWordDigits = 19;

std::uint64_t toWord(std::string_view digits) {
    std::uint64_t value = 0;
    for (const char c : digits)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

#if defined(__SIZEOF_INT128__)
// Where the compiler has 128-bit integers, texts of up to 38 digits take the short way too: a
// quotient of 17-digit values, as programs print doubles, is common. The long division below
// gives the same digits, as other CPUs show.
constexpr std::size_t kNativeU128Digits = 38;

NativeU128 toNativeU128(std::string_view digits) {
    NativeU128 value = 0;
    for (const char c : digits)
        value = value * 10 + static_cast<unsigned>(c - '0');
    return value;
}

std::string nativeU128Text(NativeU128 value) {
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    for (; value != 0; value /= 10)
        *--at = static_cast<char>('0' + static_cast<int>(value % 10));
    return std::string(at, end);
}
#endif

Division divide(std::string_view x, std::string_view y) {
    if (x.size() <= kWordDigits && y.size() <= kWordDigits) {
        const std::uint64_t a = toWord(x), b = toWord(y), rest = a % b;
        const std::uint64_t q = a / b;
        // Twice the remainder against the divisor, without computing twice the remainder.
        return {q == 0 ? std::string() : std::to_string(q), rest <=> b - rest};
    }
#if defined(__SIZEOF_INT128__)
    if (x.size() <= kNativeU128Digits && y.size() <= kNativeU128Digits) {
        const NativeU128 a = toNativeU128(x), b = toNativeU128(y), rest = a % b;
        return {nativeU128Text(a / b), rest <=> b - rest};
    }
#endif
    // Schoolbook long division, a quotient digit a step: the remainder stays below y, so the
    // work grows with the lengths, not with their product.
    Division result;
    std::string rest;
    for (const char c : x) {
        if (!rest.empty() || c != '0')
            rest.push_back(c);
        char q = '0';
        while (compareWhole(rest, y) >= 0) {
            subtractWhole(rest, y);
            ++q;
        }
        if (!result.quotient.empty() || q != '0')
            result.quotient.push_back(q);
    }
    result.twiceRemainder = compareWhole(doubled(rest), y);
    return result;
}

} // namespace

Decimal fromParts(std::string_view whole, std::string_view fraction, std::int64_t exponent) {
    // Zeros before the whole part's first digit and after the fraction's last say nothing;
    // without a fraction left, the whole part is the value.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    if (fraction.empty())
        return Decimal(whole, exponent);
    if (whole.empty())
        return Decimal(fraction, exponent - static_cast<std::int64_t>(fraction.size()));
    // Both: the digits in one piece, without a second copy to strip them.
    Decimal value;
    value.digits_.reserve(whole.size() + fraction.size());
    value.digits_.append(whole).append(fraction);
    value.exponent_ = exponent - static_cast<std::int64_t>(fraction.size());
    return value;
}

Decimal roundedQuotient(const Decimal& a, const Decimal& b, int decimals) {
    if (b.isZero())
        throw std::invalid_argument("a division by zero");
    // a ÷ b × 10^decimals is below 10^(a.magnitude() − b.magnitude() + 1 + decimals): below a
    // half, so zero, when that power is 10^-1 or less.
    if (a.isZero() || a.magnitude() - b.magnitude() + decimals <= -2)
        return {};
    // The same quotient of whole numbers: the digits of a over those of b, the power of ten
    // moved to the side where it is positive.
    const std::int64_t shift = a.exponent() - b.exponent() + decimals;
    std::string x = a.digits(), y = b.digits();
    (shift >= 0 ? x : y).append(static_cast<std::size_t>(shift >= 0 ? shift : -shift), '0');
    Division division = divide(x, y);
    const bool odd = !division.quotient.empty() && (division.quotient.back() - '0') % 2 != 0;
    if (roundsUp(division.twiceRemainder, odd))
        addOne(division.quotient);
    return Decimal(division.quotient, -decimals);
}

std::string fixedText(const Decimal& value, int decimals) {
    if (decimals < 0 || (!value.isZero() && value.exponent() < -decimals))
        throw std::invalid_argument("more places than asked for: " + value.text());
    std::string digits = value.isZero() ? std::string("0") : value.digits();
    if (!value.isZero())
        digits.append(static_cast<std::size_t>(value.exponent() + decimals), '0');
    const auto places = static_cast<std::size_t>(decimals);
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0)
        digits.insert(digits.size() - places, 1, '.');
    return digits;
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
