// SPDX-License-Identifier: MIT
// Response tables: per class a static array of {message, id, dispatcher, handler} entries,
// ended by an all-zero entry. Find searches the class's own table first, then its base's.
#pragma once

#include "zel/platform/types.h"

class TEventHandler;

using TAnyPMF = void (TEventHandler::*)();
using TAnyDispatcher = long (*)(TEventHandler& object, TAnyPMF handler, unsigned long wParam,
                                long lParam);

struct TResponseTableEntry {
    unsigned Msg;
    int Id;
    TAnyDispatcher Dispatcher;
    TAnyPMF Pmf;
};

struct TEventInfo {
    TEventInfo(unsigned msg, int id = 0) : Msg(msg), Id(id) {}
    unsigned Msg;
    int Id;
    TEventHandler* Object = nullptr;            // the object to call a found handler on
    const TResponseTableEntry* Entry = nullptr; // the entry found
};

using TEqualOperator = bool (*)(const TResponseTableEntry& entry, const TEventInfo& info);

// The dispatcher for handlers that take no arguments and return nothing.
long v_Dispatch(TEventHandler& object, TAnyPMF handler, unsigned long wParam, long lParam);

template <class T> constexpr TResponseTableEntry CommandEntry(int id, void (T::*handler)()) {
    return {WM_COMMAND_CODE, id, v_Dispatch, static_cast<TAnyPMF>(handler)};
}

template <class T> constexpr TResponseTableEntry MessageEntry(unsigned msg, void (T::*handler)()) {
    return {msg, 0, v_Dispatch, static_cast<TAnyPMF>(handler)};
}

inline constexpr TResponseTableEntry EndOfTable{0, 0, nullptr, nullptr};

class TEventHandler {
public:
    virtual ~TEventHandler() = default;

    // Finds the handler for `info` and records it there; true when one was found.
    virtual bool Find(TEventInfo& info, TEqualOperator equal = nullptr);

    // Calls the handler that Find recorded in `info`.
    long Dispatch(TEventInfo& info, unsigned long wParam = 0, long lParam = 0);

protected:
    // Searches one table in order; the first matching entry wins.
    bool SearchEntries(const TResponseTableEntry* table, TEventInfo& info, TEqualOperator equal);
};
