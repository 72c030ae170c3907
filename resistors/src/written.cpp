// SPDX-License-Identifier: MIT
#include "zel/resistors/written.h"

#include <algorithm>

namespace zel::written {
namespace {

// Reads a quantity from left to right: sign, digits, point, exponent, prefix, unit. read moves one
// position through the text and asks prefixAt and unitAt what stands there, by the tables in
// Quantity. Text that breaks the order, or is left over, gives the malformed reading; a refused
// prefix has a form of its own.
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWith(std::string_view text, const Unit& unit) {
    if (!unit.anyCase)
        return text.starts_with(unit.text);
    return text.size() >= unit.text.size() &&
           std::ranges::equal(text.substr(0, unit.text.size()), unit.text, {}, lower);
}

bool oneOf(std::string_view marks, char c) {
    // peek gives '\0' at the end of the text, which must not count as a mark.
    return c != '\0' && marks.find(c) != std::string_view::npos;
}

} // namespace

const Unit* unitAt(const Quantity& q, std::string_view text) {
    // The first match wins, so a unit that begins with another's text must stand before it in the
    // table.
    for (const Unit& unit : q.units)
        if (startsWith(text, unit))
            return &unit;
    return nullptr;
}

const Prefix* prefixAt(const Quantity& q, std::string_view text) {
    for (const Prefix& prefix : q.prefixes) {
        if (!text.starts_with(prefix.text))
            continue;
        if (prefix.use != Prefix::Use::BeforeUnit)
            return &prefix;
        // Such a prefix counts only with a unit behind it, one space allowed between; otherwise
        // later entries get their turn.
        std::string_view after = text.substr(prefix.text.size());
        if (after.starts_with(' '))
            after.remove_prefix(1);
        if (unitAt(q, after))
            return &prefix;
    }
    return nullptr;
}

Decimal Reading::magnitude() const {
    return fromParts(whole, fraction, exponent.value_or(0) + power);
}

Reading read(std::string_view text, const Quantity& q, const Style& style) {
    const Reading malformed;
    Reading r;
    std::size_t at = 0;
    const auto peek = [&](std::size_t ahead = 0) {
        return at + ahead < text.size() ? text[at + ahead] : '\0';
    };
    const auto digits = [&] {
        const std::size_t start = at;
        while (isDigit(peek()))
            ++at;
        return text.substr(start, at - start);
    };
    const auto rest = [&](std::size_t skip = 0) {
        // The clamp keeps substr from throwing when skip runs past the end.
        return text.substr(std::min(at + skip, text.size()));
    };

    if (oneOf(style.signs, peek())) {
        r.negative = peek() == '-';
        ++at;
    }
    r.whole = digits();
    const bool point = oneOf(style.points, peek());
    if (point) {
        ++at;
        r.fraction = digits();
        // Digits must follow a point, but need not precede it: ".5" is read, "5." is not.
        if (r.fraction.empty())
            return malformed;
    }
    const bool number = !r.whole.empty() || point;
    if (number && (peek() == 'e' || peek() == 'E')) {
        ++at;
        const bool negative = peek() == '-';
        if (negative || peek() == '+')
            ++at;
        const std::string_view e = digits();
        if (e.empty())
            return malformed;
        std::int64_t exponent = 0;
        for (const char c : e)
            exponent = std::min(exponent * 10 + (c - '0'), kExponentCap);
        r.exponent = negative ? -exponent : exponent;
    }

    const bool spaced = number && peek() == ' ' && (prefixAt(q, rest(1)) || unitAt(q, rest(1)));
    if (spaced)
        ++at;
    if (const Prefix* prefix = prefixAt(q, rest())) {
        r.prefix = prefix;
        if (prefix->use == Prefix::Use::Refused) {
            // The prefix is kept for the caller, and the text after it is not looked at.
            r.form = Reading::Form::RefusedPrefix;
            return r;
        }
        at += prefix->text.size();
        r.power = prefix->power;
        // The prefix may stand where the point would: "4k7" gives whole 4, fraction 7 and the
        // prefix's power, if the quantity allows it.
        const bool letterForPoint = q.letterForPoint && prefix->use == Prefix::Use::Always &&
                                    !point && !r.exponent && !spaced && isDigit(peek());
        if (letterForPoint)
            r.fraction = digits();
        if (!number && !letterForPoint)
            return malformed;
    } else if (!number) {
        return malformed;
    }

    if (peek() == ' ' && unitAt(q, rest(1)))
        ++at;
    if (const Unit* unit = unitAt(q, rest())) {
        at += unit->text.size();
        // The unit's power adds to the prefix's.
        r.power += unit->power;
        r.unit = unit;
    }
    if (at != text.size())
        return malformed;
    r.form = Reading::Form::Read;
    return r;
}

} // namespace zel::written
