// SPDX-License-Identifier: MIT
// The least `zelcalc-cli --divider VIN VOUT --tolerance T --within W --top N` needs, for
// comparison: for each R1 a binary search for the R2 at the wanted ratio and a walk outwards,
// in doubles alone, keeping the N nearest pairs whose worst case stays within W, one an output
// (outputs within rounding noise of each other are one). No exact values, no margins, no text
// but the answer. It reads the parts from a file, one a line.
//   divider_floor PARTS VIN VOUT TOLERANCE WITHIN TOP [LOAD]
// TOLERANCE and WITHIN in percent, WITHIN 0 for none; prints "R1 R2" for each pair, best first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Pair {
    double key, sum, r1, r2, out;
    bool operator<(const Pair& o) const {
        if (key != o.key)
            return key < o.key;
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
    const double vin = std::atof(argv[2]), vout = std::atof(argv[3]);
    const double t = std::atof(argv[4]) / 100, p = std::atof(argv[5]) / 100;
    const std::size_t top = static_cast<std::size_t>(std::atoi(argv[6]));
    const double load = argc > 7 ? std::atof(argv[7]) : 0;
    const double w = vout / vin;
    const auto ratio = [load](double r1, double r2) {
        const double b = load > 0 ? r2 * load / (r2 + load) : r2;
        return b / (r1 + b);
    };
    std::vector<Pair> best; // a heap, the worst of the best on top
    const auto bound = [&] {
        return best.size() < top ? INFINITY : (best.front().key + 1) * (w * 0x1p-40);
    };
    const auto offer = [&](double r1, double r2) {
        const double d = std::fabs(ratio(r1, r2) - w);
        if (d > bound() || (p > 0 && d > w * p))
            return false;
        if (p > 0) {
            const double lo = ratio(r1 * (1 + t), r2 * (1 - t)),
                         hi = ratio(r1 * (1 - t), r2 * (1 + t));
            if (lo < w * (1 - p) || hi > w * (1 + p))
                return true;
        }
        // Keys within rounding noise of each other are ties, as exact ones are; so are outputs.
        const Pair pair{std::floor(d / (w * 0x1p-40)), r1 + r2, r1, r2, ratio(r1, r2)};
        for (Pair& kept : best)
            if (std::fabs(kept.out - pair.out) <= w * 0x1p-40) {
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
    for (const double r1 : r) {
        const std::size_t at = static_cast<std::size_t>(
            std::partition_point(r.begin(), r.end(), [&](double r2) { return ratio(r1, r2) < w; }) -
            r.begin());
        for (std::size_t b = at; b < r.size() && offer(r1, r[b]); ++b) {
        }
        for (std::size_t b = at; b-- > 0 && offer(r1, r[b]);) {
        }
    }
    std::sort_heap(best.begin(), best.end());
    for (const Pair& pair : best)
        std::printf("%.17g %.17g\n", pair.r1, pair.r2);
    return 0;
}
