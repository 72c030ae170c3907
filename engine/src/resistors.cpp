// SPDX-License-Identifier: MIT
#include "zel/engine/resistors.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>

namespace zel {

// Reads a typed resistance into an exact decimal, finds the series values around it and writes
// them out as text lines and colour names. nearestAnswer drives the whole path: parseResistance
// scans the text through a Cursor and checks its range, nearestStandard compares candidates from
// neighbouring decades, and the text functions format what it found. Values stay as digit strings
// with a power of ten, so comparing and subtracting them loses nothing. Decimal keeps one form per
// number, without outer zeros, and its defaulted equality depends on that.
Decimal::Decimal(std::string_view digits, std::int64_t exponent) {
    const auto first = digits.find_first_not_of('0');
    // All zeros, or no digits at all, leave the default zero with exponent 0, whatever exponent
    // was passed.
    if (first == std::string_view::npos)
        return;
    const auto last = digits.find_last_not_of('0');
    digits_ = digits.substr(first, last - first + 1);
    // Each trailing zero dropped raises the exponent by one: "4700" with exponent 0 has its last
    // significant digit at index 1, so it becomes "47" and 0 + (4 - 1 - 1) = 2.
    exponent_ = exponent + static_cast<std::int64_t>(digits.size() - 1 - last);
}

std::int64_t Decimal::magnitude() const {
    return exponent_ + static_cast<std::int64_t>(digits_.size()) - 1;
}

Decimal Decimal::timesPowerOfTen(std::int64_t n) const {
    Decimal scaled = *this;
    // Zero keeps exponent 0; a shifted zero would no longer equal a plain one.
    if (!isZero())
        scaled.exponent_ += n;
    return scaled;
}

std::string Decimal::text() const {
    if (isZero())
        return "0";
    if (exponent_ >= 0)
        return digits_ + std::string(static_cast<std::size_t>(exponent_), '0');
    // Number of digits before the point. "475" with exponent -2 gives 1 and "4.75"; "47" with -3
    // gives -1, so one zero goes between "0." and the digits: "0.047".
    const std::int64_t whole = static_cast<std::int64_t>(digits_.size()) + exponent_;
    if (whole > 0) {
        const auto split = static_cast<std::size_t>(whole);
        return digits_.substr(0, split) + "." + digits_.substr(split);
    }
    return "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits_;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Zero has no leading digit, so its magnitude must not be compared; here it sorts below every
    // other value and equal to itself.
    if (a.isZero() || b.isZero())
        return !a.isZero() <=> !b.isZero();
    if (const auto order = a.magnitude() <=> b.magnitude(); order != 0)
        return order;
    // Same leading power of ten: the digits compare as texts, a longer one being larger.
    return a.digits_.compare(b.digits_) <=> 0;
}

Decimal distance(const Decimal& a, const Decimal& b) {
    const Decimal& big = a < b ? b : a;
    const Decimal& small = a < b ? a : b;
    if (small.isZero())
        return big;
    // Both as whole numbers of the smaller unit, the smaller one padded on the left.
    const std::int64_t unit = std::min(big.exponent(), small.exponent());
    std::string x =
        big.digits() + std::string(static_cast<std::size_t>(big.exponent() - unit), '0');
    std::string y =
        small.digits() + std::string(static_cast<std::size_t>(small.exponent() - unit), '0');
    // Both texts now count the same unit and `big` is not the smaller value, so x is at least as
    // long as y and this length cannot wrap around.
    y.insert(0, x.size() - y.size(), '0');
    // Written subtraction from the last digit. For 10 and 8.2 the unit is 10^-1: "100" minus "082"
    // leaves "018", and the constructor strips the zero to give 1.8. No borrow is left at the end
    // because x is not less than y.
    int borrow = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        int d = (x[i] - '0') - (y[i] - '0') - borrow;
        borrow = d < 0;
        x[i] = static_cast<char>('0' + d + 10 * borrow);
    }
    return Decimal(x, unit);
}

namespace {

using namespace std::string_view_literals;

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Power of ten of a multiplier letter, as IEC 60062 writes them for resistance.
std::optional<int> letterPower(char c) {
    switch (c) {
    case 'L':
        return -3;
    case 'R':
    case 'r':
        return 0;
    case 'K':
    case 'k':
        return 3;
    case 'M':
        return 6;
    case 'G':
        return 9;
    case 'T':
        return 12;
    // 'm' is left out on purpose: scanNotation answers it with a refusal of its own.
    default:
        return std::nullopt;
    }
}

enum class Notation { Read, Zero, Malformed, LowerCaseM };

struct Scanned {
    Notation notation;
    Decimal value;
};

// Walks through a text one notation element at a time.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ == text_.size(); }
    // Past the end this gives a NUL, which matches no digit, letter or sign, so callers need no
    // bounds check. A NUL inside the text still counts as unread, because atEnd() goes by
    // position.
    char peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    bool take(char c) {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }
    std::string_view digits() {
        const std::size_t start = pos_;
        while (isDigit(peek()))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }
    // A unit after the number: "Ω" as U+2126 or U+03A9, or "ohm"/"ohms" in any case.
    bool takeUnit() {
        // The two signs look alike but have different UTF-8 lengths, so the position moves by the
        // size of the one that matched.
        for (const auto omega : {"\u2126"sv, "\u03A9"sv})
            if (text_.substr(pos_).starts_with(omega)) {
                pos_ += omega.size();
                return true;
            }
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        // The longer word goes first: with "ohm" tried first, "ohms" would leave an "s" behind and
        // the text would be refused.
        for (const auto word : {"ohms"sv, "ohm"sv}) {
            const auto here = text_.substr(pos_, word.size());
            if (std::ranges::equal(here, word, {}, lower)) {
                pos_ += word.size();
                return true;
            }
        }
        return false;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Beyond this an exponent only says "out of range"; it keeps the sums below from overflowing.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

std::int64_t exponentOf(std::string_view digits) {
    std::int64_t e = 0;
    for (const char c : digits) {
        // `e` is at most the cap before this step, so multiplying by ten and adding a digit stays
        // well inside 64 bits.
        e = e * 10 + (c - '0');
        if (e > kExponentCap)
            return kExponentCap;
    }
    return e;
}

Decimal fromParts(std::string_view whole, std::string_view fraction, std::int64_t exponent) {
    // The fraction's digits join the whole part and its length is taken off the exponent: "4k7"
    // arrives as "4", "7" and 3, and becomes "47" times 10^2.
    return Decimal(std::string(whole).append(fraction),
                   exponent - static_cast<std::int64_t>(fraction.size()));
}

// Takes the elements in a fixed order: digits and point, exponent, multiplier letter, unit, end of
// text. A minus sign in front is not accepted here; parseResistance removes it beforehand.
Scanned scanNotation(std::string_view text) {
    const Scanned malformed{Notation::Malformed, {}};
    Cursor in(text);
    const std::string_view whole = in.digits();
    std::string_view fraction;
    bool point = false;
    if (in.take('.')) {
        point = true;
        fraction = in.digits();
        // A point needs a digit after it, so "4." is malformed while ".47" is read.
        if (fraction.empty())
            return malformed;
    }
    const bool number = !whole.empty() || point;
    std::int64_t exponent = 0;
    bool hasExponent = false;
    if (number && (in.peek() == 'e' || in.peek() == 'E')) {
        in.take(in.peek());
        const bool negative = in.take('-');
        if (!negative)
            in.take('+');
        const std::string_view digits = in.digits();
        if (digits.empty())
            return malformed;
        exponent = negative ? -exponentOf(digits) : exponentOf(digits);
        hasExponent = true;
    }

    // The multiplier letter: right after the number, or after one space.
    const bool spaced =
        number && in.peek() == ' ' && (letterPower(in.peek(1)) || in.peek(1) == 'm');
    // The space is consumed only if a multiplier letter or 'm' follows. In "47 ohm" it stays in
    // place for the unit step below.
    if (spaced)
        in.take(' ');
    bool rkm = false;
    // Decided as soon as the letter is met, whatever comes after it, so the user gets the hint
    // about milli and mega and not the general one.
    if (in.peek() == 'm')
        return {Notation::LowerCaseM, {}};
    if (const auto power = letterPower(in.peek())) {
        in.take(in.peek());
        // The letter adds to a typed exponent: "1e3k" is 10^6.
        exponent += *power;
        // In an RKM code the letter stands for the point: digits on both sides, or after it only.
        if (!point && !hasExponent && !spaced && isDigit(in.peek())) {
            // `fraction` is still empty here because no point was seen. "R47" gives an empty whole
            // part, "47" and power 0, thus 0.47. In "4.7k5" the branch is skipped and the leftover
            // "5" makes the text malformed.
            fraction = in.digits();
            rkm = true;
        }
        // A letter with no digit on either side, such as "k" alone, is not a value.
        if (!number && !rkm)
            return malformed;
    } else if (!number) {
        return malformed;
    }

    if (in.peek() == ' ')
        in.take(' ');
    const bool unit = in.takeUnit();
    // The space before a unit may already have been consumed, so "4700 " would reach the end; the
    // second test refuses it because no unit followed.
    if (!in.atEnd() || (!unit && text.ends_with(' ')))
        return malformed;
    const Decimal value = fromParts(whole, fraction, exponent);
    // Zero is reported only once the whole text has proved well formed, so "0x" is malformed and
    // not zero.
    return {value.isZero() ? Notation::Zero : Notation::Read, value};
}

// Built by appending: GCC 12 at -O3 takes a string inserted at the front (as
// `"\"" + std::string(...)` does) for an overlapping copy (-Wrestrict).
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

// The result has text even when `text` is empty, which matters because ok() takes an empty refusal
// for success.
std::string refusal(std::string_view text, std::string_view why) {
    return quoted(text) + " is not a resistance: " + std::string(why);
}

constexpr auto kNotationHelp =
    "write a number of ohms such as 4700, 4.7e3, 4.7k or 4k7, optionally followed by \u2126 "
    "or ohm"sv;
constexpr auto kLowerCaseMHelp =
    "\"m\" could mean milli or mega; write L for milliohms or M for megohms"sv;
constexpr auto kNotPositiveHelp = "a resistance must be greater than zero"sv;
constexpr auto kRangeHelp =
    "it is outside the range this program works in, about 4.9e-324 to 1.79e308 ohms"sv;

// A double's extreme positive values, exactly, from their fixed-point texts.
Decimal fromFixed(std::string_view fixed) {
    const auto point = fixed.find('.');
    if (point == std::string_view::npos)
        return Decimal(fixed, 0);
    return fromParts(fixed.substr(0, point), fixed.substr(point + 1), 0);
}

Decimal exactly(double value, int decimals) {
    // Large enough for both uses: the smallest subnormal takes "0." and 1074 decimals, the largest
    // finite value 309 digits.
    char buffer[1200];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return fromFixed({buffer, result.ptr});
}

bool inDoubleRange(const Decimal& value) {
    // The smallest subnormal is 2^-1074, whose decimal expansion ends at the 1074th place, so this
    // text is exact and not rounded. Both limits are worked out once, on first use.
    static const Decimal smallest = exactly(std::numeric_limits<double>::denorm_min(), 1074);
    static const Decimal largest = exactly(std::numeric_limits<double>::max(), 0);
    return value >= smallest && value <= largest;
}

// `digits` read as d.ddd… × 10^exponent, rounded to the nearest double.
double toDouble(const std::string& digits, std::int64_t exponent) {
    // "475" and 0 become "4.75e0"; a single digit gives "5.e0", which from_chars also reads.
    // `digits` must not be empty, so zero may not be passed in.
    std::string text =
        digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

constexpr std::string_view kDigitColours[] = {"black", "brown", "red",    "orange", "yellow",
                                              "green", "blue",  "violet", "grey",   "white"};
// Multipliers 10^-3 to 10^-1, then 10^0 to 10^9 as the digits.
constexpr std::string_view kSubunitColours[] = {"pink", "silver", "gold"};

std::optional<std::string_view> toleranceColour(int permille) {
    switch (permille) {
    case 100:
        return "silver";
    case 50:
        return "gold";
    case 20:
        return "red";
    case 10:
        return "brown";
    case 5:
        return "green";
    default:
        return std::nullopt; // 20 % has no band; other tolerances are not ours to code
    }
}

std::string line(std::string_view label, const Decimal& standard, const Decimal& value) {
    return std::string(label) + "\t" + standard.text() + "\t" + shortText(standard) + "\t" +
           deviationText(standard, value) + "\n";
}

} // namespace

ResistanceReading parseResistance(std::string_view text) {
    // The sign is set aside so that "-4.7k" is told a resistance must be positive, while "-abc"
    // still gets the notation help.
    const bool negative = text.starts_with('-');
    const Scanned scanned = scanNotation(negative ? text.substr(1) : text);
    switch (scanned.notation) {
    case Notation::Malformed:
        return {{}, refusal(text, kNotationHelp)};
    case Notation::LowerCaseM:
        return {{}, refusal(text, kLowerCaseMHelp)};
    case Notation::Zero:
        return {{}, refusal(text, kNotPositiveHelp)};
    case Notation::Read:
        break;
    }
    if (negative)
        return {{}, refusal(text, kNotPositiveHelp)};
    if (!inDoubleRange(scanned.value))
        return {{}, refusal(text, kRangeHelp)};
    return {scanned.value, {}};
}

// Tries each series value in three decades and keeps the largest candidate not above `ohms` and
// the smallest not below it. For 9500 and a series holding 1.0 and 9.1, these are 9100 and, from
// the next decade, 10000; the distances 400 and 500 make 9100 the nearest.
StandardValues nearestStandard(const Decimal& ohms, const SeriesDecade& series) {
    if (ohms.isZero())
        throw std::invalid_argument("a standard value is looked for a resistance of zero");
    if (series.values.empty())
        throw std::invalid_argument("a series without values");
    static const Decimal one("1", 0), ten("1", 1);
    const std::int64_t decade = ohms.magnitude();
    std::optional<Decimal> below, above;
    for (const std::string_view text : series.values) {
        Cursor in(text);
        const std::string_view whole = in.digits();
        std::string_view fraction;
        if (in.take('.'))
            fraction = in.digits();
        const Decimal value = fromParts(whole, fraction, 0);
        // The limits of 1 and 10 are what guarantee a neighbour on both sides: a value from the
        // decade below is then less than `ohms`, and one from the decade above is greater.
        if (!in.atEnd() || whole.empty() || value < one || value >= ten ||
            value.digits().size() > static_cast<std::size_t>(series.figures))
            throw std::invalid_argument("not a series value: " + std::string(text));
        // The decades below and above catch the neighbours across a decade edge.
        for (std::int64_t k = decade - 1; k <= decade + 1; ++k) {
            const Decimal candidate = value.timesPowerOfTen(k);
            // Both tests include equality, so an exact standard value becomes `below` and `above`
            // at once.
            if (candidate <= ohms && (!below || candidate > *below))
                below = candidate;
            if (candidate >= ohms && (!above || candidate < *above))
                above = candidate;
        }
    }
    // Strictly less, so a tie goes up: 4500 between 4300 and 4700 is 200 from each and gives 4700.
    const bool belowNearer = distance(ohms, *below) < distance(*above, ohms);
    return {belowNearer ? *below : *above, *below, *above};
}

std::string shortText(const Decimal& ohms) {
    // Largest power first, since the first one that fits is used. 4750 has magnitude 3 and becomes
    // "4.75k"; from 10^12 on the figure just grows, as in "1000G".
    static const std::pair<int, std::string_view> kPrefixes[] = {{9, "G"}, {6, "M"}, {3, "k"}};
    for (const auto& [power, suffix] : kPrefixes)
        if (!ohms.isZero() && ohms.magnitude() >= power)
            return ohms.timesPowerOfTen(-power).text() + std::string(suffix);
    return ohms.text();
}

double deviationPercent(const Decimal& standard, const Decimal& value) {
    if (standard == value)
        return 0.0;
    const Decimal difference = distance(standard, value);
    const double sign = standard < value ? -1.0 : 1.0;
    // The powers of ten are taken apart first, so neither side of the division leaves a
    // double's range; a quotient this small rounds to zero anyway.
    const std::int64_t shift = difference.magnitude() - value.magnitude() + 2;
    // The zero keeps its sign, which deviationText then shows as "-0.00%".
    if (shift < -300)
        return sign * 0.0;
    return sign * (toDouble(difference.digits(), shift) / toDouble(value.digits(), 0));
}

std::string deviationText(const Decimal& standard, const Decimal& value) {
    // The sign goes in front of the figures in the buffer, not into the string afterwards
    // (see quoted()); a negative figure brings its own.
    char buffer[64];
    buffer[0] = '+';
    const double percent = deviationPercent(standard, value);
    // The range stops one byte before the buffer's end, leaving room for the percent sign.
    const auto result =
        std::to_chars(buffer + 1, buffer + sizeof buffer - 1, percent, std::chars_format::fixed, 2);
    *result.ptr = '%';
    // A negative figure leaves "+-0.50%" in the buffer, so the text starts at the minus and skips
    // the plus.
    char* begin = buffer[1] == '-' ? buffer + 1 : buffer;
    return std::string(begin, result.ptr + 1);
}

std::vector<std::string_view> colourBands(const Decimal& standard, int figures,
                                          int tolerancePermille) {
    if (standard.isZero() || figures < 1 || standard.digits().size() > std::size_t(figures))
        return {};
    // Short values are filled up with zeros to the number of digit bands, and the multiplier drops
    // by as many: 4700 with three figures is "470" times 10^1, yellow violet black brown; with two
    // it is "47" times 10^2, yellow violet red.
    const std::string digits =
        standard.digits() + std::string(figures - standard.digits().size(), '0');
    const std::int64_t multiplier =
        standard.exponent() - static_cast<std::int64_t>(digits.size() - standard.digits().size());
    // This check also keeps both colour table lookups below within bounds.
    if (multiplier < -3 || multiplier > 9)
        return {};
    std::vector<std::string_view> bands;
    for (const char d : digits)
        bands.push_back(kDigitColours[d - '0']);
    // Adding 3 maps -3, -2 and -1 to places 0, 1 and 2, so 0.47 with two figures, "47" times
    // 10^-2, gets silver.
    bands.push_back(multiplier < 0 ? kSubunitColours[multiplier + 3] : kDigitColours[multiplier]);
    if (const auto tolerance = toleranceColour(tolerancePermille))
        bands.push_back(*tolerance);
    return bands;
}

NearestAnswer nearestAnswer(std::string_view valueText, const SeriesDecade& series) {
    const ResistanceReading reading = parseResistance(valueText);
    if (!reading.ok())
        return {{}, reading.refusal};
    // The reading is above zero by now, so an exception from here can only concern the series; it
    // passes on to the caller, unlike a refused text, which is returned.
    const StandardValues standard = nearestStandard(reading.ohms, series);
    std::string lines = line("Nearest", standard.nearest, reading.ohms) +
                        line("Below", standard.below, reading.ohms) +
                        line("Above", standard.above, reading.ohms);
    // The bands describe the nearest value only, and an empty list drops the whole line rather
    // than printing a bare label.
    const auto bands = colourBands(standard.nearest, series.figures, series.tolerancePermille);
    if (!bands.empty()) {
        lines += "Bands\t";
        for (std::size_t i = 0; i < bands.size(); ++i)
            lines.append(i ? " " : "").append(bands[i]);
        lines += "\n";
    }
    return {lines, {}};
}

} // namespace zel
