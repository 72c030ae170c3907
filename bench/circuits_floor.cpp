// SPDX-License-Identifier: MIT
// The least the pair tools need, for comparison: `zelcalc-cli --regulator VOUT VREF`, `--gain G`
// and `--divider VIN VOUT` with a window on the current or positions of two parts, `--top N`.
// For each R1 a binary search for the R2 at the wanted output and a walk outwards, in doubles
// alone, keeping the N nearest pairs, one an output. No exact values, no margins, no text but
// the answer. It reads the parts from a file, one a line.
//   circuits_floor PARTS KIND V0 WANTED TOP PARTS_A_POSITION [LOW HIGH]
// KIND divider (V0 the input), feedback (V0 the reference) or gain (V0 ignored); LOW and HIGH
// bound the current (a divider's V0 / (R1 + R2), a feedback pair's V0 / R2). Prints the values
// "R1 R2" for each pair, best first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Place {
    double ohms;
    int parts;
};

struct Pair {
    double key;
    int parts;
    double sum, r1, r2, out;
    bool operator<(const Pair& o) const {
        if (key != o.key)
            return key < o.key;
        if (parts != o.parts)
            return parts < o.parts;
        if (sum != o.sum)
            return sum < o.sum;
        return r1 < o.r1;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 7)
        return 2;
    std::vector<double> r;
    if (FILE* f = std::fopen(argv[1], "r")) {
        double v;
        while (std::fscanf(f, "%lf", &v) == 1)
            r.push_back(v);
        std::fclose(f);
    }
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    const bool divider = std::strcmp(argv[2], "divider") == 0;
    const bool feedback = std::strcmp(argv[2], "feedback") == 0;
    const double v0 = std::atof(argv[3]), wanted = std::atof(argv[4]);
    const std::size_t top = static_cast<std::size_t>(std::atoi(argv[5]));
    const int per = std::atoi(argv[6]);
    const bool window = argc > 8;
    const double low = window ? std::atof(argv[7]) : 0, high = window ? std::atof(argv[8]) : 0;
    std::vector<Place> x;
    for (std::size_t i = 0; i < r.size(); ++i) {
        x.push_back({r[i], 1});
        if (per == 2)
            for (std::size_t j = i; j < r.size(); ++j) {
                x.push_back({r[i] + r[j], 2});
                x.push_back({r[i] * r[j] / (r[i] + r[j]), 2});
            }
    }
    std::sort(x.begin(), x.end(), [](const Place& a, const Place& b) {
        return a.ohms != b.ohms ? a.ohms < b.ohms : a.parts < b.parts;
    });
    // Every output as a ratio: a divider's to its input, the others' to the reference.
    const double w = divider ? wanted / v0 : feedback ? wanted / v0 : wanted;
    const auto output = [divider](double r1, double r2) {
        return divider ? r2 / (r1 + r2) : 1 + r1 / r2;
    };
    const auto current = [&](double r1, double r2) { return divider ? v0 / (r1 + r2) : v0 / r2; };
    std::vector<Pair> best; // a heap, the worst of the best on top
    const double noise = w * 0x1p-40;
    const auto bound = [&] {
        return best.size() < top ? INFINITY : (best.front().key + 1) * noise;
    };
    const auto offer = [&](const Place& a, const Place& b) {
        const double out = output(a.ohms, b.ohms);
        const double d = std::fabs(out - w);
        if (d > bound())
            return false;
        if (window) {
            const double i = current(a.ohms, b.ohms);
            if (i < low || i > high)
                return true;
        }
        const Pair pair{
            std::floor(d / noise), a.parts + b.parts, a.ohms + b.ohms, a.ohms, b.ohms, out};
        for (Pair& kept : best)
            if (std::fabs(kept.out - out) <= noise) {
                if (pair < kept) {
                    kept = pair;
                    std::make_heap(best.begin(), best.end());
                }
                return true;
            }
        best.push_back(pair);
        std::push_heap(best.begin(), best.end());
        if (best.size() > top) {
            std::pop_heap(best.begin(), best.end());
            best.pop_back();
        }
        return true;
    };
    for (const Place& a : x) {
        // A divider's output rises with R2, the others' falls.
        const auto at = static_cast<std::size_t>(
            std::partition_point(x.begin(), x.end(),
                                 [&](const Place& b) {
                                     return divider ? output(a.ohms, b.ohms) < w
                                                    : output(a.ohms, b.ohms) > w;
                                 }) -
            x.begin());
        for (std::size_t b = at; b < x.size() && offer(a, x[b]); ++b) {
        }
        for (std::size_t b = at; b-- > 0 && offer(a, x[b]);) {
        }
    }
    std::sort_heap(best.begin(), best.end());
    for (const Pair& pair : best)
        std::printf("%.17g %.17g\n", pair.r1, pair.r2);
    return 0;
}
