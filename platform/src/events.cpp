// SPDX-License-Identifier: MIT
#include "zel/platform/events.h"

namespace {

bool sameMessage(const TResponseTableEntry& entry, const TEventInfo& info) {
    return entry.Msg == info.Msg && entry.Id == info.Id;
}

bool isEnd(const TResponseTableEntry& entry) {
    // All four fields must be empty, so an entry with zero Msg and Id but a handler does not end
    // the table.
    return entry.Msg == 0 && entry.Id == 0 && entry.Dispatcher == nullptr && entry.Pmf == nullptr;
}

} // namespace

// Serves handlers without parameters: both message values are dropped and the result is 0.
long v_Dispatch(TEventHandler& object, TAnyPMF handler, unsigned long, long) {
    (object.*handler)();
    return 0;
}

bool TEventHandler::Find(TEventInfo&, TEqualOperator) {
    return false;
}

long TEventHandler::Dispatch(TEventInfo& info, unsigned long wParam, long lParam) {
    // An event for which no entry was found gives 0, as v_Dispatch does.
    if (!info.Entry || !info.Object || !info.Entry->Dispatcher)
        return 0;
    return info.Entry->Dispatcher(*info.Object, info.Entry->Pmf, wParam, lParam);
}

// The first match wins. On a miss, or with a null table, info.Entry is left as it was.
bool TEventHandler::SearchEntries(const TResponseTableEntry* table, TEventInfo& info,
                                  TEqualOperator equal) {
    if (!equal)
        equal = sameMessage;
    for (const TResponseTableEntry* entry = table; entry && !isEnd(*entry); ++entry) {
        if (equal(*entry, info)) {
            info.Entry = entry;
            return true;
        }
    }
    return false;
}
