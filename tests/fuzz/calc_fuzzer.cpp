// SPDX-License-Identifier: MIT
// From four field texts and four unit selections to what the calculator then shows, with the
// properties every outcome must have. Input: four bytes choosing the units, then the four
// field texts separated by '\n' (missing ones are empty).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "zel/engine/calculation.h"
#include "zel/engine/reading.h"

namespace {

using namespace zel;

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition);           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

bool isFixedPoint(std::string_view t) {
    std::size_t i = t.starts_with('-') ? 1 : 0;
    const std::size_t digits = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    if (i == digits || i + 5 != t.size() || t[i] != '.')
        return false;
    for (++i; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return false;
    return true;
}

// The same double, -0.0 told from 0.0; any NaN matches any NaN.
bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameOutcome(const Calculation& a, const Calculation& b) {
    for (int i = 0; i < 4; ++i)
        if (!same(a.cells[i], b.cells[i]))
            return false;
    if (a.units != b.units || a.solved != b.solved)
        return false;
    return !a.solved || (a.results[0].text.view() == b.results[0].text.view() &&
                         a.results[1].text.view() == b.results[1].text.view());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    Selections units{};
    for (Quantity q : kQuantities)
        units[indexOf(q)] = data[indexOf(q)] % static_cast<int>(scaleOf(q).units.size());
    std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    std::array<std::string_view, 4> texts{};
    for (auto& text : texts) {
        const auto end = rest.find('\n');
        text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }

    Cells entries{};
    for (int i = 0; i < 4; ++i)
        entries[i] = readField(texts[i]);
    const Calculation calc = calculate(texts, units);
    CHECK((calc.solved != nullptr) == (countKnown(entries) == 2));

    std::array<std::string_view, 4> cut{};
    for (int i = 0; i < 4; ++i)
        cut[i] = texts[i].substr(0, kFieldChars);
    CHECK(sameOutcome(calc, calculate(cut, units)));

    if (!calc.solved) {
        CHECK(calc.units == units); // a refusal selects nothing
        for (int i = 0; i < 4; ++i)
            CHECK(same(calc.cells[i], entries[i])); // the cells keep what was read
        return 0;
    }
    const auto results = solve(*calc.solved, entries, units);

    for (Quantity q : calc.solved->known) { // the entered fields keep their number and unit
        const int i = indexOf(q);
        CHECK(calc.units[i] == units[i]);
        CHECK(same(calc.cells[i], entries[i]));
    }
    for (int n = 0; n < 2; ++n) {
        const ShownResult* shown = &calc.results[n];
        const Quantity q = shown->quantity;
        const int unit = shown->unitIndex;
        CHECK(unit >= 0 && unit < static_cast<int>(scaleOf(q).units.size()));
        CHECK(calc.units[indexOf(q)] == unit);
        const std::string_view text = shown->text.view();
        const double base = results[n].value;
        if (!std::isfinite(base) || !std::isfinite(calc.cells[indexOf(q)])) {
            CHECK(text == kPositiveInfinityText || text == kNegativeInfinityText ||
                  text == kNotANumberText);
            CHECK(!isKnown(readField(text))); // a second Calculate never takes it as an entry
            continue;
        }
        CHECK(isFixedPoint(text));
        if (text.size() > kFieldChars)
            continue;
        // Kept as an entry in its unit, the text stands for the same quantity, to the four
        // shown decimals and the single-precision multipliers.
        const double multiplier = scaleOf(q).units[static_cast<std::size_t>(unit)].multiplier;
        const long double back = static_cast<long double>(readField(text)) * multiplier;
        const long double tolerance =
            std::fabs(static_cast<long double>(base)) * 1.2e-7L + 0.0000501L * multiplier;
        CHECK(std::fabs(back - base) <= tolerance);
    }
    return 0;
}
