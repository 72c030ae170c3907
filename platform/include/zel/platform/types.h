// SPDX-License-Identifier: MIT
// The dialog framework's basic vocabulary: window handles, resource identifiers, message and
// command codes, style bits, and the text operations on window handles.
#pragma once

#include <cstdint>
#include <string>

#include "zel/resources/format.h"

// A window once it exists. Opaque here: only the framework knows what stands behind it.
struct HWND__;
using HWND = HWND__*;

using zel::res::BS_DEFPUSHBUTTON;
using zel::res::BS_PUSHBUTTON;
using zel::res::CBS_DISABLENOSCROLL;
using zel::res::CBS_DROPDOWN;
using zel::res::CBS_DROPDOWNLIST;
using zel::res::CBS_SIMPLE;
using zel::res::DS_MODALFRAME;
using zel::res::DS_SETFONT;
using zel::res::SS_BLACKFRAME;
using zel::res::SS_CENTER;
using zel::res::SS_LEFT;
using zel::res::SS_RIGHT;
using zel::res::WS_CAPTION;
using zel::res::WS_CHILD;
using zel::res::WS_GROUP;
using zel::res::WS_MAXIMIZEBOX;
using zel::res::WS_MINIMIZEBOX;
using zel::res::WS_OVERLAPPED;
using zel::res::WS_OVERLAPPEDWINDOW;
using zel::res::WS_POPUP;
using zel::res::WS_SYSMENU;
using zel::res::WS_TABSTOP;
using zel::res::WS_THICKFRAME;
using zel::res::WS_VISIBLE;
using zel::res::WS_VSCROLL;

// A command carries message code 0 and the control's id.
inline constexpr unsigned WM_COMMAND_CODE = 0x0000;
inline constexpr unsigned WM_PAINT = 0x000F;

using zel::res::IDCANCEL;
using zel::res::IDOK;
inline constexpr unsigned MB_OK = 0x0000;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

inline constexpr int CB_ERR = -1;

// A resource's name or number.
class TResId {
public:
    TResId(const char* name) : name_(name ? name : ""), number_(0) {}
    TResId(int number) : number_(number) {}

    bool IsString() const { return number_ == 0; }
    const char* Name() const { return name_.c_str(); }
    int Number() const { return number_; }

private:
    std::string name_;
    int number_;
};

// Copies the window's text, as Windows-1252, into `buffer`: at most maxCount - 1 characters
// and a NUL; never more than maxCount bytes. Returns the number of characters copied.
int GetWindowText(HWND window, char* buffer, int maxCount);

// Replaces the window's text with `text` (Windows-1252, NUL-terminated); "" empties it.
bool SetWindowText(HWND window, const char* text);
