// SPDX-License-Identifier: MIT
// Why a tool answered nothing, or less than was asked: the input it concerns, so that a window
// shows it under that input and a command line names that option, what kind of refusal it is,
// and the sentence that says it (safe to show: quotes of what was typed are escaped).
#pragma once

#include <string>
#include <string_view>

namespace zel::answers {

// Every input of the resistor tools.
enum class Input {
    None,         // no one input: a fault of the search, its memory
    Value,        // the nearest-value tool's resistance
    Marking,      // colour bands or a printed code
    Target,       // the network tool's resistance
    PartCount,    // how many parts a network has
    Parts,        // where the parts come from: the series and its range, or the stock
    Vin,          // a divider's input
    Vout,         // a divider's output
    Supply,       // the LEDs' supply
    Forward,      // an LED's forward voltage
    Current,      // the LEDs' current
    LedCount,     // how many LEDs in series
    Tolerance,    // the parts' tolerance
    VinTolerance, // the input's tolerance
    Load,         // a load across R2
    Within,       // the bound on the worst case
    Network,      // a written network
    PartsList,    // a parts list checked against the stock
    Sheet,        // the sheet labels are printed on
};

enum class RefusalKind {
    Usage,      // what was typed cannot be used
    Unreadable, // a stock that cannot be read
    Partial,    // the answer falls short of what was asked (a --within no pair meets): a note
    Fault,      // the search failed: its memory, or an error of its own
};

struct Refusal {
    Input input = Input::None;
    RefusalKind kind = RefusalKind::Usage;
    std::string message; // empty when nothing was refused
    explicit operator bool() const { return !message.empty(); }
    bool partial() const { return kind == RefusalKind::Partial && !message.empty(); }
};

// Why a search of many parts was given up: it needed more memory than the process may have.
inline constexpr std::string_view kSearchOutOfMemory =
    "the search needs more memory than it may have; try it with fewer parts";

} // namespace zel::answers
