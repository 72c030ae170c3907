// SPDX-License-Identifier: MIT
// What exact fractions cost in the divider's judging, three ways: our Natural (limbs in place up
// to four), Boost.Multiprecision's cpp_int (small values in place) and GMP's mpz_class (on the
// heap) and mpq_class (kept in lowest terms). The same work each way: for pairs of E192 parts in
// 0.01 Ω, the output vin · r2 / (r1 + r2) at the worst corners of a 0.5 % tolerance, compared
// with a window. Not built by CMake (it needs libboost-dev and libgmp-dev); by hand:
//   g++ -std=c++20 -O2 -I resistors/include -I integers/include bench/fraction_libraries.cpp \
//       build/resistors/libresistors.a -lgmpxx -lgmp -o fl
//   ./fl
#include <boost/multiprecision/cpp_int.hpp>
#include <gmpxx.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "zel/resistors/natural.h"

namespace {

// Three-figure values over seven decades in 0.01 Ω, as E192's from 1 Ω to 10 MΩ are.
std::vector<std::uint64_t> parts() {
    std::vector<std::uint64_t> v;
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 4096; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        std::uint64_t p = 100 + x % 900, scale = 1;
        for (int k = static_cast<int>((x >> 20) % 7); k > 0; --k)
            scale *= 10;
        v.push_back(p * scale);
    }
    return v;
}

// One judgement: is vin · r2lo / (r1hi + r2lo) at least 3.267 (1 % under 3.3) with
// vin = 12, r1hi = r1 · 1005 / 1000, r2lo = r2 · 995 / 1000? In whole numbers:
// 12 · 995 r2 · 1000 >= 3267 · (1005 r1 + 995 r2).
template <class N> bool judge(std::uint64_t r1, std::uint64_t r2) {
    const N a = N(r1) * N(1005), b = N(r2) * N(995);
    const N left = N(12) * b * N(1000);
    const N right = N(3267) * (a + b);
    return left >= right;
}

bool judgeRational(std::uint64_t r1, std::uint64_t r2) {
    const mpq_class a(mpz_class(static_cast<unsigned long>(r1)) * 1005, 1000);
    const mpq_class b(mpz_class(static_cast<unsigned long>(r2)) * 995, 1000);
    mpq_class out = mpq_class(12) * b / (a + b);
    out.canonicalize();
    return out >= mpq_class(3267, 1000);
}

template <class F> void measure(const char* name, F judgeOne) {
    const std::vector<std::uint64_t> v = parts();
    int yes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 25; ++round)
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
            yes += judgeOne(v[i], v[i + 1]);
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-34s %7.1f ns a judgement (%d held)\n", name, 1e9 * s / (25.0 * (v.size() - 1)),
                yes);
}

struct OurNatural {
    zel::Natural n;
    explicit OurNatural(std::uint64_t v) : n(v) {}
    OurNatural(zel::Natural v) : n(std::move(v)) {}
    friend OurNatural operator*(const OurNatural& a, const OurNatural& b) { return a.n * b.n; }
    friend OurNatural operator+(const OurNatural& a, const OurNatural& b) { return a.n + b.n; }
    friend bool operator>=(const OurNatural& a, const OurNatural& b) { return a.n >= b.n; }
};

struct Gmp {
    mpz_class n;
    explicit Gmp(std::uint64_t v) : n(static_cast<unsigned long>(v)) {}
    Gmp(mpz_class v) : n(std::move(v)) {}
    friend Gmp operator*(const Gmp& a, const Gmp& b) { return mpz_class(a.n * b.n); }
    friend Gmp operator+(const Gmp& a, const Gmp& b) { return mpz_class(a.n + b.n); }
    friend bool operator>=(const Gmp& a, const Gmp& b) { return a.n >= b.n; }
};

} // namespace

int main() {
    measure("zel::Natural", judge<OurNatural>);
    measure("boost::multiprecision::cpp_int", judge<boost::multiprecision::cpp_int>);
    measure("GMP mpz_class", judge<Gmp>);
    measure("GMP mpq_class, lowest terms", judgeRational);
    return 0;
}
