// SPDX-License-Identifier: MIT
#include "zel/resistors/markings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "decade.h"
#include "quote.h"

namespace zel {
namespace {

using namespace std::string_view_literals;

// A colour of the code and what it stands for in each kind of band.
struct Colour {
    // Must be lower case: findColour lowers the word it is given but not this name.
    std::string_view name;
    int digit;     // -1: not a digit
    int power;     // the multiplier band's power of ten
    // Read back with exponent -2, so gold's 500 is 5.00 %.
    int tolerance; // hundredths of a percent; 0: not a tolerance
    int tempco;    // ppm/K; 0: not a temperature coefficient
};

// In the order the lists in messages give them: multipliers from the smallest up.
constexpr Colour kColours[] = {
    {"pink", -1, -3, 0, 0},  {"silver", -1, -2, 1000, 0}, {"gold", -1, -1, 500, 0},
    {"black", 0, 0, 0, 250}, {"brown", 1, 1, 100, 100},   {"red", 2, 2, 200, 50},
    {"orange", 3, 3, 5, 15}, {"yellow", 4, 4, 2, 25},     {"green", 5, 5, 50, 20},
    {"blue", 6, 6, 25, 10},  {"violet", 7, 7, 10, 5},     {"grey", 8, 8, 1, 1},
    {"white", 9, 9, 0, 0},
};
// Pink, silver and gold stand before black, so the index kFirstDigit + power works for every power
// from -3 (pink, index 0) to 9 (white, index 12). Adding or moving rows breaks this.
constexpr int kFirstDigit = 3; // kColours[kFirstDigit + d] is digit d, and power d

// Three bands carry no tolerance band: ±20 %.
constexpr int kThreeBandTolerance = 2000;

enum class Role { Digit, Multiplier, Tolerance, Tempco };

// Every colour has a power of ten, so any may be the multiplier. The other roles are ruled out by
// the table's -1 or 0.
bool canStand(const Colour& c, Role role) {
    switch (role) {
    case Role::Digit:
        return c.digit >= 0;
    case Role::Multiplier:
        return true;
    case Role::Tolerance:
        return c.tolerance != 0;
    case Role::Tempco:
        return c.tempco != 0;
    }
    return false;
}

std::string_view roleName(Role role) {
    switch (role) {
    case Role::Digit:
        return "a digit";
    case Role::Multiplier:
        return "the multiplier";
    case Role::Tolerance:
        return "the tolerance";
    case Role::Tempco:
        return "the temperature coefficient";
    }
    return {};
}

// "black, brown, … or white": the colours that may stand as `role`.
std::string colourList(Role role) {
    // The names are gathered first because the joining word depends on knowing which one is last.
    std::vector<std::string_view> names;
    for (const Colour& c : kColours)
        if (canStand(c, role))
            names.push_back(c.name);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

// Changes ASCII letters only and ignores the locale; other bytes, such as those of UTF-8 text,
// pass through unchanged.
constexpr char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Matches a whole word without regard to case. The result points into kColours, or is null for an
// unknown word, so callers can also use it as a yes or no.
const Colour* findColour(std::string_view word) {
    const auto same = [word](std::string_view name) {
        return word.size() == name.size() && std::ranges::equal(word, name, {}, lower);
    };
    // The second spelling has no row of its own, so lists of colours name only "grey"; index 3 + 8
    // is that row.
    if (same("gray"))
        return &kColours[kFirstDigit + 8];
    for (const Colour& c : kColours)
        if (same(c.name))
            return &c;
    return nullptr;
}

using detail::quoted;

// The refusal quotes the text as the caller passed it. Only `refusal` is set here; the other
// fields keep their defaults.
MarkingReading refused(std::string_view text, std::string_view why) {
    MarkingReading reading;
    reading.refusal = quoted(text);
    reading.refusal += " is not a resistor marking: ";
    reading.refusal += why;
    return reading;
}

constexpr auto kFormsHelp =
    "give 3 to 6 colour bands (\"yellow violet red gold\") or the code printed on the part "
    "(\"472\", \"4701\", \"4R7\", \"01C\")"sv;
constexpr auto kCodeHelp =
    "a printed code is 3 or 4 digits (\"472\", \"4701\"), 3 or 4 characters of digits and an R "
    "for the point (\"4R7\", \"R47\"), two digits 01 to 96 and a multiplier letter (\"01C\"), "
    "or 0 for a jumper"sv;

// Row n - 3 holds the roles of n bands. Shorter rows are filled up with Role::Digit, the
// enumerator of value zero, so a place must be checked against the band count before it is looked
// up.
constexpr std::array<Role, 6> kRoles[] = {
    {Role::Digit, Role::Digit, Role::Multiplier},
    {Role::Digit, Role::Digit, Role::Multiplier, Role::Tolerance},
    {Role::Digit, Role::Digit, Role::Digit, Role::Multiplier, Role::Tolerance},
    {Role::Digit, Role::Digit, Role::Digit, Role::Multiplier, Role::Tolerance, Role::Tempco},
};

// The bands' reading; the index of the first band that cannot stand where it stands, or -1.
std::ptrdiff_t readBands(std::span<const std::string_view> words, MarkingReading& reading) {
    // There must be 3 to 6 words, or this index leaves the table; readColourBands checks the count
    // first.
    const std::array<Role, 6>& roles = kRoles[words.size() - 3];
    std::uint64_t digits = 0;
    int power = 0;
    // Set before the loop so that three bands keep 20 %; a tolerance band, where there is one,
    // overwrites it.
    reading.tolerancePercent = Decimal::fromInteger(kThreeBandTolerance, -2);
    for (std::size_t i = 0; i < words.size(); ++i) {
        // On a bad band the function returns with `reading` partly filled and its ohms not set, so
        // the caller must drop that reading.
        const Colour* c = findColour(words[i]);
        if (!c || !canStand(*c, roles[i]))
            return static_cast<std::ptrdiff_t>(i);
        switch (roles[i]) {
        case Role::Digit:
            digits = digits * 10 + static_cast<std::uint64_t>(c->digit);
            break;
        case Role::Multiplier:
            power = c->power;
            break;
        case Role::Tolerance:
            reading.tolerancePercent = Decimal::fromInteger(c->tolerance, -2);
            break;
        case Role::Tempco:
            reading.tempcoPpmPerKelvin = c->tempco;
            break;
        }
    }
    // The power is applied once all bands are read: yellow, violet, red give digits 47 and power
    // 2, so 4700.
    reading.ohms = Decimal::fromInteger(digits, power);
    return -1;
}

constexpr bool isSeparator(char c) {
    return c == ' ' || c == '-';
}

// Splits the text into words, checks their number, then lets readBands judge each colour in its
// place. The words are views into `text`, so nothing is copied until a message is built.
MarkingReading readColourBands(std::string_view text) {
    // The words between spaces and hyphens: all counted, the first six kept.
    std::array<std::string_view, 6> kept;
    std::size_t count = 0;
    // Tracks only the words past the sixth, which are not kept; the kept ones are looked up later,
    // and only if the count is wrong.
    bool allColours = true;
    // The header has no step: a separator moves `at` by one, and a word moves it to the word's
    // end.
    for (std::size_t at = 0; at < text.size();) {
        if (isSeparator(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        const std::string_view word = text.substr(at, end - at);
        if (count < kept.size())
            kept[count] = word;
        else
            allColours = allColours && findColour(word);
        ++count;
        at = end;
    }
    // This check must come before the span and the kRoles lookups below, which rely on 3 to 6
    // words. If every word is a colour the message can speak of the number of bands; otherwise the
    // general help is given.
    if (count < 3 || count > 6) {
        // Not a colour code at all, or one with bands missing or too many.
        if (count == 0 || !allColours ||
            !std::all_of(kept.begin(), kept.begin() + std::min(count, kept.size()), findColour))
            return refused(text, kFormsHelp);
        std::string why = std::to_string(count);
        why += count == 1 ? " colour" : " colours";
        why += "; colour bands are 3 to 6";
        return refused(text, why);
    }
    const std::span<const std::string_view> words(kept.data(), count);
    MarkingReading reading;
    const std::ptrdiff_t bad = readBands(words, reading);
    if (bad < 0)
        return reading;

    // Counted from zero for the tables, while the message counts bands from one.
    const auto index = static_cast<std::size_t>(bad);
    const Role role = kRoles[words.size() - 3][index];
    std::string why = "band ";
    why += std::to_string(index + 1);
    why += " of ";
    why += std::to_string(words.size());
    why += ", ";
    why += roleName(role);
    why += ", may be ";
    why += colourList(role);
    why += ", not ";
    why += quoted(words[index]);
    // A code read from the wrong end is a common slip: say what the other end gives.
    std::array<std::string_view, 6> reversedWords;
    // Only the first `count` places are filled, and the span below covers just those.
    std::ranges::reverse_copy(words, reversedWords.begin());
    const std::span<const std::string_view> reversed(reversedWords.data(), count);
    MarkingReading other;
    // The hint is given only when the whole reversed code can be read. For "gold red violet
    // yellow" band 1 fails, as gold is no digit, but the other end gives yellow violet red gold:
    // 4700 with 5 %. readBands has set the tolerance by then, so it can be dereferenced.
    if (readBands(reversed, other) < 0) {
        std::string otherText;
        for (const auto word : reversed)
            otherText.append(otherText.empty() ? "" : " ").append(word);
        why += ". Read from the other end, ";
        why += quoted(otherText);
        why += " is ";
        other.ohms.appendText(why);
        why += " \u2126 ";
        why += toleranceText(*other.tolerancePercent);
        if (other.tempcoPpmPerKelvin) {
            why += ", ";
            why += tempcoText(*other.tempcoPpmPerKelvin);
        }
    }
    return refused(text, why);
}

// Power of ten of the three-character code's letter.
std::optional<int> codeLetterPower(char c) {
    // Expects an upper-case letter. X and S mean the same power, as do B and H; eia96Code writes X
    // and B. R has no entry because it marks the point.
    switch (c) {
    case 'Z':
        return -3;
    case 'Y':
        return -2;
    case 'X':
    case 'S':
        return -1;
    case 'A':
        return 0;
    case 'B':
    case 'H':
        return 1;
    case 'C':
        return 2;
    case 'D':
        return 3;
    case 'E':
        return 4;
    case 'F':
        return 5;
    default:
        return std::nullopt;
    }
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Tries the forms in turn: all digits, digits with one R, then two digits and a letter. The order
// matters for "47R", which would otherwise reach the letter form and be refused.
MarkingReading readPrintedCode(std::string_view text, std::span<const std::string_view> e96) {
    // An upper-case copy lets "4r7" and "01c" be read, while refusals still quote the text as
    // given.
    std::string code(text);
    std::ranges::transform(code, code.begin(), upper);
    MarkingReading reading;
    const auto digitCount = std::ranges::count_if(code, isDigit);
    const auto size = static_cast<std::ptrdiff_t>(code.size());
    if (digitCount == size) {
        // Must come before the length check, which would refuse a lone "0".
        if (size <= 4 && code.find_first_not_of('0') == std::string::npos)
            return reading; // a zero-ohm jumper: no tolerance to state
        if (size != 3 && size != 4)
            return refused(text, kCodeHelp);
        // The last digit is the power of ten: "472" is 47 × 10^2 and "4701" is 470 × 10^1, both
        // 4700.
        reading.ohms =
            Decimal(std::string_view(code).substr(0, code.size() - 1), code.back() - '0');
        return reading;
    }
    // All characters but one are digits and that one is the R, so the parts on either side hold
    // digits only. Either part may be empty, as in "R47" and "47R".
    if ((size == 3 || size == 4) && digitCount == size - 1 && std::ranges::count(code, 'R') == 1) {
        const auto point = code.find('R');
        reading.ohms = fromParts(std::string_view(code).substr(0, point),
                                 std::string_view(code).substr(point + 1), 0);
        return reading;
    }
    if (size == 3 && isDigit(code[0]) && isDigit(code[1]) && !isDigit(code[2])) {
        const auto power = codeLetterPower(code[2]);
        if (!power)
            return refused(text, "after two digits comes a multiplier letter: Z, Y, X, S, A, "
                                 "B, H, C, D, E or F (an R would mark the point)");
        const int number = (code[0] - '0') * 10 + (code[1] - '0');
        // Also guards the index below: "00" would ask for the entry before the first.
        if (number < 1 || number > 96)
            return refused(text, "the two digits before a multiplier letter number the 96 "
                                 "values of the E96 series, from 01 to 96");
        const std::optional<Decimal> value = detail::parseDecadeValue(e96[number - 1]);
        // A bad entry is a fault in the caller's table and not in the marking, so it throws where
        // bad text gets a refusal.
        if (!value || value->digits().size() > 3)
            throw std::invalid_argument("not an E96 value: " + std::string(e96[number - 1]));
        // The series value lies in one decade from 1, and the code means three whole figures,
        // hence the extra 2: "01C" is 1.00 × 10^(2 + 2) = 10000.
        reading.ohms = value->timesPowerOfTen(2 + *power);
        reading.tolerancePercent = Decimal("1", 0);
        return reading;
    }
    return refused(text, kCodeHelp);
}

// One permille is ten hundredths of a percent, so 50 finds gold's 500. Zero must be kept out, as
// it would match pink, whose 0 means no tolerance. Colours finer than one permille, such as grey,
// cannot be returned.
std::optional<std::string_view> toleranceColour(int permille) {
    if (permille > 0)
        for (const Colour& c : kColours)
            if (c.tolerance == permille * 10)
                return c.name;
    return std::nullopt; // 20 % has no band; nor has a tolerance that is not in the code
}

} // namespace

void ColourCode::appendText(std::string& out) const {
    // Six names of at most six letters and the spaces between them: one append.
    char text[6 * 7];
    std::size_t size = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        if (i > 0)
            text[size++] = ' ';
        // The names carry no terminator, so the length is tracked in `size` and passed to the
        // append.
        std::memcpy(text + size, bands_[i].data(), bands_[i].size());
        size += bands_[i].size();
    }
    out.append(text, size);
}

ColourCode colourBands(const Decimal& standard, int figures, int tolerancePermille) {
    return colourBands(standard.digits(), standard.exponent(), figures, tolerancePermille);
}

// Builds the bands for digits × 10^exponent with `figures` digit bands. Returns an empty code when
// the digits do not fit or no multiplier colour exists.
ColourCode colourBands(std::string_view digits, std::int64_t exponent, int figures,
                       int tolerancePermille) {
    if (digits.empty() || figures < 1 || figures > 3 ||
        digits.size() > static_cast<std::size_t>(figures))
        return {};
    // Missing figures become trailing zeros, and the multiplier drops to match: digit 1 with
    // exponent 3 and two figures is brown black red, 10 × 10^2.
    const auto padding = static_cast<std::size_t>(figures) - digits.size();
    const std::int64_t multiplier = exponent - static_cast<std::int64_t>(padding);
    // These are the powers kColours covers; past them the index below would leave the table.
    if (multiplier < -3 || multiplier > 9)
        return {};
    ColourCode bands;
    for (const char d : digits)
        bands.push_back(kColours[kFirstDigit + (d - '0')].name);
    for (std::size_t i = 0; i < padding; ++i)
        bands.push_back(kColours[kFirstDigit].name);
    bands.push_back(kColours[kFirstDigit + multiplier].name);
    // Without a colour the band is left out. Two figures at 200 permille thus give three bands,
    // which readBands takes as 20 %.
    if (const auto tolerance = toleranceColour(tolerancePermille))
        bands.push_back(*tolerance);
    return bands;
}

MarkingReading readMarking(std::string_view text, std::span<const std::string_view> e96) {
    // readPrintedCode indexes the series by the code's number up to 96 without a further check.
    if (e96.size() != 96)
        throw std::invalid_argument("not the E96 series");
    // As a stock line is taken: " 472" and "472 " are 472, the spaces are no separators.
    if (const auto first = text.find_first_not_of(' '); first != std::string_view::npos)
        text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // Colour names hold no digits and printed codes no separators, so either sign leads to the
    // bands. The trim above must come first, or "472 " would count as having a separator. Text of
    // spaces alone ends in readColourBands with no words and is refused there.
    if (std::ranges::none_of(text, isDigit) || std::ranges::any_of(text, isSeparator))
        return text.empty() ? refused(text, kFormsHelp) : readColourBands(text);
    return readPrintedCode(text, e96);
}

// `place` counts from zero. A band count or place outside the code gives an empty list instead of
// an error.
std::vector<std::string_view> bandColours(int bandCount, int place) {
    std::vector<std::string_view> names;
    if (bandCount < 3 || bandCount > 6 || place < 0 || place >= bandCount)
        return names;
    const Role role = kRoles[bandCount - 3][static_cast<std::size_t>(place)];
    for (const Colour& c : kColours)
        if (canStand(c, role))
            names.push_back(c.name);
    return names;
}

namespace {

// The code of `size` characters with size − 1 figures: the figures and the power of ten, or
// below 10^(size − 2) the figures with an R for the point. Empty when the value has more
// figures, or a power beyond 9.
std::string printedCode(const Decimal& ohms, std::size_t size) {
    const std::size_t figures = size - 1;
    const std::string& digits = ohms.digits();
    if (digits.empty() || digits.size() > figures)
        return {};
    // The power left once the digits are padded to full width: 4700 is 47 × 10^2, so size 3 gives
    // "472" and size 4 gives "4701".
    const std::int64_t power = ohms.exponent() - static_cast<std::int64_t>(figures - digits.size());
    if (power > 9)
        return {};
    if (power >= 0)
        return digits + std::string(figures - digits.size(), '0') + static_cast<char>('0' + power);
    // A negative power has no digit to stand for it, so the value is written out and its point
    // becomes the R.
    const std::string text = ohms.text();
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // The zero before the point would use up a figure: 0.47 is "R47".
    if (whole == "0")
        whole.clear();
    // Zeros after the point count as figures too: 0.047 does not fit three characters but is
    // "R047" in four.
    if (whole.size() + fraction.size() > figures)
        return {};
    // Trailing zeros fill the code to its exact size: 4.7 in four characters is "4R70".
    fraction.append(figures - whole.size() - fraction.size(), '0');
    return whole + "R" + fraction;
}

std::string eia96Code(const Decimal& ohms, std::span<const std::string_view> e96) {
    static constexpr std::string_view kLetters = "ZYXABCDEF"; // 10^-3 … 10^5
    if (ohms.isZero() || ohms.digits().size() > 3)
        return {};
    // The value as three figures 100 … 976 times 10^power.
    const std::int64_t power = ohms.magnitude() - 2;
    // Keeps the index into kLetters, power + 3, within 0 to 8.
    if (power < -3 || power > 5)
        return {};
    const Decimal figures = ohms.timesPowerOfTen(-power - 2); // in [1, 10)
    for (std::size_t i = 0; i < e96.size(); ++i)
        if (detail::parseDecadeValue(e96[i]) == figures) {
            // The code numbers the series from 01, one more than the index. For 10000 the power is
            // 2 and the figures are 1, the first value, which gives "01C".
            std::string code(2, '0');
            code[0] = static_cast<char>('0' + (i + 1) / 10);
            code[1] = static_cast<char>('0' + (i + 1) % 10);
            return code + kLetters[static_cast<std::size_t>(power + 3)];
        }
    return {};
}

} // namespace

// Each code is found on its own and may be empty: 4700 has "472" and "4701", but no E96 code
// because 4.70 is not in that series.
SmdCodes smdCodes(const Decimal& ohms, std::span<const std::string_view> e96) {
    return {printedCode(ohms, 3), printedCode(ohms, 4), eia96Code(ohms, e96)};
}

std::string toleranceText(const Decimal& percent) {
    std::string text = "\u00B1";
    percent.appendText(text);
    text += '%';
    return text;
}

std::string tempcoText(int ppmPerKelvin) {
    std::string text = std::to_string(ppmPerKelvin);
    text += " ppm/K";
    return text;
}

} // namespace zel
