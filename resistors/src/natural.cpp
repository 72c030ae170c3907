// SPDX-License-Identifier: MIT
#include "zel/resistors/natural.h"

#include <algorithm>
#include <stdexcept>

#include "zel/integers/uint128.h"

namespace zel {
namespace limbs {
namespace {

// Limbs run from the lowest to the highest, so zeros at the end add nothing to the value. Dropping
// them lets compare treat a longer count of limbs as a larger number.
std::span<const Limb> significant(std::span<const Limb> a) {
    std::size_t n = a.size();
    while (n > 0 && a[n - 1] == 0)
        --n;
    return a.first(n);
}

} // namespace

std::strong_ordering compare(std::span<const Limb> a, std::span<const Limb> b) {
    a = significant(a);
    b = significant(b);
    if (a.size() != b.size())
        return a.size() <=> b.size();
    // From the highest limb down, the first difference decides.
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] <=> b[i];
    return std::strong_ordering::equal;
}

// `out` needs room for a.size() + b.size() limbs and must not overlap the inputs, since it is
// cleared before they are read.
void multiply(std::span<const Limb> a, std::span<const Limb> b, std::span<Limb> out) {
    std::fill(out.begin(), out.end(), Limb{0});
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Skipping the row is sound because the limb its carry would go to already holds zero.
        if (a[i] == 0)
            continue;
        Limb carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            // a[i] × b[j] + out + carry stays below 2^128.
            auto [high, low] = mulWide(a[i], b[j]);
            low += out[i + j];
            // An unsigned sum that wrapped is smaller than either addend, which is how the carry
            // is seen without a wider type.
            high += low < out[i + j];
            low += carry;
            high += low < carry;
            out[i + j] = low;
            carry = high;
        }
        // Assigned and not added: earlier rows reach only up to the limb below this one.
        out[i + b.size()] = carry;
    }
}

// Adds b to acc in place and returns the carry out of the top limb, 0 or 1. b must not be longer
// than acc, as its further limbs would be ignored; operator+ sees to that by copying the longer
// number.
Limb add(std::span<Limb> acc, std::span<const Limb> b) {
    Limb carry = 0;
    for (std::size_t i = 0; i < acc.size(); ++i) {
        const Limb x = i < b.size() ? b[i] : 0;
        // Past the end of b and with no carry, the remaining limbs stay as they are.
        if (i >= b.size() && carry == 0)
            break;
        const Limb sum = acc[i] + x;
        const Limb next = sum < x;
        acc[i] = sum + carry;
        // At most one of the two additions can wrap: after a wrapped first one the sum is at most
        // 2^64 - 2, so adding 1 still fits.
        carry = next + (acc[i] < carry);
    }
    return carry;
}

} // namespace limbs

namespace {

// The largest power of ten that fits in a 64-bit limb.
constexpr Limb kTenToThe19 = 10'000'000'000'000'000'000ULL;
// Nine digits per chunk, because divideSmall needs a divisor below 2^32.
constexpr Limb kTenToThe9 = 1'000'000'000;

// a ×= m, a += c, for one-limb m and c.
void multiplyAdd(LimbBuffer& a, Limb m, Limb c) {
    for (Limb& limb : a) {
        const U128 p = mulWide(limb, m);
        limb = p.lo + c;
        // The high half of a product is at most 2^64 - 2, so taking the carry here cannot
        // overflow.
        c = p.hi + (limb < c);
    }
    // An empty buffer is zero, so this is also how the first non-zero chunk enters it.
    if (c)
        a.push_back(c);
}

// a /= d for a divisor below 2^32, half a limb at a time (no 128-bit division is needed);
// returns the remainder.
Limb divideSmall(LimbBuffer& a, Limb d) {
    Limb r = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        Limb quotient = 0;
        for (int half = 1; half >= 0; --half) {
            // r is below d and so below 2^32: the remainder and the next half fit one limb, and
            // part / d fits 32 bits.
            const Limb part = (r << 32) | ((a[i] >> (32 * half)) & 0xffffffffu);
            quotient = (quotient << 32) | (part / d);
            r = part % d;
        }
        a[i] = quotient;
    }
    // Trimming to empty at zero is what ends the loop in Natural::text.
    while (!a.empty() && a.back() == 0)
        a.pop_back();
    return r;
}

} // namespace

// Zero has no limbs at all, the same form that trim leaves.
Natural::Natural(std::uint64_t value) {
    if (value)
        limbs_.push_back(value);
}

// Keeps the top limb non-zero. The checks for a single limb, as in isOne, text and divide, rely on
// this form.
void Natural::trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

// Expects only the characters 0 to 9 and does not check them. An empty string gives zero.
Natural Natural::fromDigits(std::string_view digits) {
    Natural n;
    // Nineteen digits at a time fit a limb.
    std::size_t first = digits.size() % 19;
    // The odd-sized chunk goes first so that every later one has nineteen digits: 20 digits are
    // read as 1 and 19.
    if (first == 0)
        first = 19;
    for (std::size_t at = 0; at < digits.size();) {
        const std::size_t size = at == 0 ? first : 19;
        // `scale` becomes ten to the chunk's length, at most 10^19, which makes room for the new
        // digits below the old ones.
        Limb chunk = 0, scale = 1;
        for (const char c : digits.substr(at, size)) {
            chunk = chunk * 10 + static_cast<Limb>(c - '0');
            scale *= 10;
        }
        multiplyAdd(n.limbs_, scale, chunk);
        at += size;
    }
    n.trim();
    return n;
}

Natural Natural::powerOfTen(std::int64_t n) {
    if (n < 0)
        throw std::invalid_argument("a negative power of ten is not a whole number");
    Natural p(1);
    // For 10^40 this runs twice and leaves 2, so the last factor is 100.
    for (; n >= 19; n -= 19)
        multiplyAdd(p.limbs_, kTenToThe19, 0);
    Limb rest = 1;
    for (; n > 0; --n)
        rest *= 10;
    multiplyAdd(p.limbs_, rest, 0);
    return p;
}

std::string Natural::text() const {
    if (isZero())
        return "0";
    if (limbs_.size() == 1)
        return std::to_string(limbs_[0]);
    // A copy, because each division replaces the number with its quotient.
    LimbBuffer rest = limbs_;
    std::vector<Limb> chunks; // nine digits each, lowest first
    while (!rest.empty())
        chunks.push_back(divideSmall(rest, kTenToThe9));
    std::string text = std::to_string(chunks.back());
    // Every chunk but the highest needs its leading zeros: 10^20 splits into 100, 0 and 0, and the
    // zeros must be written as nine digits each.
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        const std::string chunk = std::to_string(chunks[i]);
        text.append(9 - chunk.size(), '0').append(chunk);
    }
    return text;
}

Natural operator+(const Natural& a, const Natural& b) {
    Natural sum = a.limbs_.size() >= b.limbs_.size() ? a : b;
    const Natural& other = a.limbs_.size() >= b.limbs_.size() ? b : a;
    // Two numbers can carry at most 1 into a new limb.
    if (limbs::add(sum.limbs_, other.limbs_))
        sum.limbs_.push_back(1);
    return sum;
}

Natural operator-(const Natural& a, const Natural& b) {
    // With a at least b, no borrow is left over after the top limb.
    if (a < b)
        throw std::invalid_argument("a natural number minus a larger one");
    Natural difference = a;
    Limb borrow = 0;
    for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
        const Limb x = i < b.limbs_.size() ? b.limbs_[i] : 0;
        if (i >= b.limbs_.size() && borrow == 0)
            break;
        const Limb y = difference.limbs_[i];
        difference.limbs_[i] = y - x - borrow;
        // Uses the old borrow, so it must follow the subtraction. The second test catches equal
        // limbs with a borrow pending.
        borrow = (y < x) || (y - x < borrow);
    }
    difference.trim();
    return difference;
}

Natural operator*(const Natural& a, const Natural& b) {
    if (a.isZero() || b.isZero())
        return {};
    Natural product;
    if (a.limbs_.size() == 1 && b.limbs_.size() == 1) { // the most common case by far
        const U128 p = mulWide(a.limbs_[0], b.limbs_[0]);
        product.limbs_.push_back(p.lo);
        if (p.hi)
            product.limbs_.push_back(p.hi);
        return product;
    }
    product.limbs_.resizeForOverwrite(a.limbs_.size() + b.limbs_.size()); // multiply fills it
    limbs::multiply(a.limbs_, b.limbs_, product.limbs_);
    // The product may need one limb fewer than the two lengths together.
    product.trim();
    return product;
}

std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
    return limbs::compare(a.limbs_, b.limbs_);
}

std::pair<Natural, Natural> Natural::divide(const Natural& dividend, const Natural& divisor) {
    if (divisor.isZero())
        throw std::invalid_argument("division by zero");
    // Small divisors take the fast way, which divides in place and yields a one-limb remainder.
    if (divisor.limbs_.size() == 1 && divisor.limbs_[0] <= 0xffffffffu) {
        Natural quotient = dividend;
        const Limb remainder = divideSmall(quotient.limbs_, divisor.limbs_[0]);
        return {quotient, Natural(remainder)};
    }
    // Bit by bit: only results are divided, never candidates of a search.
    Natural quotient, remainder;
    quotient.limbs_.assign(dividend.limbs_.size(), 0);
    // Binary long division from the top bit: shift the next bit into the remainder, then subtract
    // the divisor if it fits. The remainder was below the divisor before the shift, so one
    // subtraction is enough.
    for (std::size_t bit = dividend.limbs_.size() * 64; bit-- > 0;) {
        Limb carry = (dividend.limbs_[bit / 64] >> (bit % 64)) & 1;
        for (Limb& limb : remainder.limbs_) {
            const Limb top = limb >> 63;
            limb = (limb << 1) | carry;
            carry = top;
        }
        // The remainder starts without limbs, so its first set bit enters here, as does one
        // shifted out of its top limb.
        if (carry)
            remainder.limbs_.push_back(carry);
        if (remainder >= divisor) {
            remainder = remainder - divisor;
            quotient.limbs_[bit / 64] |= Limb{1} << (bit % 64);
        }
    }
    quotient.trim();
    return {quotient, remainder};
}

// The exponent stays apart from the numerator, so 4.7 becomes 47 / 1 × 10^-1 and no power of ten
// has to be multiplied out.
Fraction Fraction::of(const Decimal& value) {
    return {Natural::fromDigits(value.digits()), Natural(1), value.exponent()};
}

namespace {

// a's and b's numerators over the common denominator, at the smaller of their exponents.
struct Aligned {
    Natural a, b, denominator;
    std::int64_t exponent;
};

bool isOne(const Natural& n) {
    return n.limbs().size() == 1 && n.limbs()[0] == 1;
}

// a × b, without a product where one of them is 1 (most denominators are).
Natural times(const Natural& a, const Natural& b) {
    return isOne(b) ? a : isOne(a) ? b : a * b;
}

// a × 10^k, k >= 0.
Natural timesPowerOfTen(Natural a, std::int64_t k) {
    if (k == 0)
        return a;
    // Up to 10^19 the factor fits one limb.
    if (k < 20) {
        Limb p = 1;
        while (k-- > 0)
            p *= 10;
        return a * Natural(p);
    }
    return a * Natural::powerOfTen(k);
}

Aligned align(const Fraction& a, const Fraction& b) {
    const std::int64_t exponent = std::min(a.exponent, b.exponent);
    return {timesPowerOfTen(times(a.numerator, b.denominator), a.exponent - exponent),
            timesPowerOfTen(times(b.numerator, a.denominator), b.exponent - exponent),
            times(a.denominator, b.denominator), exponent};
}

std::size_t digitCount(const Natural& n) {
    if (n.limbs().size() == 1) {
        std::size_t count = 1;
        for (Limb v = n.limbs()[0]; v >= 10; v /= 10)
            ++count;
        return count;
    }
    return n.text().size();
}

// numerator × 10^scale / denominator, rounded to a whole number, an exact half to even.
Natural roundedQuotient(const Fraction& value, std::int64_t scale) {
    // A negative power goes to the denominator, so both sides of the division stay whole numbers.
    const std::int64_t power = value.exponent + scale;
    const Natural numerator =
        power >= 0 ? value.numerator * Natural::powerOfTen(power) : value.numerator;
    const Natural denominator =
        power < 0 ? value.denominator * Natural::powerOfTen(-power) : value.denominator;
    auto [quotient, remainder] = Natural::divide(numerator, denominator);
    // Zero has no limbs, so it must be tested before the lowest limb is read.
    const bool odd = !quotient.isZero() && (quotient.limbs()[0] & 1) != 0;
    // Comparing twice the remainder with the denominator finds the half exactly: 5 / 2 leaves 1, a
    // tie, and the even 2 stays, while 7 / 2 goes from 3 to 4.
    if (roundsUp(remainder + remainder <=> denominator, odd))
        quotient = quotient + Natural(1);
    return quotient;
}

} // namespace

std::strong_ordering operator<=>(const Fraction& a, const Fraction& b) {
    // A zero is settled without scaling the other side; false orders before true, so zero is the
    // smaller.
    if (a.isZero() || b.isZero())
        return !a.isZero() <=> !b.isZero();
    const Aligned both = align(a, b);
    return both.a <=> both.b;
}

// Fractions are not reduced, so equal values may differ in their fields, as 1 / 2 and 5 × 10^-1
// do. Equality therefore goes through the aligned comparison.
bool operator==(const Fraction& a, const Fraction& b) {
    return (a <=> b) == 0;
}

Fraction operator+(const Fraction& a, const Fraction& b) {
    Aligned both = align(a, b);
    return {both.a + both.b, std::move(both.denominator), both.exponent};
}

Fraction operator*(const Fraction& a, const Fraction& b) {
    return {a.numerator * b.numerator, times(a.denominator, b.denominator),
            a.exponent + b.exponent};
}

Fraction operator/(const Fraction& a, const Fraction& b) {
    // b's numerator becomes part of the new denominator, which must not be zero.
    if (b.isZero())
        throw std::invalid_argument("division by zero");
    return {times(a.numerator, b.denominator), times(a.denominator, b.numerator),
            a.exponent - b.exponent};
}

Fraction distance(const Fraction& a, const Fraction& b) {
    Aligned both = align(a, b);
    // The smaller is taken from the larger because subtraction of naturals throws on a negative
    // result.
    Natural difference = both.a >= both.b ? both.a - both.b : both.b - both.a;
    return {std::move(difference), std::move(both.denominator), both.exponent};
}

Decimal roundSignificant(const Fraction& value, int figures) {
    if (value.isZero() || figures < 1)
        throw std::invalid_argument("significant figures of zero");
    // The numerator's and denominator's lengths place the leading digit within one decade.
    std::int64_t leading = static_cast<std::int64_t>(digitCount(value.numerator)) -
                           static_cast<std::int64_t>(digitCount(value.denominator)) +
                           value.exponent;
    // The estimate is either right or one too high. For 2 / 3 it is 0, and as 2 / 3 is below 1 it
    // drops to -1; with two figures the unit is -2 and the result 67 × 10^-2.
    if (value < Fraction{Natural(1), Natural(1), leading})
        --leading;
    const std::int64_t unit = leading - figures + 1;
    // Rounding may carry into a new digit: 999.6 to three figures is written from "1000", still
    // the right value.
    return Decimal(roundedQuotient(value, -unit).text(), unit);
}

// The last place is fixed and not counted from the leading digit, so zero is allowed and a small
// value may round to zero: 0.004 to two decimals does.
Decimal roundDecimals(const Fraction& value, int decimals) {
    return Decimal(roundedQuotient(value, decimals).text(), -decimals);
}

} // namespace zel
