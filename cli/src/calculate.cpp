// SPDX-License-Identifier: MIT
// The calculator's mode: two of the four quantities from the options, all four out.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "zel/cli/calculator.h"
#include "zel/cli/entries.h"
#include "zel/cli/modes.h"
#include "zel/cli/output.h"
#include "zel/engine/reading.h"

namespace zel::cli {
namespace {

constexpr std::string_view kSpace = " \t\n\v\f\r";

// A plain number for --resistance is read in the list's default unit, kilohms, as the window
// reads it; scripts rely on that, but a newcomer expects ohms: one note on standard error says
// so, with the spellings for ohms where they read. `text` is at most the field's characters.
std::string defaultUnitNote(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
    text = text.substr(0, text.find_last_not_of(kSpace) + 1);
    const UnitScale& scale = scaleOf(Quantity::Resistance);
    const Unit& unit = scale.units[scale.defaultIndex];
    const std::string number(text);
    std::string note = "zelcalc-cli: " + number + " is read in " + std::string(unit.utf8Label) +
                       ", " + number + " k\u2126";
    const std::string ohms = number + "R", word = number + "ohm";
    if (singleEntry(Quantity::Resistance, ohms, std::nullopt).ok() &&
        singleEntry(Quantity::Resistance, word, std::nullopt).ok())
        note += "; write " + ohms + " or " + word + " for ohms";
    return note;
}

} // namespace

int runCalculate(const Request& request) {
    std::array<std::string, 4> entries;
    Selections units{};
    std::string note;
    for (Quantity q : kQuantities) {
        const int i = indexOf(q);
        SingleEntry entry =
            singleEntry(q, request.texts[i],
                        request.unitsGiven[i] ? std::optional(request.units[i]) : std::nullopt);
        if (!entry.ok())
            return usageError(entry.refusal);
        // Only a known entry: one that the field reads as a number other than zero.
        const double read = readField(request.texts[i]);
        const bool plainInDefault = q == Quantity::Resistance && !request.unitsGiven[i] &&
                                    entry.text == request.texts[i] && read != 0 && read == read;
        if (plainInDefault)
            note = defaultUnitNote(request.texts[i]);
        entries[i] = std::move(entry.text);
        units[i] = entry.unit;
    }
    FileOutput out(STDOUT_FILENO);
    if (!putCalculation({entries[0], entries[1], entries[2], entries[3]}, units, out)) {
        say(kRefusalText);
        return 1;
    }
    if (!note.empty()) // before the lines, which wait in `out`
        say(note);
    return out.flush() ? 0 : 2;
}

} // namespace zel::cli
