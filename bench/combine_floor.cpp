// SPDX-License-Identifier: MIT
// The least `zelcalc-cli --combine TARGET --parts 4` needs, for comparison: the same
// meet-in-the-middle search of one to four parts, in doubles alone. No exact values, no
// margins, no text out; it reads the parts as numbers from a file, one a line.
//   combine_floor PARTS TARGET...          searches, prints nothing
//   combine_floor PARTS --print TARGET...  prints each best network, for the check:
//     K VALUE NETWORK   the network in prefix form: "+ a | b c" is a + (b | c)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Two {
    double v;
    std::uint32_t i, j; // i <= j; j's top bit set for parallel
};
constexpr std::uint32_t kPar = 1u << 31;

std::vector<double> r, g; // the parts and their conductances, rising
std::vector<Two> pairs;   // every two-part value, rising
std::vector<std::string> names;

// The best so far: its distance and how to write it.
double best;
std::string bestText;
bool print = false;

std::string twoText(const Two& t) {
    return std::string(t.j & kPar ? "| " : "+ ") + names[t.i] + " " + names[t.j & ~kPar];
}

inline void consider(double value, double target, auto describe) {
    const double d = std::fabs(value - target);
    if (d < best) {
        best = d;
        if (print)
            bestText = describe();
    }
}

// Index of the first pair >= z in [lo, hi), or hi.
std::size_t firstAtLeast(double z, std::size_t lo = 0, std::size_t hi = pairs.size()) {
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (pairs[mid].v < z)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The same, searched down from `hint` for a falling z.
std::size_t downFrom(std::size_t hint, double z) {
    std::size_t hi = hint, step = 1;
    while (hi >= step && pairs[hi - step].v >= z) {
        hi -= step;
        step *= 2;
    }
    return firstAtLeast(z, hi >= step ? hi - step + 1 : 0, hi);
}

void search(double t, int k) {
    const std::size_t n = r.size(), m = pairs.size();
    best = INFINITY;
    auto around = [&](std::size_t p, std::size_t size, auto f) {
        if (p < size)
            f(p);
        if (p > 0)
            f(p - 1);
    };
    if (k == 1) {
        const auto p =
            static_cast<std::size_t>(std::lower_bound(r.begin(), r.end(), t) - r.begin());
        around(p, n, [&](std::size_t i) { consider(r[i], t, [&] { return names[i]; }); });
        return;
    }
    if (k == 2) {
        for (std::size_t a = 0; a < n; ++a) {
            const auto s = std::lower_bound(r.begin(), r.end(), t - r[a]) - r.begin();
            around(static_cast<std::size_t>(s), n, [&](std::size_t b) {
                consider(r[a] + r[b], t, [&] { return "+ " + names[a] + " " + names[b]; });
            });
            const double c = 1 / t - g[a];
            const auto q = c <= 0 ? n : std::lower_bound(r.begin(), r.end(), 1 / c) - r.begin();
            around(static_cast<std::size_t>(q), n, [&](std::size_t b) {
                consider(1 / (g[a] + g[b]), t, [&] { return "| " + names[a] + " " + names[b]; });
            });
        }
        return;
    }
    if (k == 3) {
        for (std::size_t a = 0; a < n; ++a) {
            around(firstAtLeast(t - r[a]), m, [&](std::size_t z) {
                consider(r[a] + pairs[z].v, t,
                         [&] { return "+ " + names[a] + " " + twoText(pairs[z]); });
            });
            const double c = 1 / t - g[a];
            around(c <= 0 ? m : firstAtLeast(1 / c), m, [&](std::size_t z) {
                consider(1 / (g[a] + 1 / pairs[z].v), t,
                         [&] { return "| " + names[a] + " " + twoText(pairs[z]); });
            });
        }
        return;
    }
    // Four: pair + pair and pair | pair, one sweep each.
    for (std::size_t x = 0, p = m; x < m; ++x) {
        const double z = t - pairs[x].v;
        p = z <= 0 ? 0 : downFrom(p, z);
        if (p < x)
            break;
        around(p, m, [&](std::size_t y) {
            consider(pairs[x].v + pairs[y].v, t,
                     [&] { return "+ " + twoText(pairs[x]) + " " + twoText(pairs[y]); });
        });
    }
    for (std::size_t x = 0, p = m; x < m; ++x) {
        const double gx = 1 / pairs[x].v, c = 1 / t - gx;
        p = c <= 0 ? m : downFrom(p, 1 / c);
        if (p < x)
            break;
        around(p, m, [&](std::size_t y) {
            consider(1 / (gx + 1 / pairs[y].v), t,
                     [&] { return "| " + twoText(pairs[x]) + " " + twoText(pairs[y]); });
        });
    }
    // a + (b | pair): stays between a and a + b.
    for (std::size_t b = 0; b < n; ++b) {
        std::size_t a = static_cast<std::size_t>(
            std::lower_bound(r.begin(), r.end(), t - best - r[b]) - r.begin());
        for (std::size_t p = m; a < n && r[a] <= t + best; ++a) {
            const double rest = t - r[a], c = rest <= 0 ? 0 : 1 / rest - g[b];
            p = rest <= 0 ? 0 : c <= 0 ? m : downFrom(p, 1 / c);
            around(p, m, [&](std::size_t z) {
                consider(r[a] + 1 / (g[b] + 1 / pairs[z].v), t, [&] {
                    return "+ " + names[a] + " | " + names[b] + " " + twoText(pairs[z]);
                });
            });
        }
    }
    // a | (b + pair): stays below a.
    for (std::size_t a = 0; a < n; ++a) {
        if (r[a] < t - best)
            continue;
        const double c = 1 / t - g[a], need = c > 0 ? 1 / c : INFINITY;
        for (std::size_t b = 0, p = m; b < n; ++b) {
            if (1 / (g[a] + 1 / (r[b] + pairs[0].v)) > t + best)
                break;
            const double z = need - r[b];
            p = z <= 0 ? 0 : downFrom(p, z);
            around(p, m, [&](std::size_t y) {
                consider(1 / (g[a] + 1 / (r[b] + pairs[y].v)), t, [&] {
                    return "| " + names[a] + " + " + names[b] + " " + twoText(pairs[y]);
                });
            });
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: combine_floor PARTS [--print] TARGET...\n");
        return 2;
    }
    FILE* in = std::fopen(argv[1], "r");
    if (!in)
        return 2;
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        line[std::strcspn(line, "\n")] = 0;
        names.emplace_back(line);
        r.push_back(std::strtod(line, nullptr));
    }
    std::fclose(in);
    for (const double v : r)
        g.push_back(1 / v);
    const auto n = static_cast<std::uint32_t>(r.size());
    std::vector<Two> raw;
    raw.reserve(std::size_t{n} * (n + 1));
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = i; j < n; ++j) {
            raw.push_back({r[i] + r[j], i, j});
            raw.push_back({1 / (g[i] + g[j]), i, j | kPar});
        }
    // Sorted by one pass into about n * n / 4 buckets of the values' bits (which rise with the
    // values), then by insertion within each bucket.
    auto bits = [](double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    std::uint64_t lo = ~std::uint64_t{0}, hi = 0;
    for (const Two& t : raw) {
        lo = std::min(lo, bits(t.v));
        hi = std::max(hi, bits(t.v));
    }
    int shift = 0;
    while (((hi - lo) >> shift) > raw.size() / 4)
        ++shift;
    std::vector<std::uint32_t> at(((hi - lo) >> shift) + 2);
    for (const Two& t : raw)
        ++at[((bits(t.v) - lo) >> shift) + 1];
    for (std::size_t k = 1; k < at.size(); ++k)
        at[k] += at[k - 1];
    pairs.resize(raw.size());
    for (const Two& t : raw)
        pairs[at[(bits(t.v) - lo) >> shift]++] = t;
    raw = {};
    for (std::size_t k = 1; k < pairs.size(); ++k) // buckets are in order: one insertion pass
        for (std::size_t m = k; m > 0 && pairs[m].v < pairs[m - 1].v; --m)
            std::swap(pairs[m], pairs[m - 1]);

    int first = 2;
    if (std::strcmp(argv[2], "--print") == 0) {
        print = true;
        first = 3;
    }
    double sink = 0;
    for (int i = first; i < argc; ++i) {
        const double t = std::strtod(argv[i], nullptr);
        for (int k = 1; k <= 4; ++k) {
            search(t, k);
            sink += best;
            if (print)
                std::printf("%d %.17g %s\n", k, best, bestText.c_str());
            if (best == 0)
                break;
        }
    }
    return sink < 0; // keeps the searches from being optimised away
}
