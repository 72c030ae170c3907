// SPDX-License-Identifier: MIT
// The display's four-decimal texts against the C++ library's fixed-point conversion, in full
// (the engine's test runs three million): random bit patterns, scaled mantissas, everyday
// decimals, exact ties and their neighbours, the same count of each.
//   display_check [VALUES-PER-KIND [SEED]]      default 10,000,000 and 1
// Not a test: run it by hand.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "display_compare.h"

int main(int argc, char** argv) {
    const std::uint64_t perKind = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const auto start = std::chrono::steady_clock::now();
    const zel::test::DisplayReport report = zel::test::compareDisplayTexts(perKind, seed);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (std::size_t k = 0; k < zel::test::kDisplayKinds.size(); ++k)
        std::printf("%-26s %12llu values, %llu mismatches\n",
                    std::string(zel::test::kDisplayKindNames[k]).c_str(),
                    static_cast<unsigned long long>(report.counts[k]),
                    static_cast<unsigned long long>(report.mismatches[k]));
    for (const auto& line : report.firstMismatches)
        std::printf("  %s\n", line.c_str());
    std::printf("%.1f s\n", seconds);
    return report.totalMismatches() == 0 ? 0 : 1;
}
