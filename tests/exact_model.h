// SPDX-License-Identifier: MIT
// An exact model of the resistor tools' arithmetic for the tests, written apart from the
// library: whole numbers of any size in 32-bit words (so that it runs on every CPU), fractions
// of them never reduced, and a check that a printed decimal is the exact value rounded to a
// given place, an exact half to the even neighbour.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zel::model {

struct Big {
    std::vector<std::uint32_t> w; // little-endian, no leading zero word
};

inline void trim(Big& a) {
    while (!a.w.empty() && a.w.back() == 0)
        a.w.pop_back();
}

inline Big big(std::uint64_t v) {
    Big a;
    a.w = {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
    trim(a);
    return a;
}

inline int compare(const Big& a, const Big& b) {
    if (a.w.size() != b.w.size())
        return a.w.size() < b.w.size() ? -1 : 1;
    for (std::size_t i = a.w.size(); i-- > 0;)
        if (a.w[i] != b.w[i])
            return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

inline Big operator+(const Big& a, const Big& b) {
    Big s;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.w.size(), b.w.size()) || carry; ++i) {
        carry += (i < a.w.size() ? a.w[i] : 0) + std::uint64_t{i < b.w.size() ? b.w[i] : 0u};
        s.w.push_back(static_cast<std::uint32_t>(carry));
        carry >>= 32;
    }
    trim(s);
    return s;
}

// a − b, a >= b.
inline Big operator-(const Big& a, const Big& b) {
    if (compare(a, b) < 0)
        throw std::logic_error("model: a negative difference");
    Big d = a;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < d.w.size(); ++i) {
        std::int64_t x = std::int64_t{d.w[i]} - (i < b.w.size() ? b.w[i] : 0) - borrow;
        borrow = x < 0;
        d.w[i] = static_cast<std::uint32_t>(x + (borrow << 32));
    }
    trim(d);
    return d;
}

inline Big operator*(const Big& a, const Big& b) {
    Big p;
    p.w.assign(a.w.size() + b.w.size(), 0);
    for (std::size_t i = 0; i < a.w.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.w.size(); ++j) {
            carry += std::uint64_t{a.w[i]} * b.w[j] + p.w[i + j];
            p.w[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        p.w[i + b.w.size()] = static_cast<std::uint32_t>(carry);
    }
    trim(p);
    return p;
}

inline Big powerOfTen(int n) {
    Big p = big(1);
    for (int i = 0; i < n; ++i)
        p = p * big(10);
    return p;
}

// n / d, d > 0.
struct Q {
    Big n, d = big(1);
};

inline Q whole(std::uint64_t v) {
    return {big(v), big(1)};
}

// A plain decimal text: "4700", "0.47", "4.95".
inline Q decimal(std::string_view text) {
    Q q{big(0), big(1)};
    bool point = false;
    for (const char c : text) {
        if (c == '.') {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw std::invalid_argument("model: not a plain decimal: " + std::string(text));
        q.n = q.n * big(10) + big(static_cast<std::uint64_t>(c - '0'));
        if (point)
            q.d = q.d * big(10);
    }
    return q;
}

inline int compare(const Q& a, const Q& b) {
    return compare(a.n * b.d, b.n * a.d);
}
inline bool operator<(const Q& a, const Q& b) {
    return compare(a, b) < 0;
}
inline bool operator==(const Q& a, const Q& b) {
    return compare(a, b) == 0;
}
inline Q operator+(const Q& a, const Q& b) {
    return {a.n * b.d + b.n * a.d, a.d * b.d};
}
inline Q operator-(const Q& a, const Q& b) {
    return {a.n * b.d - b.n * a.d, a.d * b.d};
}
inline Q operator*(const Q& a, const Q& b) {
    return {a.n * b.n, a.d * b.d};
}
inline Q operator/(const Q& a, const Q& b) {
    return {a.n * b.d, a.d * b.n};
}
inline Q distance(const Q& a, const Q& b) {
    return a < b ? b - a : a - b;
}
inline Q tenTo(int k) {
    return k >= 0 ? Q{powerOfTen(k), big(1)} : Q{big(1), powerOfTen(-k)};
}
inline Q series(const Q& a, const Q& b) {
    return a + b;
}
inline Q parallel(const Q& a, const Q& b) {
    return a * b / (a + b);
}

// Whether `text` (a plain decimal) is `v` rounded to a multiple of 10^unit, an exact half to
// the even multiple.
inline bool roundsTo(const Q& v, std::string_view text, int unit) {
    const auto point = text.find('.');
    std::string digits(text);
    int decimals = 0;
    if (point != std::string_view::npos) {
        digits.erase(point, 1);
        decimals = static_cast<int>(text.size() - point - 1);
    }
    if (unit < -decimals) { // pad to the unit's place
        digits.append(static_cast<std::size_t>(-unit - decimals), '0');
        decimals = -unit;
    }
    const int place = unit + decimals; // digits right of the unit's place
    if (place > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(place) - digits.size() + 1, '0');
    for (int i = 0; i < place; ++i)
        if (digits[digits.size() - 1 - static_cast<std::size_t>(i)] != '0')
            return false; // not a multiple of the unit
    const int last = place < static_cast<int>(digits.size())
                         ? digits[digits.size() - 1 - static_cast<std::size_t>(place)] - '0'
                         : 0;
    const Q twice = distance(v, decimal(text)) * whole(2);
    const int order = compare(twice, tenTo(unit));
    return order < 0 || (order == 0 && last % 2 == 0);
}

// The power of ten of v's leading digit, v > 0.
inline int leadingPower(const Q& v) {
    int k = 0;
    while (!(v < tenTo(k + 1)))
        ++k;
    while (v < tenTo(k))
        --k;
    return k;
}

// `text` is v to `figures` significant figures.
inline bool hasFigures(const Q& v, std::string_view text, int figures = 6) {
    return roundsTo(v, text, leadingPower(v) - figures + 1);
}

// `text` is (v − reference) / reference in percent, "%+.4f%%".
inline bool isDeviation(const Q& v, const Q& reference, std::string_view text) {
    if (text.size() < 3 || text.back() != '%' || (text[0] != '+' && text[0] != '-'))
        return false;
    if ((text[0] == '-') != (v < reference))
        return false;
    const std::string_view number = text.substr(1, text.size() - 2);
    if (number.find('.') != number.size() - 5)
        return false;
    return roundsTo(distance(v, reference) / reference * whole(100), number, -4);
}

// The rating for a dissipation: the smallest at least twice it; "" when none is.
inline std::string rating(const Q& watts) {
    const struct {
        std::uint64_t n, d;
        const char* text;
    } ratings[] = {{1, 16, "1/16 W"}, {1, 10, "1/10 W"}, {1, 8, "1/8 W"},
                   {1, 4, "1/4 W"},   {1, 2, "1/2 W"},   {1, 1, "1 W"},
                   {2, 1, "2 W"},     {3, 1, "3 W"},     {5, 1, "5 W"}};
    for (const auto& r : ratings)
        if (!(Q{big(r.n), big(r.d)} < watts * whole(2)))
            return r.text;
    return "";
}

} // namespace zel::model
