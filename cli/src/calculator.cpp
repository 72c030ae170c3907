// SPDX-License-Identifier: MIT
#include "zel/cli/calculator.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "zel/answers/escape.h"
#include "zel/answers/utf8.h"
#include "zel/cli/lines.h"
#include "zel/engine/reading.h"

namespace zel::cli {
namespace {

using namespace std::string_view_literals;

// What the dialog would hold in its four fields, read as it reads them: the first 18
// characters, each beyond ASCII as one '?'. Pure ASCII, the common case, is used as it is.
class FieldTexts {
public:
    explicit FieldTexts(const std::array<std::string_view, 4>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string_view head = texts[i].substr(0, kFieldChars);
            if (isAscii(head)) {
                views_[i] = head;
            } else {
                const std::size_t n =
                    answers::fieldText(texts[i], bytes_[i].data(), bytes_[i].size());
                views_[i] = {bytes_[i].data(), n};
            }
        }
    }
    const std::array<std::string_view, 4>& views() const { return views_; }

private:
    static bool isAscii(std::string_view text) {
        unsigned seen = 0;
        for (const char c : text)
            seen |= static_cast<unsigned char>(c);
        return seen < 0x80;
    }
    std::array<std::array<char, kFieldChars>, 4> bytes_;
    std::array<std::string_view, 4> views_;
};

// A line's columns, cut at its tabs in one pass that also finds whether the line is all ASCII,
// and so valid UTF-8 with nothing to stand in for in the fields: table rows nearly always are.
struct Columns {
    const char* begin;
    std::array<const char*, 8> ends; // where each column ends: at its tab, or the line's end
    std::size_t count = 0;           // how many columns, also beyond 8
    std::size_t ascii = 0;           // how many bytes at the start are ASCII, at least
    bool allAscii = false;

    std::string_view operator[](std::size_t i) const {
        const char* const start = i ? ends[i - 1] + 1 : begin;
        return {start, static_cast<std::size_t>(ends[i] - start)};
    }
};

Columns splitColumns(std::string_view line) {
    Columns c;
    const char* const end = line.data() + line.size();
    c.begin = line.data();
    std::size_t tabs = 0;
    auto cut = [&](const char* tab) {
        if (tabs < c.ends.size())
            c.ends[tabs] = tab;
        ++tabs;
    };
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    std::uint64_t seen = 0; // every byte OR-ed together: a high bit means not ASCII
    const char* p = line.data();
    // Eight bytes at a time: the tabs among them marked exactly, by a high bit in their byte.
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if ((seen & (kOnes * 0x80)) == 0)
            c.ascii = static_cast<std::size_t>(p - line.data());
        seen |= word;
        const std::uint64_t x = word ^ (kOnes * '\t');
        // In the order of the bytes: from the low bits up when the first byte is the low one.
        for (std::uint64_t marks = ~(((x & kLow7) + kLow7) | x | kLow7); marks;) {
            const int bit = std::endian::native == std::endian::little
                                ? std::countr_zero(marks)
                                : 63 - std::countl_zero(marks);
            marks ^= std::uint64_t{1} << bit;
            cut(p + (std::endian::native == std::endian::little ? bit : 63 - bit) / 8);
        }
    }
    for (; p != end; ++p) {
        seen |= static_cast<unsigned char>(*p);
        if (*p == '\t')
            cut(p);
    }
    cut(end);
    c.count = tabs;
    c.allAscii = (seen & (kOnes * 0x80)) == 0;
    return c;
}

// The units' labels padded to eight bytes, so that each is written with one fixed-size copy.
struct PaddedLabel {
    char bytes[8];
    std::size_t size;
};
using PaddedLabels = std::array<std::array<PaddedLabel, 7>, 4>;

const PaddedLabels& paddedLabels() {
    static const PaddedLabels labels = [] {
        PaddedLabels padded{};
        for (Quantity q : kQuantities) {
            const auto units = scaleOf(q).units;
            for (std::size_t i = 0; i < units.size(); ++i) {
                const std::string_view label = units[i].utf8Label.substr(0, 8);
                std::memcpy(padded[indexOf(q)][i].bytes, label.data(), label.size());
                padded[indexOf(q)][i].size = label.size();
            }
        }
        return padded;
    }();
    return labels;
}

void putColumns(const ShownColumns& shown, Output& out) {
    for (std::size_t i = 0; i < 4; ++i) {
        out.put(shown.texts[i]);
        out.put('\t');
        out.put(shown.units[i]);
        out.put(i == 3 ? '\n' : '\t');
    }
}

// The eight columns shown after a row's Calculate, in one go into the output's buffer: per
// quantity the text as typed (a view into `line`) or the result's, and the unit's label. A
// typed text of up to 16 bytes is moved as 16, when the line goes on that far.
void putRow(const Calculation& calc, const std::array<std::string_view, 4>& typed,
            std::string_view line, Output& out) {
    std::size_t size = 16 + 40; // the last 16-byte move, and per quantity a label and two tabs
    for (const std::string_view t : typed)
        size += t.size();
    for (const ShownResult& r : calc.results)
        size += r.text.view().size();
    char* p = out.room(size);
    if (!p) {
        putColumns(shownColumns(calc, typed), out);
        return;
    }
    const PaddedLabels& labels = paddedLabels();
    const char* const lineEnd = line.data() + line.size();
    const Quantity first = calc.results[0].quantity, second = calc.results[1].quantity;
    for (Quantity q : kQuantities) {
        const std::size_t i = static_cast<std::size_t>(indexOf(q));
        if (q == first || q == second) {
            const std::string_view t = calc.results[q == first ? 0 : 1].text.view();
            std::memcpy(p, t.data(), t.size());
            p += t.size();
        } else {
            const std::string_view t = typed[i];
            if (t.size() <= 16 && lineEnd - t.data() >= 16)
                std::memcpy(p, t.data(), 16); // one fixed move, no call
            else
                std::memcpy(p, t.data(), t.size());
            p += t.size();
        }
        *p++ = '\t';
        const PaddedLabel& label = labels[i][static_cast<std::size_t>(calc.units[i])];
        std::memcpy(p, label.bytes, sizeof label.bytes);
        p += label.size;
        *p++ = i == 3 ? '\n' : '\t';
    }
    out.commit(p);
}

} // namespace

std::string acceptedLabels(Quantity q) {
    std::string text;
    std::string kilo;
    bool micro = false;
    for (const auto& unit : scaleOf(q).units) {
        const std::string_view label = unit.utf8Label;
        text += text.empty() ? "" : ", ";
        text += label;
        // Appended: GCC 12 at -O3 takes "k" + std::string(...) for an overlapping copy.
        if (label.size() == 2 && label.starts_with('K'))
            kilo.append("k").append(label.substr(1)).append(" may stand for ").append(label);
        micro = micro || label.find("µ") != std::string_view::npos;
    }
    // Only where a kilo or a micro unit exists is its stand-in worth a word.
    if (!kilo.empty())
        return text + " (" + kilo + (micro ? ", an ASCII 'u' for 'µ')" : ")");
    return micro ? text + " (an ASCII 'u' may stand for 'µ')" : text;
}

std::string optionName(Quantity q) {
    std::string name(scaleOf(q).name);
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

int unitFromLabel(Quantity q, std::string_view label, bool emptyIsDefault) {
    if (label.empty() && emptyIsDefault)
        return scaleOf(q).defaultIndex;
    return findUnit(q, label);
}

bool putCalculation(const std::array<std::string_view, 4>& texts, const Selections& units,
                    Output& out) {
    const Calculation calc = calculate(FieldTexts(texts).views(), units);
    if (!calc.solved)
        return false;
    const ShownColumns shown = shownColumns(calc, texts);
    for (Quantity q : kQuantities) {
        const int i = indexOf(q);
        out.put(scaleOf(q).name);
        out.put('\t');
        out.put(shown.texts[i]);
        out.put('\t');
        out.put(shown.units[i]);
        out.put('\n');
    }
    return true;
}

bool putBatchLine(std::string_view line, Output& out, Calculation& scratch) {
    if (copiedAsComment(line, out))
        return true;
    const Columns columns = splitColumns(line);

    auto fault = [&](auto&&... parts) {
        out.put(line);
        out.put('\t');
        (out.put(parts), ...);
        out.put('\n');
        return false;
    };
    if (columns.count != 8) {
        char found[24];
        const auto end = std::to_chars(found, found + sizeof found, columns.count).ptr;
        return fault("expected 8 tab-separated columns, found "sv,
                     std::string_view(found, static_cast<std::size_t>(end - found)));
    }
    if (!columns.allAscii && !answers::isValidUtf8(line.substr(columns.ascii)))
        return fault("the line is not valid UTF-8"sv);

    std::array<std::string_view, 4> texts;
    Selections units;
    for (Quantity q : kQuantities) {
        const std::size_t i = static_cast<std::size_t>(indexOf(q));
        texts[i] = columns[2 * i];
        const std::string_view label = columns[2 * i + 1];
        units[i] = unitFromLabel(q, label, true);
        if (units[i] < 0)
            return fault("unknown "sv, scaleOf(q).name, " unit "sv, answers::quoted(label),
                         "; accepted: "sv, acceptedLabels(q));
    }

    // The reading takes only ASCII: ASCII texts go to it as they are.
    if (columns.allAscii)
        calculate(texts, units, scratch);
    else
        calculate(FieldTexts(texts).views(), units, scratch);
    if (!scratch.solved)
        return fault(kRefusalText);
    putRow(scratch, texts, line, out);
    return true;
}

} // namespace zel::cli
