// SPDX-License-Identifier: MIT
#include "zel/resources/program.h"

#include "zel/resources/resource.h"

namespace zel::res {
namespace {

#include "zelicon.xpm"

// Constant tables describe the program's windows, and program() gathers them into the one
// ResourceSet that the rest of the program reads. The control arrays feed kDialogs, so they have
// to be defined before it; the dialogs then join the E96 strings, the icon and the application's
// identity. kChild goes into the style of each control, which makes every one a visible child of
// its dialog.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
using C = ControlClass;

// The calculator: four rows of label, entry field and unit list; a column of commands; the
// standard-value list in a frame with its Paste button.
constexpr ControlTemplate kZelDlgControls[] = {
    {IDC_VOLTS, C::ComboBox, kChild | CBS_SIMPLE | WS_TABSTOP, 44, 6, 55, 12, ""},
    {IDC_VUNIT, C::ComboBox, kChild | CBS_DROPDOWNLIST | WS_TABSTOP, 101, 6, 39, 46, ""},
    {IDC_CURRENT, C::ComboBox, kChild | CBS_SIMPLE | WS_TABSTOP, 44, 28, 55, 12, ""},
    {IDC_IUNIT, C::ComboBox, kChild | CBS_DROPDOWNLIST | WS_TABSTOP, 101, 28, 39, 51, ""},
    {IDC_OHMS, C::ComboBox, kChild | CBS_SIMPLE | WS_TABSTOP, 44, 49, 55, 12, ""},
    {IDC_RUNIT, C::ComboBox,
     kChild | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP, 101, 49, 39, 51,
     ""},
    {IDC_WATTS, C::ComboBox, kChild | CBS_SIMPLE | WS_TABSTOP, 44, 68, 55, 12, ""},
    {IDC_WUNIT, C::ComboBox, kChild | CBS_DROPDOWNLIST | WS_TABSTOP, 101, 68, 39, 51, ""},
    {IDC_CALCULATE, C::Button, kChild | BS_PUSHBUTTON | WS_TABSTOP, 147, 6, 48, 13, "Calculate"},
    {IDC_CLEAR, C::Button, kChild | BS_PUSHBUTTON | WS_TABSTOP, 147, 26, 48, 12, "Clear"},
    {IDC_PASTE, C::Button, kChild | BS_PUSHBUTTON | WS_TABSTOP, 147, 49, 48, 12, "< Paste <<",
     "Paste the selected standard value into Resistance"},
    {IDC_STDVALS, C::ComboBox,
     kChild | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP, 153, 68, 37, 59,
     ""},
    {IDC_ABOUT, C::Button, kChild | BS_PUSHBUTTON | WS_TABSTOP, 51, 85, 43, 12, "About"},
    {IDC_STATIC, C::Static, kChild | SS_LEFT, 21, 8, 18, 8, "Volts"},
    {IDC_STATIC, C::Static, kChild | SS_LEFT | WS_GROUP, 15, 29, 23, 9, "Current"},
    {IDC_STATIC, C::Static, kChild | SS_LEFT | WS_GROUP, 3, 51, 34, 8, "Resistance"},
    {IDC_STATIC, C::Static, kChild | SS_LEFT | WS_GROUP, 17, 69, 20, 7, "Power"},
    {IDC_STATIC, C::Static, kChild | SS_LEFT | WS_GROUP, 150, 83, 43, 8, "Standard 1%"},
    {IDC_STATIC, C::Static, kChild | SS_LEFT | WS_GROUP, 155, 92, 33, 8, "Resistors"},
    {IDC_STATIC, C::Static, kChild | SS_BLACKFRAME, 145, 44, 52, 59, ""},
};

// All four controls are centred on x = 97, half the dialog's width of 194: the button at 72 +
// 50/2, the frame at 17 + 160/2. A change of width has to move them together. The frame ends at y
// = 11 + 49 = 60, so the version line at 66 stands below it.
constexpr ControlTemplate kAboutControls[] = {
    {IDOK, C::Button, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 72, 96, 50, 14, "OK"},
    {IDC_STATIC, C::Static, kChild | SS_CENTER | WS_GROUP, 59, 17, 76, 10, "Zel Calculator"},
    {IDC_STATIC, C::Static, kChild | SS_CENTER | WS_GROUP, 76, 66, 42, 8, "Version 1.0"},
    {IDC_STATIC, C::Static, kChild | SS_BLACKFRAME, 17, 11, 160, 49, ""},
};

// The calculator is a WS_CHILD without a caption and needs a parent window, while the About box is
// a captioned popup of its own. IDC_STDVALS reaches 68 + 59 = 127, beyond the dialog's height of
// 111, because a drop-down list's height includes its opened list.
constexpr DialogTemplate kDialogs[] = {
    {kZelDlgName, IDD_ZELDLG, WS_CHILD | WS_VISIBLE | DS_SETFONT, -62, 23, 200, 111, "", 10,
     "MS Sans Serif", kZelDlgControls},
    {"", IDD_ABOUT, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 24, 47, 194,
     119, "About", 8, "MS Sans Serif", kAboutControls},
};

// An XPM is C source, so including it compiles the picture in as the array zelicon_xpm, and no
// image file is read at run time.
constexpr IconResource kIcons[] = {{kZelIconName, zelicon_xpm}};

} // namespace

// The set is built on the first call, and later calls return the same object, so callers may keep
// the reference while the program runs.
const ResourceSet& program() {
    // The launcher is dist/org.zelcalc.ZelCalculator.desktop; its StartupWMClass names the
    // same class.
    static const ResourceSet set{
        kDialogs, e96Strings(), kIcons, {"zelcalc", "org.zelcalc.ZelCalculator"}};
    return set;
}

} // namespace zel::res
