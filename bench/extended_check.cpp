// SPDX-License-Identifier: MIT
// The full comparison of the software extended format with the x87 (the test runs a short
// one): millions of operations of each kind, with both ways of doing 128-bit arithmetic.
//   extended_check [OPERATIONS-PER-KIND [SEED]]      default 20,000,000 and 1
//   extended_check --vectors COUNT > tests/data/x87.tsv
//       the x87's results of COUNT operations of each kind, which the tests check on every CPU
// Not a test: run it by hand, on amd64.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "extended_compare.h"

#ifdef ZEL_HAVE_X87_REFERENCE
namespace {

template <class Wide> bool check(const char* name, std::uint64_t perKind, std::uint64_t seed) {
    const auto start = std::chrono::steady_clock::now();
    const auto report = zel::test::compareWithX87<zel::SoftExtended<Wide>>(perKind, seed);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %llu operations in %.1f s, %llu mismatches\n%s", name,
                static_cast<unsigned long long>(report.count()), seconds,
                static_cast<unsigned long long>(report.mismatches()), report.summary().c_str());
    return report.mismatches() == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--vectors") == 0) {
        const auto count = static_cast<std::size_t>(std::atol(argv[2]));
        const auto report = zel::test::compareWithX87<zel::SoftExtended<>>(count, 20261223, count);
        std::printf(
            "# The x87's results (and SSE2's roots), made by bench/extended_check --vectors "
            "%zu:\n# kind, operands, result; extended values as sign-exponent:significand"
            ", in hex.\n",
            count);
        for (const auto& kind : report.kinds)
            for (const auto& line : kind.recorded)
                std::printf("%s\n", line.c_str());
        return report.mismatches() == 0 ? 0 : 1;
    }
    const std::uint64_t perKind = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const bool same = check<zel::Int128Wide>("128-bit integers", perKind, seed) &
                      check<zel::PortableWide>("32-bit halves", perKind, seed + 1);
    return same ? 0 : 1;
}
#else
int main() {
    std::fprintf(stderr, "extended_check compares with the x87: it runs on amd64 only\n");
    return 2;
}
#endif
