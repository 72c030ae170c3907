// SPDX-License-Identifier: MIT
// The names of the calculator's resources: dialog templates and their control ids, shared by
// the templates, the dialog and the tests.
#pragma once

namespace zel::res {

// Dialog templates.
inline constexpr const char* kZelDlgName = "ZelDlg";
inline constexpr int IDD_ZELDLG = 3;
inline constexpr int IDD_ABOUT = 1;

// Controls of "ZelDlg", by row: entry field, then unit list.
inline constexpr int IDC_VOLTS = 21;
inline constexpr int IDC_VUNIT = 22;
inline constexpr int IDC_CURRENT = 23;
inline constexpr int IDC_IUNIT = 27;
inline constexpr int IDC_OHMS = 25;
inline constexpr int IDC_RUNIT = 26;
inline constexpr int IDC_WATTS = 28;
inline constexpr int IDC_WUNIT = 29;
// Commands and the standard-value list.
inline constexpr int IDC_CALCULATE = 24;
inline constexpr int IDC_CLEAR = 30;
inline constexpr int IDC_STDVALS = 31;
inline constexpr int IDC_PASTE = 32;
inline constexpr int IDC_ABOUT = 33;

// Static texts and frames have no id of their own.
inline constexpr int IDC_STATIC = -1;

// The icon of the main window.
inline constexpr const char* kZelIconName = "ZelIcon";

} // namespace zel::res
