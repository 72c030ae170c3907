// SPDX-License-Identifier: MIT
// Whole numbers of any size, and exact fractions of them, for the values of resistor networks:
// a network's value is a fraction of its parts' decimals, and nearness is decided on it exactly.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "zel/resistors/decimal.h"

namespace zel {

using Limb = std::uint64_t;

// Numbers as little-endian limbs, for callers that keep their numbers in fixed arrays or in
// buffers they reuse: these never allocate.
namespace limbs {

// a <=> b; leading zero limbs do not count.
std::strong_ordering compare(std::span<const Limb> a, std::span<const Limb> b);
// out = a × b; out must have a.size() + b.size() limbs and not overlap a or b.
void multiply(std::span<const Limb> a, std::span<const Limb> b, std::span<Limb> out);
// acc += b; the carry out of acc's top limb is returned.
Limb add(std::span<Limb> acc, std::span<const Limb> b);

} // namespace limbs

// A natural number's limbs: up to four in place (every value the searches' candidates and
// their answers take in practice), on the heap beyond. The operations of a vector that Natural
// uses, no more.
class LimbBuffer {
public:
    LimbBuffer() = default;
    LimbBuffer(const LimbBuffer& other) { copyFrom(other); }
    LimbBuffer(LimbBuffer&& other) noexcept { takeFrom(other); }
    LimbBuffer& operator=(const LimbBuffer& other) {
        if (this != &other) {
            size_ = 0;
            copyFrom(other);
        }
        return *this;
    }
    LimbBuffer& operator=(LimbBuffer&& other) noexcept {
        if (this != &other) {
            release();
            takeFrom(other);
        }
        return *this;
    }
    ~LimbBuffer() { release(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Limb* data() { return heap_ ? heap_ : inline_; }
    const Limb* data() const { return heap_ ? heap_ : inline_; }
    Limb* begin() { return data(); }
    Limb* end() { return data() + size_; }
    const Limb* begin() const { return data(); }
    const Limb* end() const { return data() + size_; }
    Limb& operator[](std::size_t i) { return data()[i]; }
    Limb operator[](std::size_t i) const { return data()[i]; }
    Limb back() const { return data()[size_ - 1]; }
    operator std::span<const Limb>() const { return {data(), size_}; }
    operator std::span<Limb>() { return {data(), size_}; }

    void push_back(Limb v) {
        reserve(size_ + 1);
        data()[size_++] = v;
    }
    void pop_back() { --size_; }
    // New limbs are left as they are, for a caller that writes them all.
    void resizeForOverwrite(std::size_t n) {
        reserve(n);
        size_ = n;
    }
    // New limbs are zero.
    void resize(std::size_t n) {
        reserve(n);
        for (std::size_t i = size_; i < n; ++i)
            data()[i] = 0;
        size_ = n;
    }
    void assign(std::size_t n, Limb v) {
        size_ = 0;
        resize(n);
        for (std::size_t i = 0; i < n; ++i)
            data()[i] = v;
    }

    friend bool operator==(const LimbBuffer& a, const LimbBuffer& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr std::size_t kInPlace = 4;

    void reserve(std::size_t n) {
        if (n <= capacity_)
            return;
        const std::size_t capacity = std::max(n, 2 * capacity_);
        Limb* grown = new Limb[capacity];
        std::copy(begin(), end(), grown);
        release();
        heap_ = grown;
        capacity_ = capacity;
    }
    void release() {
        delete[] heap_;
        heap_ = nullptr;
        capacity_ = kInPlace;
    }
    void copyFrom(const LimbBuffer& other) {
        reserve(other.size_);
        Limb* to = data();
        const Limb* from = other.data();
        for (std::size_t i = 0; i < other.size_; ++i) // a few limbs: no call to memmove
            to[i] = from[i];
        size_ = other.size_;
    }
    void takeFrom(LimbBuffer& other) {
        if (other.heap_) {
            heap_ = std::exchange(other.heap_, nullptr);
            capacity_ = std::exchange(other.capacity_, kInPlace);
        } else {
            for (std::size_t i = 0; i < other.size_; ++i)
                inline_[i] = other.inline_[i];
        }
        size_ = std::exchange(other.size_, 0);
    }

    Limb* heap_ = nullptr;
    std::size_t size_ = 0, capacity_ = kInPlace;
    Limb inline_[kInPlace];
};

class Natural {
public:
    Natural() = default; // zero
    Natural(std::uint64_t value);

    // A text of ASCII digits; empty is zero.
    static Natural fromDigits(std::string_view digits);
    static Natural powerOfTen(std::int64_t n);

    bool isZero() const { return limbs_.empty(); }
    std::span<const Limb> limbs() const { return limbs_; }
    // In decimal, without leading zeros: "0", "4750".
    std::string text() const;

    friend Natural operator+(const Natural& a, const Natural& b);
    // a − b, for a >= b.
    friend Natural operator-(const Natural& a, const Natural& b);
    friend Natural operator*(const Natural& a, const Natural& b);
    friend std::strong_ordering operator<=>(const Natural& a, const Natural& b);
    friend bool operator==(const Natural& a, const Natural& b) = default;

    // Quotient and remainder; `divisor` must not be zero.
    static std::pair<Natural, Natural> divide(const Natural& dividend, const Natural& divisor);

private:
    void trim();
    LimbBuffer limbs_; // little-endian, no leading zero limb
};

// A non-negative rational number: numerator / denominator × 10^exponent, the denominator > 0.
struct Fraction {
    Natural numerator;
    Natural denominator{1};
    std::int64_t exponent = 0;

    static Fraction of(const Decimal& value);
    bool isZero() const { return numerator.isZero(); }
};

std::strong_ordering operator<=>(const Fraction& a, const Fraction& b);
bool operator==(const Fraction& a, const Fraction& b);
Fraction operator+(const Fraction& a, const Fraction& b);
Fraction operator*(const Fraction& a, const Fraction& b);
// a / b, for b > 0.
Fraction operator/(const Fraction& a, const Fraction& b);
// |a − b|.
Fraction distance(const Fraction& a, const Fraction& b);

// `value` (> 0) rounded to `figures` significant digits, an exact half to even: 767.4418… to 6
// is 767.442, 1.953125 is 1.95312.
Decimal roundSignificant(const Fraction& value, int figures);
// `value` rounded to `decimals` places after the point, an exact half to even.
Decimal roundDecimals(const Fraction& value, int decimals);

} // namespace zel
