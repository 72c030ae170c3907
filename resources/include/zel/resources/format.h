// SPDX-License-Identifier: MIT
// How the program's resources are laid out as data: dialog templates, a string table and
// icons, each found by name or number. Plain data, compiled into the program.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zel::res {

// Window and control style bits, with the values the templates were written in.
inline constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_VSCROLL = 0x00200000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
inline constexpr std::uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

inline constexpr std::uint32_t DS_MODALFRAME = 0x0080;
inline constexpr std::uint32_t DS_SETFONT = 0x0040;

inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0000;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr std::uint32_t BS_TYPEMASK = 0x000F;

inline constexpr std::uint32_t SS_LEFT = 0x0000;
inline constexpr std::uint32_t SS_CENTER = 0x0001;
inline constexpr std::uint32_t SS_RIGHT = 0x0002;
inline constexpr std::uint32_t SS_BLACKFRAME = 0x0007;
inline constexpr std::uint32_t SS_TYPEMASK = 0x001F;

inline constexpr std::uint32_t CBS_SIMPLE = 0x0001;
inline constexpr std::uint32_t CBS_DROPDOWN = 0x0002;
inline constexpr std::uint32_t CBS_DROPDOWNLIST = 0x0003;
inline constexpr std::uint32_t CBS_TYPEMASK = 0x0003;
inline constexpr std::uint32_t CBS_DISABLENOSCROLL = 0x0800;

// The standard commands of a box's buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

enum class ControlClass { Button, Edit, Static, ComboBox };

// Positions and sizes are in dialog units: a quarter of the font's average character width
// across, an eighth of its height down.
struct ControlTemplate {
    int id; // -1 for static texts and frames
    ControlClass kind;
    std::uint32_t style;
    int x, y, cx, cy;
    std::string_view text; // Windows-1252
    // What the control does, for assistive technology, where its text does not say it
    // (Windows-1252); empty for most.
    std::string_view description = {};
};

struct DialogTemplate {
    std::string_view name; // empty when found by number only
    int number;            // 0 when found by name only
    std::uint32_t style;
    int x, y, cx, cy;
    std::string_view caption;
    int pointSize;
    std::string_view faceName;
    std::span<const ControlTemplate> controls;
};

struct StringResource {
    unsigned id;
    std::string_view text; // Windows-1252
};

struct IconResource {
    std::string_view name;
    std::span<const char* const> xpm; // an XPM image, line by line
};

// Who the program is to the desktop, as a version resource names a program. Empty fields
// leave the toolkit's defaults, taken from the command's name.
struct ProgramIdentity {
    std::string_view name;            // on its messages, and its windows' class (WM_CLASS)
    std::string_view desktopFileName; // its launcher's file name without ".desktop"; the
                                      // Wayland app id
};

struct ResourceSet {
    std::span<const DialogTemplate> dialogs;
    std::span<const StringResource> strings; // ordered by id
    std::span<const IconResource> icons;
    ProgramIdentity identity = {};
};

} // namespace zel::res
