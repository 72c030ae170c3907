// SPDX-License-Identifier: MIT
#include "zel/resistors/inventory.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "quote.h"
#include "zel/resistors/reading.h"

namespace zel {
namespace {

// Reads a parts list, either plain lines of a value and perhaps a count, or a table with a header
// and tabs, semicolons or commas between its fields. `readInventory` takes the form from the first
// line that is neither blank nor a '#' comment, then hands over to `readLines` or `readTable`.
// Both carry one `Inventory` through and number lines from 1 over the whole text, so that a
// refusal names the right line. A refusal is all or nothing: it goes through `refusedAt`, which
// drops the rows read so far.
constexpr std::string_view kBlanks = " \t\r";

// The result is a view into `text`, so it must not outlive it.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Folds the case of ASCII letters only; other bytes must match exactly.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
               return lower(x) == lower(y);
           });
}

// A count as a drawer or a parts list writes it: a whole number, perhaps with a zero fraction.
struct CountReading {
    // Neither field is set for an empty cell: no count was given, which is not an error.
    std::optional<std::uint64_t> count;
    std::string refusal;
};

CountReading readCount(std::string_view text) {
    text = trimmed(text);
    if (text.empty())
        return {};
    if (text.front() == '-')
        return {std::nullopt, "the count " + detail::quoted(text) + " is negative"};
    if (text.front() == '+')
        text.remove_prefix(1);
    // A comma counts as a decimal point too: "12,00" and "12." are 12, while "12.5" and ".0" are
    // refused.
    const auto point = text.find_first_of(".,");
    std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto digitsOnly = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const bool zeroFraction =
        std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction))
        return {std::nullopt, "the count " + detail::quoted(text) + " is not a whole number"};
    if (!zeroFraction)
        return {std::nullopt, "the count " + detail::quoted(text) + " is not a whole number"};
    // Drops leading zeros but keeps the last digit: "007" becomes "7" and "000" becomes "0".
    whole = whole.substr(std::min(whole.find_first_not_of('0'), whole.size() - 1));
    std::uint64_t n = 0;
    for (const char c : whole) {
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit, so that a long row of digits is refused before `n` can grow
        // far past the limit.
        if (n > kMaxCount)
            return {std::nullopt, "the count " + detail::quoted(text) + " is more than " +
                                      std::to_string(kMaxCount) + ", more than a drawer holds"};
    }
    return {n, {}};
}

// A value cell: a resistance, perhaps with its tolerance after a space ("4k7 1%").
struct ValueCell {
    // Empty when the cell holds no resistance; `readTable` then skips the row.
    std::optional<Decimal> ohms;
    std::optional<Decimal> tolerance;
};

ValueCell readValue(std::string_view text) {
    text = trimmed(text);
    // The whole cell goes first, because a resistance may itself hold a space, as in "4.7 k".
    if (const ResistanceReading r = parseResistance(text); r.ok())
        return {r.ohms, std::nullopt};
    // What follows the last blank is the tolerance, and only when the cell ends in '%'.
    const auto space = text.find_last_of(" \t");
    if (space == std::string_view::npos || !text.ends_with('%'))
        return {};
    const ResistanceReading r = parseResistance(trimmed(text.substr(0, space)));
    const PercentReading t = parseTolerance(text.substr(space + 1));
    if (!r.ok() || !t.ok())
        return {};
    return {r.ohms, t.percent};
}

// One record of a table: its fields unquoted, and the text after it.
struct Record {
    std::vector<std::string> fields;
    // Line breaks inside quotes count, so that the numbers of later rows stay right.
    std::size_t lines = 1;     // how many lines it spans
    bool unterminated = false; // a quote that does not end
};

// Takes one record off the front of `text`, which is moved past it. Separators and line breaks
// inside quotes are part of the field.
Record splitRecord(std::string_view& text, char separator) {
    Record record;
    std::string field;
    std::size_t i = 0;
    bool quoted = false, wasQuoted = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one; the second is stepped over so that it
            // does not close the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                record.lines += c == '\n';
                field += c;
            }
        } else if (c == '"' && trimmed(field).empty() && !wasQuoted) {
            // A quote opens a field only when nothing but blanks stands before it, and those
            // blanks are dropped. Elsewhere it is an ordinary character, as in 5".
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == separator) {
            record.fields.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
        } else if (c == '\n') {
            break;
        } else if (!(wasQuoted && (c == ' ' || c == '\t' || c == '\r'))) {
            // Blanks after a closing quote are dropped, among them the '\r' of a Windows line end.
            field += c;
        }
    }
    record.unterminated = quoted;
    // The last field has no separator after it. It is added even when empty, so a record has at
    // least one field.
    record.fields.push_back(std::move(field));
    text = i < text.size() ? text.substr(i + 1) : std::string_view{};
    return record;
}

// The first of `names` among the header's fields; npos when none.
std::size_t columnOf(const std::vector<std::string>& header,
                     std::span<const std::string_view> names) {
    // The order of `names` decides, not that of the columns: an earlier name wins even when its
    // column stands further right.
    for (const std::string_view name : names)
        for (std::size_t i = 0; i < header.size(); ++i)
            if (sameName(trimmed(header[i]), name))
                return i;
    return std::string_view::npos;
}

// Three names read "a, b or c".
std::string listed(std::span<const std::string_view> names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text.append(i == 0 ? "" : i + 1 == names.size() ? " or " : ", ").append(names[i]);
    return text;
}

Inventory refusedAt(Inventory inventory, std::size_t line, std::string_view text,
                    std::string refusal) {
    inventory.badLine = line;
    inventory.badText = std::string(trimmed(text));
    inventory.refusal = std::move(refusal);
    inventory.rows.clear();
    return inventory;
}

// A plain line: VALUE or VALUE COUNT. The whole line is tried first, so that "4.7 k" stays a
// resistance; then the last word as its count, when it looks like a number.
std::optional<std::string> readPlainLine(std::string_view line, InventoryRow& row) {
    // Returns the refusal, so an empty result means success; `row` is changed only then.
    const ResistanceReading whole = parseResistance(line);
    if (whole.ok()) {
        row.value = whole.ohms;
        return std::nullopt;
    }
    const auto space = line.find_last_of(" \t");
    if (space != std::string_view::npos) {
        const std::string_view last = line.substr(space + 1);
        const ResistanceReading head = parseResistance(trimmed(line.substr(0, space)));
        // `isdigit` is undefined for negative values, which a plain `char` may hold for bytes
        // beyond ASCII; hence the cast.
        const bool number = !last.empty() && (std::isdigit(static_cast<unsigned char>(last[0])) ||
                                              last[0] == '-' || last[0] == '+' || last[0] == '.');
        if (head.ok() && number) {
            CountReading count = readCount(last);
            // Once the head is a resistance and the last word looks like a number, the fault is
            // the count's: "10k -3" is refused for a negative count, not as an unreadable value.
            if (!count.refusal.empty())
                return count.refusal;
            row.value = head.ohms;
            row.count = count.count;
            return std::nullopt;
        }
    }
    return whole.refusal;
}

Inventory readLines(std::string_view text, Inventory inventory) {
    std::size_t number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so that numbers match the text.
        ++number;
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#')
            continue;
        InventoryRow row;
        row.line = number;
        // One unreadable line refuses the whole list, whereas a table skips rows whose value is no
        // resistance.
        if (std::optional<std::string> refusal = readPlainLine(line, row))
            return refusedAt(std::move(inventory), number, line, std::move(*refusal));
        inventory.rows.push_back(std::move(row));
    }
    return inventory;
}

// `text` starts after the header and `headerLine` is the number of that first line. The caller has
// made sure that a value column exists; the other columns may be missing.
Inventory readTable(std::string_view text, std::size_t headerLine, char separator,
                    const std::vector<std::string>& header, Inventory inventory) {
    inventory.form = separator == '\t' ? InventoryForm::Tsv : InventoryForm::Csv;
    const std::size_t value = columnOf(header, kValueColumns);
    const std::size_t count = columnOf(header, kCountColumns);
    const std::size_t tolerance = columnOf(header, kToleranceColumns);
    const std::size_t references = columnOf(header, kReferenceColumns);
    std::size_t line = headerLine;
    while (!text.empty()) {
        const std::string_view rest = text;
        Record record = splitRecord(text, separator);
        const std::size_t at = line;
        line += record.lines;
        // The open quote has swallowed the rest of the text, so only the record's first line is
        // shown.
        if (record.unterminated)
            return refusedAt(std::move(inventory), at, rest.substr(0, rest.find('\n')),
                             "a quoted field does not end");
        // Empty rows are passed over without counting as skipped.
        if (std::all_of(record.fields.begin(), record.fields.end(),
                        [](const std::string& f) { return trimmed(f).empty(); }))
            continue;
        // A row shorter than the header gives an empty cell. The views point into `record` and
        // last only for this turn of the loop.
        const auto cell = [&record](std::size_t column) -> std::string_view {
            return column < record.fields.size() ? std::string_view(record.fields[column])
                                                 : std::string_view{};
        };
        const ValueCell ohms = readValue(cell(value));
        if (!ohms.ohms) {
            // `skipped` counts all such rows, but only the first few line numbers are kept.
            if (inventory.firstSkipped.size() < kSkippedShown)
                inventory.firstSkipped.push_back(at);
            ++inventory.skipped;
            continue;
        }
        InventoryRow row;
        row.value = *ohms.ohms;
        row.tolerance = ohms.tolerance;
        row.line = at;
        if (count != std::string_view::npos) {
            CountReading n = readCount(cell(count));
            if (!n.refusal.empty())
                return refusedAt(std::move(inventory), at, cell(count), std::move(n.refusal));
            row.count = n.count;
        }
        // A filled tolerance cell overrides a tolerance written beside the value; a blank one
        // leaves that in place.
        if (tolerance != std::string_view::npos && !trimmed(cell(tolerance)).empty()) {
            const PercentReading t = parseTolerance(trimmed(cell(tolerance)));
            if (!t.ok())
                return refusedAt(std::move(inventory), at, cell(tolerance), t.refusal);
            row.tolerance = t.percent;
        }
        if (references != std::string_view::npos)
            row.references = std::string(trimmed(cell(references)));
        inventory.rows.push_back(std::move(row));
    }
    return inventory;
}

} // namespace

Inventory readInventory(std::string_view text) {
    Inventory inventory;
    if (const auto zero = text.find('\0'); zero != std::string_view::npos) {
        // The line breaks before the zero byte, plus one, give its line.
        const std::size_t line =
            static_cast<std::size_t>(std::count(text.begin(), text.begin() + zero, '\n')) + 1;
        return refusedAt(std::move(inventory), line, {},
                         "holds a zero byte: it is no text, not a list of parts");
    }
    // The first line that says something tells the form.
    std::string_view rest = text;
    std::size_t number = 0;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        const std::string_view after =
            end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        ++number;
        if (line.empty() || line.front() == '#') {
            rest = after;
            continue;
        }
        InventoryRow row;
        // `row` is only a probe here. `readLines` starts again from the whole `text`, so its
        // numbering includes the lines passed over.
        if (!readPlainLine(line, row))
            return readLines(text, std::move(inventory));
        for (const char separator : {'\t', ';', ','}) {
            // Split from `rest` and not from `line`, since a quoted header field may run over
            // several lines. A separator is accepted only when it yields two or more fields and a
            // known value column.
            std::string_view headerText = rest;
            const Record header = splitRecord(headerText, separator);
            if (header.fields.size() > 1 && !header.unterminated &&
                columnOf(header.fields, kValueColumns) != std::string_view::npos)
                return readTable(headerText, number + header.lines, separator, header.fields,
                                 std::move(inventory));
        }
        // Separators without a value column suggest a table, so the refusal speaks of the header
        // and not of a bad resistance.
        if (line.find_first_of("\t;,") != std::string_view::npos) {
            inventory.form =
                line.find('\t') != std::string_view::npos ? InventoryForm::Tsv : InventoryForm::Csv;
            return refusedAt(std::move(inventory), number, line,
                             "the header names no value column: one of " + listed(kValueColumns) +
                                 " is needed");
        }
        // Reached when the line is neither a value nor a table header: `readLines` refuses it with
        // the reason from `readPlainLine`.
        return readLines(text, std::move(inventory));
    }
    // Empty text, or only blanks and comments, gives no rows and no refusal.
    return inventory;
}

} // namespace zel
