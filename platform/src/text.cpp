// SPDX-License-Identifier: MIT
#include "text.h"

namespace zel::platform {
namespace {

// 0x80 to 0x9F; the five unassigned bytes stand for the C1 controls of the same value.
constexpr char16_t kHighRow[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Searches the table from value to index: U+20AC sits at index 0 and gives 0x80. A C1 control
// whose byte stands for something else, such as U+0085, is not in the table and becomes '?'.
char toByte(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (unsigned i = 0; i < 32; ++i)
        if (kHighRow[i] == code)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QString fromWindows1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char b : bytes) {
        // Plain char may be signed; bytes from 0x80 up would then be negative and miss the table's
        // range.
        const auto c = static_cast<unsigned char>(b);
        text.append(QChar(c >= 0x80 && c < 0xA0 ? kHighRow[c - 0x80] : char16_t{c}));
    }
    return text;
}

std::string toWindows1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The pair's second half is skipped while c keeps the first, so the pair adds a single
        // '?'. A lone surrogate adds one too.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character, and none of Windows-1252
        bytes += c.isSurrogate() ? '?' : toByte(c.unicode());
    }
    return bytes;
}

} // namespace zel::platform
