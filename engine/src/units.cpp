#include "zel/engine/units.h"

namespace zel {
namespace {

// Decimal sub-multiples are the nearest single-precision values, not the decimals themselves:
// 1 mA is 0.001000000047497451305389404296875 A.
constexpr Unit kVolts[] = {
    {"KV", "KV", 1000.0f}, {"V", "V", 1.0f}, {"mV", "mV", 0.001f}, {"\xB5V", "µV", 0.000001f}};
// "\xB5" "A" stays two literals: "\xB5A" would read as one hex escape.
constexpr Unit kCurrent[] = {{"A", "A", 1.0f},
                             {"mA", "mA", 0.001f},
                             {"\xB5"
                              "A",
                              "µA", 0.000001f},
                             {"nA", "nA", 0.000000001f}};
constexpr Unit kResistance[] = {{"x10E0", "x10E0", 1.0f},
                                {"x10E1", "x10E1", 10.0f},
                                {"x10E2", "x10E2", 100.0f},
                                {"x10E3(K)", "x10E3(K)", 1000.0f},
                                {"x10E4", "x10E4", 10000.0f},
                                {"x10E5", "x10E5", 100000.0f},
                                {"x10E6(M)", "x10E6(M)", 1000000.0f}};
constexpr Unit kPower[] = {
    {"KW", "KW", 1000.0f}, {"W", "W", 1.0f}, {"mW", "mW", 0.001f}, {"\xB5W", "µW", 0.000001f}};

const UnitScale kScales[] = {
    {"Volts", kVolts, 1},
    {"Current", kCurrent, 0},
    {"Resistance", kResistance, 3},
    {"Power", kPower, 1},
};

bool sameLabel(std::string_view label, std::string_view given) {
    if (label == given)
        return true;
    constexpr std::string_view micro = "µ";
    return label.starts_with(micro) && given.size() == label.size() - micro.size() + 1 &&
           given.front() == 'u' && given.substr(1) == label.substr(micro.size());
}

} // namespace

const UnitScale& scaleOf(Quantity q) {
    return kScales[indexOf(q)];
}

int findUnit(Quantity q, std::string_view label) {
    const auto units = scaleOf(q).units;
    for (std::size_t i = 0; i < units.size(); ++i)
        if (sameLabel(units[i].utf8Label, label))
            return static_cast<int>(i);
    return -1;
}

} // namespace zel
