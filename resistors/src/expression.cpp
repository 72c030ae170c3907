// SPDX-License-Identifier: MIT
#include "zel/resistors/expression.h"

#include <algorithm>
#include <optional>

#include "quote.h"
#include "zel/resistors/networks.h"
#include "zel/resistors/reading.h"

namespace zel {

namespace {

// a | b = p·r / (p·s + r·q) for a = p/q and b = r/s: without the factor q·s that a·b / (a + b)
// carries twice, so that the numbers grow with the parts, not doubling with each.
Fraction parallel(const Fraction& a, const Fraction& b) {
    const std::int64_t e = std::min(a.exponent, b.exponent);
    const Natural p = a.numerator * Natural::powerOfTen(a.exponent - e);
    const Natural r = b.numerator * Natural::powerOfTen(b.exponent - e);
    return {a.numerator * b.numerator, p * b.denominator + r * a.denominator,
            a.exponent + b.exponent - e};
}

// A recursive descent over the text: a level is members joined by one kind of joint; a member
// is a part or a level in parentheses. The first fault ends the reading.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    ExpressionValue read() {
        ExpressionValue result;
        std::optional<Fraction> value = level();
        if (value && fault_.empty()) {
            skipSpaces();
            if (at_ < text_.size())
                fail("a ')' at position " + position(at_) + " closes no '('");
        }
        if (!fault_.empty())
            return {{}, 0, detail::quoted(text_) + " is not a network: " + fault_};
        result.ohms = std::move(*value);
        result.parts = parts_;
        return result;
    }

private:
    std::optional<Fraction> level() {
        std::optional<Fraction> value = member();
        std::optional<char> joint;
        std::size_t jointAt = 0;
        while (value) {
            skipSpaces();
            if (at_ < text_.size() && text_[at_] != '+' && text_[at_] != '|' && text_[at_] != ')') {
                // "1k(2k)", "(1k)2k": two members side by side.
                fail("a '+' or '|' is missing at position " + position(at_));
                return std::nullopt;
            }
            if (at_ >= text_.size() || text_[at_] == ')')
                break;
            const char c = text_[at_];
            if (joint && *joint != c) {
                fail(std::string("'") + *joint + "' at position " + position(jointAt) +
                     " and '" + c + "' at position " + position(at_) +
                     " are joined without parentheses; write them, as in "
                     "\"1k + (2k2 | 4k7)\"");
                return std::nullopt;
            }
            joint = c;
            jointAt = at_++;
            skipSpaces();
            if (c == '|' && at_ < text_.size() && text_[at_] == '|') {
                fail("'||' at position " + position(jointAt) +
                     ": a single '|' means in parallel, as in \"1k | 2k\"");
                return std::nullopt;
            }
            std::optional<Fraction> next = member();
            if (!next)
                return std::nullopt;
            value = c == '+' ? *value + *next : parallel(*value, *next);
        }
        return value;
    }

    std::optional<Fraction> member() {
        skipSpaces();
        if (at_ < text_.size() && text_[at_] == '(') {
            const std::size_t open = at_++;
            // Each parenthesis is a call deeper: bounded, so that no text can exhaust the stack.
            if (++depth_ > kMaxExpressionParts) {
                fail("it nests more than " + std::to_string(kMaxExpressionParts) +
                     " parentheses deep");
                return std::nullopt;
            }
            std::optional<Fraction> value = level();
            --depth_;
            if (!value)
                return std::nullopt;
            skipSpaces();
            if (at_ >= text_.size() || text_[at_] != ')') {
                fail("the '(' at position " + position(open) + " is not closed");
                return std::nullopt;
            }
            ++at_;
            return value;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && !isJoint(at_))
            ++at_;
        std::string_view part = text_.substr(start, at_ - start);
        while (part.ends_with(' '))
            part.remove_suffix(1);
        if (part.empty()) {
            fail("a part is missing at position " + position(start));
            return std::nullopt;
        }
        if (++parts_ > kMaxExpressionParts) {
            fail("it has more than " + std::to_string(kMaxExpressionParts) + " parts");
            return std::nullopt;
        }
        const ResistanceReading reading = parseResistance(part);
        if (!reading.ok()) {
            fail("at position " + position(start) + ", " + reading.refusal);
            return std::nullopt;
        }
        return Fraction::of(reading.ohms);
    }

    // A joint or a parenthesis ends a part; a '+' after the exponent letter of a number
    // ("1e+3") does not.
    bool isJoint(std::size_t i) const {
        const char c = text_[i];
        if (c == '+' && i >= 2 && (text_[i - 1] == 'e' || text_[i - 1] == 'E') &&
            ((text_[i - 2] >= '0' && text_[i - 2] <= '9') || text_[i - 2] == '.'))
            return false;
        return c == '+' || c == '|' || c == '(' || c == ')';
    }

    void skipSpaces() {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }

    // Positions count characters from 1, not bytes.
    std::string position(std::size_t byte) const {
        std::size_t characters = 1;
        for (std::size_t i = 0; i < byte && i < text_.size(); ++i)
            characters += (static_cast<unsigned char>(text_[i]) & 0xc0) != 0x80;
        return std::to_string(characters);
    }

    void fail(std::string why) {
        if (fault_.empty())
            fault_ = std::move(why);
    }

    std::string_view text_;
    std::size_t at_ = 0, parts_ = 0, depth_ = 0;
    std::string fault_;
};

} // namespace

ExpressionValue evaluateNetwork(std::string_view text) {
    return Reader(text).read();
}

} // namespace zel
