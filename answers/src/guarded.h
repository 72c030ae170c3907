// SPDX-License-Identifier: MIT
// A search that throws becomes a refusal of one line: nothing a search does may end the program
// that asked.
#pragma once

#include <exception>
#include <new>
#include <string>

#include "zel/answers/escape.h"
#include "zel/answers/refusal.h"

namespace zel::answers {

template <class Answer, class Work> Answer guarded(Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        Answer answer;
        answer.refusal = {Input::None, RefusalKind::Fault, std::string(kSearchOutOfMemory)};
        return answer;
    } catch (const std::exception& e) {
        Answer answer;
        answer.refusal = {Input::None, RefusalKind::Fault,
                          "the search failed: " + excerpted(e.what())};
        return answer;
    }
}

} // namespace zel::answers
