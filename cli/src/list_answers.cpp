// SPDX-License-Identifier: MIT
// What the list modes (--nearest -, --decode -) share: the refusal of a line.
#include "zel/answers/escape.h"
#include "zel/cli/resistors.h"

namespace zel::cli {

bool ListAnswerer::refuseLine(std::string_view line, std::string_view refusal, Output& out) {
    out.put(answers::escaped(line));
    out.put("\tError: ");
    out.put(answers::safeRefusal(line, refusal));
    out.put('\n');
    return false;
}

void ListAnswerer::echoLong(std::string_view piece, Output& out) {
    out.put(answers::escaped(piece));
}

bool ListAnswerer::refuseLong(std::uint64_t length, Output& out) {
    out.put("\tError: ");
    out.put(longLineFault(length));
    out.put('\n');
    return false;
}

} // namespace zel::cli
