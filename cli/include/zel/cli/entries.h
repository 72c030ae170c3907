// SPDX-License-Identifier: MIT
// How single mode reads a value: as people write it. A text that the calculator's field reads
// whole ("12", "-4.7", "1.5e3") is the field's text as it stands, in the unit of --NAME-unit or
// the list's default. Any other is read as a quantity with an SI prefix and its unit ("20mA",
// "3.3 mV", "2kW"), a resistance also in resistor notation ("4k7", "470R", "4.7 kΩ"), and made
// into the entry the window would be given for it: the number's text with its point shifted,
// in the unit of the list that its prefix names, or else the nearest one,
//   "4.7kΩ" → "4.7" in x10E3(K)    "4.7 mΩ" → "0.0047" in x10E0    "2 kA" → "2000" in A
// so that the result is exactly the window's for that entry. Anything else is refused with what
// the field would read and how to write it. --batch reads as the window does, never through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zel/engine/units.h"

namespace zel::cli {

struct SingleEntry {
    std::string text;    // what goes into the field
    int unit = -1;       // the unit selected in its list
    std::string refusal; // a usage error that names the option; empty when read
    bool ok() const { return refusal.empty(); }
};

// The entry for --NAME TEXT (valid UTF-8 without control characters); `unit` is the unit that
// --NAME-unit gave, none when it was not given. A text that carries its own prefix or unit does
// not go with --NAME-unit.
SingleEntry singleEntry(Quantity q, std::string_view text, std::optional<int> unit);

// The unit of --NAME-unit LABEL: a label of the list as the batch columns take it, and for
// resistance also "ohm", "Ω", "kohm", "kΩ", "Mohm" and "MΩ"; -1 for none.
int singleUnit(Quantity q, std::string_view label);

// The labels that singleUnit() takes, for its message.
std::string singleUnitLabels(Quantity q);

} // namespace zel::cli
