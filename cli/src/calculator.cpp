// SPDX-License-Identifier: MIT
#include "zel/cli/calculator.h"

#include <charconv>

#include "zel/cli/escape.h"
#include "zel/cli/utf8.h"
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
                const std::size_t n = fieldText(texts[i], bytes_[i].data(), bytes_[i].size());
                views_[i] = {bytes_[i].data(), n};
            }
        }
    }
    const std::array<std::string_view, 4>& views() const { return views_; }

private:
    static bool isAscii(std::string_view text) {
        for (const char c : text)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }
    std::array<std::array<char, kFieldChars>, 4> bytes_;
    std::array<std::string_view, 4> views_;
};

void putColumns(const ShownColumns& shown, Output& out) {
    for (std::size_t i = 0; i < 4; ++i) {
        out.put(shown.texts[i]);
        out.put('\t');
        out.put(shown.units[i]);
        out.put(i == 3 ? '\n' : '\t');
    }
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
        if (label.size() == 2 && label.starts_with('K'))
            kilo = "k" + std::string(label.substr(1)) + " may stand for " + std::string(label);
        micro = micro || label.find("µ") != std::string_view::npos;
    }
    // Only where a kilo or a micro unit exists is its stand-in worth a word.
    if (!kilo.empty())
        return text + " (" + kilo + (micro ? ", an ASCII 'u' for 'µ')" : ")");
    return micro ? text + " (an ASCII 'u' may stand for 'µ')" : text;
}

std::string unreadNote(Quantity q, std::string_view text) {
    char field[kFieldChars];
    const std::size_t fieldSize = fieldText(text, field, sizeof field);
    // The number is ASCII, so it takes as many bytes of the text as characters of the field.
    const std::size_t read = numberLength({field, fieldSize});
    const std::string_view rest = text.substr(read);
    if (rest.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos)
        return {};
    std::string name(scaleOf(q).name);
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    std::string note = "--" + name + " " + quoted(text) + ": the field ";
    if (read == 0)
        return note + "reads no number, so it counts as empty";
    const std::string_view number = text.substr(0, read);
    note += "reads " + std::string(number.substr(number.find_first_not_of(" \t\n\v\f\r")));
    if (read == kFieldChars)
        note += " (it holds " + std::to_string(kFieldChars) + " characters)";
    note += " and leaves " + quoted(rest);
    if (q == Quantity::Resistance)
        note += "; --nearest reads resistor notation such as 4k7 and 470R";
    return note;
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
    if (line.empty() || line.front() == '#') {
        out.put(line);
        out.put('\n');
        return true;
    }
    std::array<std::string_view, 8> columns;
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        if (count < columns.size())
            columns[count] = line.substr(start, tab - start);
        ++count;
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }

    auto fault = [&](auto&&... parts) {
        out.put(line);
        out.put('\t');
        (out.put(parts), ...);
        out.put('\n');
        return false;
    };
    if (count != columns.size()) {
        char found[24];
        const auto end = std::to_chars(found, found + sizeof found, count).ptr;
        return fault("expected 8 tab-separated columns, found "sv,
                     std::string_view(found, static_cast<std::size_t>(end - found)));
    }
    if (!isValidUtf8(line))
        return fault("the line is not valid UTF-8"sv);

    std::array<std::string_view, 4> texts;
    Selections units;
    for (Quantity q : kQuantities) {
        const int i = indexOf(q);
        texts[i] = columns[2 * i];
        units[i] = unitFromLabel(q, columns[2 * i + 1], true);
        if (units[i] < 0)
            return fault("unknown "sv, scaleOf(q).name, " unit "sv, quoted(columns[2 * i + 1]),
                         "; accepted: "sv, acceptedLabels(q));
    }

    calculate(FieldTexts(texts).views(), units, scratch);
    if (!scratch.solved)
        return fault(kRefusalText);
    putColumns(shownColumns(scratch, texts), out);
    return true;
}

} // namespace zel::cli
