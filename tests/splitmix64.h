// SPDX-License-Identifier: MIT
// splitmix64: one small generator for the tests' and benchmarks' generated cases, with no
// library distribution behind it, so a seed gives the same sequence on every machine and CPU.
// Header-only and free of the project's code, so bench/make_rows can still be built alone.
#pragma once

#include <cstdint>

namespace zel::test {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

} // namespace zel::test
