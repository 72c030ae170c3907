// SPDX-License-Identifier: MIT
// The pair tools against circuits_floor, the same searches in doubles alone:
//   --regulator 3.3 0.8 --series E192 --range 1..10M --top 20
//   --gain 47 --series E192 --range 1..10M --top 20
//   --divider 12 3.3 --series E192 --range 1..10M --current 10u..1m --top 20
//   --divider 12 3.3 --parts 2 over a stock of 2000 parts
// First checks that the floor finds the same pairs; then runs the program and the floor
// alternately, a process a search as a user would, and reports the medians and their ratio.
// Not a test: run it by hand.
//   circuits_bench [runs]
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "zel/resistors/parts.h"
#include "zel/resources/series.h"

#include "harness.h"

namespace {

using namespace zel;
using Args = std::vector<std::string>;

struct Case {
    const char* name;
    Args program; // after zelcalc-cli
    Args floor;   // after the parts' file: KIND V0 WANTED TOP PARTS_A_POSITION [LOW HIGH]
    bool stock;   // the parts are the stock's, else E192 from 1 to 10M
};

std::vector<std::string> columns(const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        out.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos)
            return out;
        at = tab + 1;
    }
}

// Our pairs' values: R1 and R2 of each ranked line, or of the R1 and R2 lines (OHMS, after the
// network of a position of two parts).
std::vector<std::pair<double, double>> ourPairs(const std::string& text) {
    std::vector<std::pair<double, double>> pairs;
    double r1 = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::vector<std::string> c = columns(text.substr(at, end - at));
        at = end + 1;
        if (c[0] == "R1" || c[0] == "R2") {
            const double ohms = std::atof(c[c.size() - 2].c_str());
            if (c[0] == "R1")
                r1 = ohms;
            else
                pairs.emplace_back(r1, ohms);
        } else if (c.size() >= 5 && c[0] != "Vout") {
            pairs.emplace_back(std::atof(c[1].c_str()), std::atof(c[2].c_str()));
        }
    }
    return pairs;
}

bool samePairs(const std::string& ours, const std::string& floor) {
    const auto a = ourPairs(ours);
    std::vector<std::pair<double, double>> b;
    double x, y;
    int used = 0;
    for (const char* text = floor.c_str(); std::sscanf(text, "%lf %lf\n%n", &x, &y, &used) == 2;
         text += used)
        b.emplace_back(x, y);
    if (a.size() != b.size() || a.empty())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].first - b[i].first) > 1e-5 * b[i].first ||
            std::fabs(a[i].second - b[i].second) > 1e-5 * b[i].second)
            return false;
    return true;
}

std::string slurp(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// 2000 different parts of three figures from 10 Ω to 10 MΩ, the same each run.
std::string stockText() {
    std::set<std::uint64_t> values; // in tenths of an ohm's unit: figures × 10^k
    std::uint64_t state = 2027;
    std::string text;
    while (values.size() < 2000) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::uint64_t figures = 100 + (state >> 33) % 900;
        const int decade = static_cast<int>((state >> 20) % 6);
        std::uint64_t v = figures;
        for (int i = 0; i < decade; ++i)
            v *= 10;
        if (values.insert(v).second)
            text += std::to_string(v) + "e-1\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const res::Series& e192 = *res::findSeries("E192");
    std::string list;
    for (const Decimal& part : seriesParts({e192.values, e192.figures, e192.tolerancePermille},
                                           {Decimal("1", 0), Decimal("1", 7)}, kMaxParts))
        list += part.text() + "\n";
    const std::string series = bench::writeTempFile("circuits-bench", list);
    const std::string stock = bench::writeTempFile("circuits-stock", stockText());
    const std::string ours = series + ".ours", theirs = series + ".floor";
    const Args range{"--series", "E192", "--range", "1..10M"};
    const Case cases[] = {
        {"--regulator 3.3 0.8 --series E192 --range 1..10M --top 20",
         {"--regulator", "3.3", "0.8", "--top", "20"},
         {"feedback", "0.8", "3.3", "20", "1"},
         false},
        {"--gain 47 --series E192 --range 1..10M --top 20",
         {"--gain", "47", "--top", "20"},
         {"gain", "1", "47", "20", "1"},
         false},
        {"--divider 12 3.3 --series E192 --range 1..10M --current 10u..1m --top 20",
         {"--divider", "12", "3.3", "--current", "10u..1m", "--top", "20"},
         {"divider", "12", "3.3", "20", "1", "1e-5", "1e-3"},
         false},
        {"--divider 12 3.3 --parts 2 --stock (2000 parts)",
         {"--divider", "12", "3.3", "--parts", "2"},
         {"divider", "12", "3.3", "1", "2"},
         true},
    };
    const auto programArgs = [&](const Case& c) {
        Args args{ZELCALC_CLI};
        args.insert(args.end(), c.program.begin(), c.program.end());
        if (c.stock)
            args.insert(args.end(), {"--stock", stock});
        else
            args.insert(args.end(), range.begin(), range.end());
        return args;
    };
    const auto floorArgs = [&](const Case& c) {
        Args args{ZEL_CIRCUITS_FLOOR, c.stock ? stock : series};
        args.insert(args.end(), c.floor.begin(), c.floor.end());
        return args;
    };
    int status = 0;
    for (const Case& c : cases) {
        bench::runOnce(programArgs(c), {}, ours);
        bench::runOnce(floorArgs(c), {}, theirs);
        if (!samePairs(slurp(ours), slurp(theirs))) {
            std::fprintf(stderr, "the floor finds other pairs for %s\n", c.name);
            status = 1;
            continue;
        }
        const bench::Alternated t = bench::alternate(runs, 1, [&](std::size_t) {
            return std::pair<Args, Args>{programArgs(c), floorArgs(c)};
        });
        std::printf("%s: the floor finds the same pairs\n", c.name);
        std::printf("  zelcalc-cli: %.2f ms (processor %.2f ms, %ld KiB)\n", 1e3 * t.program,
                    1e3 * t.programCpu, t.programPeakKiB);
        std::printf("  floor:       %.2f ms (processor %.2f ms, %ld KiB)\n", 1e3 * t.floor,
                    1e3 * t.floorCpu, t.floorPeakKiB);
        std::printf("  ratio to the floor: %.2f (processor time %.2f), median of %d runs\n",
                    t.program / t.floor, t.programCpu / t.floorCpu, runs);
    }
    for (const std::string& path : {series, stock, ours, theirs})
        unlink(path.c_str());
    return status;
}
