// SPDX-License-Identifier: MIT
#include "zel/answers/escape.h"

#include "zel/answers/utf8.h"
#include "zel/resistors/excerpt.h"

namespace zel::answers {
namespace {

// Rewrites text so that it can be shown inside a one-line message. All the public functions come
// down to appendEscaped, which walks the text one UTF-8 character at a time and hands what must
// not be shown raw to appendEscape. quoted and excerpted first shorten the text through excerptOf
// and add its note, while safeRefusal redoes the quotation inside a message that already holds
// one.
constexpr char kHex[] = "0123456789abcdef";

void appendEscape(std::string& out, char32_t c, bool stray) {
    switch (c) {
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case 0x1B:
        out += "\\e";
        return;
    default:
        break;
    }
    if (c < 0x80 || stray) {
        out += "\\x";
        out += kHex[(c >> 4) & 0xF];
        out += kHex[c & 0xF];
        return;
    }
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(c >> shift) & 0xF];
}

void appendEscaped(std::string& out, std::string_view text, char quote) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = decodeUtf8(text.substr(i));
        // A length of 0 means no character could be decoded. Stepping a single byte keeps the loop
        // moving and lets the next valid character be found.
        if (c.length == 0) {
            appendEscape(out, static_cast<unsigned char>(text[i]), true);
            ++i;
            continue;
        }
        // A backslash in the text is doubled, so it cannot be taken for one of the escapes. A
        // quote of '\0' means that no quote character needs escaping.
        if (isDisruptive(c.code))
            appendEscape(out, c.code, false);
        else if (c.code == '\\' || (quote && c.code == static_cast<unsigned char>(quote)))
            out.append(1, '\\').append(1, static_cast<char>(c.code));
        else
            out.append(text.substr(i, c.length));
        i += c.length;
    }
}

} // namespace

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text, '\0');
    return out;
}

std::string quoted(std::string_view text, char quote) {
    const Excerpt excerpt = excerptOf(text);
    std::string out(1, quote);
    appendEscaped(out, excerpt.shown, quote);
    out += quote;
    out += excerpt.note();
    return out;
}

std::string excerpted(std::string_view text) {
    const Excerpt excerpt = excerptOf(text);
    std::string out;
    appendEscaped(out, excerpt.shown, '\0');
    out += excerpt.note();
    return out;
}

std::string safeRefusal(std::string_view text, std::string_view refusal) {
    // The library quotes the text's start as it is, and counts the rest.
    const Excerpt excerpt = excerptOf(text);
    const std::string note = excerpt.note();
    // The two extra characters are the quotation marks: for "abc" with an empty note this is 5,
    // and the rest of the message starts there.
    const std::size_t quoteSize = excerpt.shown.size() + 2 + note.size();
    // The size test must come first, as the index and substr calls after it rely on the message
    // being long enough.
    const bool quotesText = refusal.size() >= quoteSize && refusal.front() == '"' &&
                            refusal.substr(1, excerpt.shown.size()) == excerpt.shown &&
                            refusal[excerpt.shown.size() + 1] == '"' &&
                            refusal.substr(excerpt.shown.size() + 2, note.size()) == note;
    if (!quotesText)
        return escaped(refusal);
    // The quotation is rebuilt from the text, so that quotes within it are escaped, which escaped
    // alone would not do.
    std::string safe = quoted(text);
    safe += escaped(refusal.substr(quoteSize));
    return safe;
}

Refusal refusalOf(Input input, std::string_view text, std::string_view refusal) {
    return {input, RefusalKind::Usage, safeRefusal(text, refusal)};
}

} // namespace zel::answers
