// SPDX-License-Identifier: MIT
#include "zel/engine/units.h"

#include <cstdint>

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

// Every label, and every other way of writing one, fits in eight bytes: a label is matched by
// its length and its bytes packed into one integer, not by a string comparison per candidate.
// The packing is arithmetic, the first byte lowest, so it is the same whatever the byte order.
struct LabelKey {
    std::uint64_t bytes;
    std::uint8_t size;
    std::int8_t index;
};

constexpr std::uint64_t pack(std::string_view text) {
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return bytes;
}

constexpr std::string_view kMicro = "µ";
// Other ways of writing the micro sign: ASCII 'u' and the Greek small letter mu.
constexpr std::string_view kMicroStandIns[] = {"u", "\u03BC"};
// The lists write kilo with a capital K ("KV", "KW"); the SI's small k is as good.
constexpr std::string_view kKilo = "K";
constexpr std::string_view kKiloStandIn = "k";

template <std::size_t N> struct LabelKeys {
    std::array<LabelKey, N> keys{};
    std::size_t count = 0;
};

template <std::size_t N> constexpr LabelKeys<N> keysOf(std::span<const Unit> units) {
    LabelKeys<N> out;
    auto add = [&](std::string_view prefix, std::string_view rest, int index) {
        std::uint64_t bytes = pack(prefix) | pack(rest) << (8 * prefix.size());
        out.keys[out.count++] = {bytes, static_cast<std::uint8_t>(prefix.size() + rest.size()),
                                 static_cast<std::int8_t>(index)};
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::string_view label = units[i].utf8Label;
        add("", label, static_cast<int>(i));
        if (label.starts_with(kMicro))
            for (std::string_view standIn : kMicroStandIns)
                add(standIn, label.substr(kMicro.size()), static_cast<int>(i));
        if (label.starts_with(kKilo) && label.size() == 2)
            add(kKiloStandIn, label.substr(kKilo.size()), static_cast<int>(i));
    }
    return out;
}

// The keys of a quantity hashed into sixteen slots, one key at most in each: the multiplier is
// the first that spreads them so, found when compiling. A lookup is one multiplication and one
// comparison.
struct LabelTable {
    std::array<LabelKey, 16> slots{}; // size 0: empty
    std::uint64_t multiplier = 0;
};

constexpr std::size_t slotOf(std::uint64_t bytes, std::uint64_t multiplier) {
    return static_cast<std::size_t>(((bytes ^ (bytes >> 29)) * multiplier) >> 60);
}

// Candidates from a simple generator: a handful are tried for eight keys.
template <std::size_t N> constexpr LabelTable tableOf(const LabelKeys<N>& keys) {
    for (std::uint64_t m = 0x9E3779B97F4A7C15u;;
         m = (m * 6364136223846793005u + 1442695040888963407u) | 1) {
        LabelTable table;
        table.multiplier = m;
        bool spread = true;
        for (std::size_t i = 0; i < keys.count && spread; ++i) {
            LabelKey& slot = table.slots[slotOf(keys.keys[i].bytes, m)];
            spread = slot.size == 0;
            slot = keys.keys[i];
        }
        if (spread)
            return table;
    }
}

constexpr LabelTable kVoltsTable = tableOf(keysOf<8>(kVolts));
constexpr LabelTable kCurrentTable = tableOf(keysOf<8>(kCurrent));
constexpr LabelTable kResistanceTable = tableOf(keysOf<7>(kResistance));
constexpr LabelTable kPowerTable = tableOf(keysOf<8>(kPower));

std::uint32_t bytesAt(const unsigned char* p) { // four bytes, packed as pack() does
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24;
}

// pack() for one to eight bytes, without a loop: two overlapping loads, or the three bytes.
std::uint64_t packShort(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if (n >= 4)
        return bytesAt(p) | std::uint64_t{bytesAt(p + n - 4)} << (8 * (n - 4));
    return p[0] | std::uint64_t{p[n / 2]} << (8 * (n / 2)) |
           std::uint64_t{p[n - 1]} << (8 * (n - 1));
}

int find(const LabelTable& table, std::string_view label) {
    if (label.empty() || label.size() > 8)
        return -1;
    const std::uint64_t bytes = packShort(label);
    const LabelKey& key = table.slots[slotOf(bytes, table.multiplier)];
    return key.bytes == bytes && key.size == label.size() ? key.index : -1;
}

} // namespace

const UnitScale& scaleOf(Quantity q) {
    return kScales[indexOf(q)];
}

int findUnit(Quantity q, std::string_view label) {
    static constexpr const LabelTable* kTables[] = {&kVoltsTable, &kCurrentTable, &kResistanceTable,
                                                    &kPowerTable};
    return find(*kTables[indexOf(q)], label);
}

} // namespace zel
