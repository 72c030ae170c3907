// SPDX-License-Identifier: MIT
// --decode: what a marking says, for one marking or a list of them.
#include <unistd.h>

#include "zel/cli/format.h"
#include "zel/cli/lines.h"
#include "zel/cli/modes.h"
#include "zel/cli/output.h"
#include "zel/cli/resistors.h"
#include "zel/resistors/markings.h"

namespace zel::cli {

std::string putDecode(std::string_view marking, Output& out) {
    answers::MarkingAnswer answer = answers::decodeAnswer(marking);
    if (!answer.ok())
        return std::move(answer.refusal.message);
    putMarkingLines(answer, out);
    return {};
}

DecodeList::DecodeList() : e96_(answers::e96Values()) {}

bool DecodeList::answer(std::string_view line, Output& out) {
    if (copiedAsComment(line, out))
        return true;
    const MarkingReading reading = readMarking(line, e96_);
    if (!reading.ok())
        return refuseLine(line, reading.refusal, out);
    out.put(line);
    out.put('\t');
    putPlainText(out, reading.ohms.digits(), reading.ohms.exponent());
    out.put('\t');
    if (reading.tolerancePercent)
        out.put(toleranceText(*reading.tolerancePercent));
    out.put('\t');
    if (reading.tempcoPpmPerKelvin)
        out.put(tempcoText(*reading.tempcoPpmPerKelvin));
    out.put('\n');
    return true;
}

int runDecode(const Request& request) {
    if (request.value == kFromInput) {
        DecodeList list;
        return answerLines({}, list); // standard input
    }
    FileOutput out(STDOUT_FILENO);
    if (const std::string refusal = putDecode(request.value, out); !refusal.empty())
        return usageError(refusal);
    return out.flush() ? 0 : 2;
}

} // namespace zel::cli
