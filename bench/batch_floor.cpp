// SPDX-License-Identifier: MIT
// The least a batch row needs, written from scratch for comparison with `zelcalc-cli --batch`:
// split the columns, match the units, read the two entries, solve in extended precision, range,
// format, and buffered writes. It shares nothing with the program's code: only the C++ library's
// number conversions. No checks for faults, no UTF-8, no comments: it takes well-formed rows
// with two entries, as batch_throughput makes them, and must give the same output byte for
// byte (batch_throughput checks).
//   batch_floor < rows > shown
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

struct Unit {
    const char* label;
    unsigned char size;
    float factor;
};

// Volts, Current, Resistance, Power: labels as the lists show them, and their factors.
constexpr Unit kUnits[4][7] = {
    {{"KV", 2, 1000.0f}, {"V", 1, 1.0f}, {"mV", 2, 0.001f}, {"\xC2\xB5V", 3, 0.000001f}},
    {{"A", 1, 1.0f},
     {"mA", 2, 0.001f},
     {"\xC2\xB5"
      "A",
      3, 0.000001f},
     {"nA", 2, 0.000000001f}},
    {{"x10E0", 5, 1.0f},
     {"x10E1", 5, 10.0f},
     {"x10E2", 5, 100.0f},
     {"x10E3(K)", 8, 1000.0f},
     {"x10E4", 5, 10000.0f},
     {"x10E5", 5, 100000.0f},
     {"x10E6(M)", 8, 1000000.0f}},
    {{"KW", 2, 1000.0f}, {"W", 1, 1.0f}, {"mW", 2, 0.001f}, {"\xC2\xB5W", 3, 0.000001f}},
};
constexpr int kDefaultUnit[4] = {1, 0, 3, 1};

// The unit of quantity q written as [p, end): by length and a byte or two, as the labels differ.
int unitOf(int q, const char* p, const char* end) {
    const long n = end - p;
    if (n == 0)
        return kDefaultUnit[q];
    if (q == 2)
        return n == 8 ? (p[4] == '3' ? 3 : 6) : p[4] - '0';
    if (q == 1) {
        if (n == 1)
            return 0;
        return p[0] == 'm' ? 1 : p[0] == 'n' ? 3 : 2;
    }
    if (n == 1)
        return 1;
    return p[0] == 'K' ? 0 : p[0] == 'm' ? 2 : 3;
}

// The number at the start of the field's first 18 characters.
double readNumber(const char* p, const char* end) {
    if (p == end)
        return 0.0;
    if (end - p > 18)
        end = p + 18;
    double value = 0.0;
    std::from_chars(p, end, value);
    return value;
}

using Extended = long double;

struct Shown {
    int unit;
    double value;
};

double times(double x, double f) {
    return static_cast<double>(Extended{x} * f);
}
double over(double x, double f) {
    return static_cast<double>(Extended{x} / f);
}

Shown range(int q, double x) {
    constexpr double kilo = 1000.0, mega = 1000000.0, giga = 1000000000.0;
    constexpr double milli = 0.001, micro = 0.000001;
    if (q == 1) {
        if (x < 1.0 && x >= milli)
            return {1, times(x, kilo)};
        if (x < milli && x >= micro)
            return {2, times(x, mega)};
        if (!(x >= micro))
            return {3, times(x, giga)};
        return {0, x};
    }
    if (q == 2) {
        if (!(x >= kilo))
            return {0, x};
        if (x < mega)
            return {3, over(x, kilo)};
        return {6, over(x, mega)};
    }
    if (x >= kilo)
        return {0, over(x, kilo)};
    if (x < 1.0 && x >= milli)
        return {2, times(x, kilo)};
    if (!(x >= milli))
        return {3, times(x, mega)};
    return {1, x};
}

char* format(char* out, double value) {
    if (std::isnan(value)) {
        std::memcpy(out, "Undefined", 9);
        return out + 9;
    }
    if (std::isinf(value)) {
        const char* text = value > 0 ? "Infinity" : "-Infinity";
        const std::size_t n = std::strlen(text);
        std::memcpy(out, text, n);
        return out + n;
    }
    return std::to_chars(out, out + 320, value, std::chars_format::fixed, 4).ptr;
}

char* put(char* out, const char* p, std::size_t n) {
    std::memcpy(out, p, n);
    return out + n;
}

// One row into `out`; returns its end.
char* row(const char* line, const char* end, char* out) {
    const char* col[9];
    col[0] = line;
    int c = 1;
    for (const char* p = line; p != end && c < 8; ++p)
        if (*p == '\t')
            col[c++] = p + 1;
    col[8] = end + 1;
    auto colEnd = [&](int i) { return col[i + 1] - 1; };

    double cell[4];
    int unit[4];
    int known[2], k = 0;
    for (int q = 0; q < 4; ++q) {
        cell[q] = readNumber(col[2 * q], colEnd(2 * q));
        unit[q] = unitOf(q, col[2 * q + 1], colEnd(2 * q + 1));
        if (cell[q] != 0.0 && k < 2)
            known[k++] = q;
    }
    const Extended a = Extended{kUnits[known[0]][unit[known[0]]].factor} * cell[known[0]];
    const Extended b = Extended{kUnits[known[1]][unit[known[1]]].factor} * cell[known[1]];
    int first = 0, second = 0;
    double r1 = 0.0, r2 = 0.0;
    switch (known[0] * 4 + known[1]) {
    case 1: // V, I
        first = 2, second = 3, r1 = static_cast<double>(a / b), r2 = static_cast<double>(a * b);
        break;
    case 2: // V, R
        first = 1, second = 3, r1 = static_cast<double>(a / b);
        r2 = static_cast<double>((a * a) / b);
        break;
    case 3: // V, P
        first = 1, second = 2, r1 = static_cast<double>(b / a);
        r2 = static_cast<double>((a * a) / b);
        break;
    case 6: // I, R
        first = 0, second = 3, r1 = static_cast<double>(a * b);
        r2 = static_cast<double>((a * a) * b);
        break;
    case 7: // I, P
        first = 0, second = 2, r1 = static_cast<double>(b / a);
        r2 = static_cast<double>(b / (a * a));
        break;
    default: // R, P
        first = 0, second = 1, r1 = std::sqrt(static_cast<double>(b * a));
        r2 = std::sqrt(static_cast<double>(b / a));
        break;
    }
    const Shown s1 = range(first, r1), s2 = range(second, r2);
    unit[first] = s1.unit;
    unit[second] = s2.unit;
    for (int q = 0; q < 4; ++q) {
        if (q == first)
            out = format(out, s1.value);
        else if (q == second)
            out = format(out, s2.value);
        else
            out = put(out, col[2 * q], static_cast<std::size_t>(colEnd(2 * q) - col[2 * q]));
        *out++ = '\t';
        const Unit& u = kUnits[q][unit[q]];
        out = put(out, u.label, u.size);
        *out++ = q == 3 ? '\n' : '\t';
    }
    return out;
}

bool writeAll(const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w <= 0)
            return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

char input[1 << 17];
char output[1 << 17];

} // namespace

int main() {
    std::size_t held = 0;
    char* out = output;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, input + held, sizeof input / 2);
        if (n < 0)
            return 2;
        const char* p = input;
        const char* const end = input + held + n;
        for (const char* newline; (newline = static_cast<const char*>(
                                       std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
             p = newline + 1) {
            out = row(p, newline, out);
            if (out - output > static_cast<long>(sizeof output / 2)) {
                if (!writeAll(output, static_cast<std::size_t>(out - output)))
                    return 2;
                out = output;
            }
        }
        held = static_cast<std::size_t>(end - p);
        std::memmove(input, p, held);
        if (n == 0)
            break;
    }
    return writeAll(output, static_cast<std::size_t>(out - output)) ? 0 : 2;
}
