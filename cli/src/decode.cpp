// SPDX-License-Identifier: MIT
// --decode: what a marking says, for one marking or a list of them.
#include <unistd.h>

#include <algorithm>
#include <string>

#include "zel/cli/format.h"
#include "zel/cli/lines.h"
#include "zel/cli/modes.h"
#include "zel/cli/output.h"
#include "zel/cli/resistors.h"
#include "zel/resistors/markings.h"

namespace zel::cli {

// Decodes one marking through putDecode, or a list through DecodeList, with runDecode choosing
// between them. isColourWords splits at spaces and hyphens and wants each word to be a band
// colour; capitals are folded in the typed word only, so the names must be lower case.
bool isColourWords(std::string_view text) {
    const auto colour = [](std::string_view word) {
        const auto same = [word](std::string_view name) {
            return word.size() == name.size() && std::ranges::equal(word, name, {}, [](char c) {
                       return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                   });
        };
        // Accepted beside whatever spelling the band tables hold.
        if (same("gray"))
            return true;
        // Six bands' places between them take every colour there is.
        for (int place = 0; place < 6; ++place)
            for (const std::string_view name : bandColours(6, place))
                if (same(name))
                    return true;
        return false;
    };
    bool any = false;
    // A run of separators gives empty words, which are skipped: "red - blue" is cut at 3, 4, 5 and
    // 10, and then `at` is 11, past the size of 10, which ends the loop.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find_first_of(" -", at), text.size());
        if (end > at) {
            if (!colour(text.substr(at, end - at)))
                return false;
            any = true;
        }
        at = end + 1;
    }
    // Empty text, or separators alone, is not a marking in colours.
    return any;
}

std::string putDecode(std::string_view marking, Output& out, Numbers numbers) {
    answers::MarkingAnswer answer = answers::decodeAnswer(marking);
    if (!answer.ok())
        return std::move(answer.refusal.message);
    putMarkingLines(answer, out, numbers);
    return {};
}

DecodeList::DecodeList() : e96_(answers::e96Values()) {}

bool DecodeList::answer(std::string_view line, Output& out) {
    if (copiedAsComment(line, out))
        return true;
    // The E96 values are fetched once, by the constructor, and serve every line.
    const MarkingReading reading = readMarking(line, e96_);
    if (!reading.ok())
        return refuseLine(line, reading.refusal, out);
    out.put(line);
    out.put('\t');
    putPlainText(out, reading.ohms.digits(), reading.ohms.exponent());
    out.put('\t');
    // The tabs are put even when a value is absent, so the tempco stays in its column.
    if (reading.tolerancePercent)
        out.put(toleranceText(*reading.tolerancePercent));
    out.put('\t');
    if (reading.tempcoPpmPerKelvin)
        out.put(tempcoText(*reading.tempcoPpmPerKelvin));
    out.put('\n');
    return true;
}

int runDecode(const Request& request) {
    if (request.value == kFromInput && request.readable)
        return usageError(kReadableList);
    if (request.value == kFromInput) {
        DecodeList list;
        return answerLines({}, list); // standard input
    }
    // The bands typed without quotes come as operands: one marking with them.
    std::string marking(request.value);
    // The value "red" with operands "violet" and "gold" becomes "red violet gold".
    for (const std::string_view band : request.operands)
        marking.append(" ").append(band);
    FileOutput out(STDOUT_FILENO);
    // An empty text means success; on a refusal nothing has been put in `out`.
    if (const std::string refusal = putDecode(marking, out, numbersOf(request)); !refusal.empty())
        return usageError(refusal);
    return out.flush() ? 0 : 2;
}

} // namespace zel::cli
