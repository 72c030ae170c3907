// SPDX-License-Identifier: MIT
#include "zel/engine/display.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "zel/engine/extended.h"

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
    std::string_view special;
    if (std::isnan(value))
        special = kNotANumberText;
    else if (std::isinf(value))
        special = value > 0 ? kPositiveInfinityText : kNegativeInfinityText;
    if (!special.empty()) {
        std::memcpy(buffer_, special.data(), special.size());
        length_ = special.size();
    } else {
        const auto result =
            std::to_chars(buffer_, buffer_ + kMaxLength, value, std::chars_format::fixed, 4);
        length_ = static_cast<std::size_t>(result.ptr - buffer_);
    }
    buffer_[length_] = '\0';
}

} // namespace zel
