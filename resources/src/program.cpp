#include "zel/resources/program.h"

namespace zel::res {
namespace {

#include "zelicon.xpm"

constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
using C = ControlClass;

// The calculator: four rows of label, entry field and unit list; a column of commands; the
// standard-value list in a frame with its Paste button.
constexpr ControlTemplate kZelDlgControls[] = {
    {21, C::ComboBox, kChild | CBS_SIMPLE | WS_TABSTOP, 44, 6, 55, 12, ""},
    {22, C::ComboBox, kChild | CBS_DROPDOWNLIST | WS_TABSTOP, 101, 6, 39, 46, ""},
    {23, C::ComboBox, kChild | CBS_SIMPLE | WS_TABSTOP, 44, 28, 55, 12, ""},
    {27, C::ComboBox, kChild | CBS_DROPDOWNLIST | WS_TABSTOP, 101, 28, 39, 51, ""},
    {25, C::ComboBox, kChild | CBS_SIMPLE | WS_TABSTOP, 44, 49, 55, 12, ""},
    {26, C::ComboBox, kChild | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP,
     101, 49, 39, 51, ""},
    {28, C::ComboBox, kChild | CBS_SIMPLE | WS_TABSTOP, 44, 68, 55, 12, ""},
    {29, C::ComboBox, kChild | CBS_DROPDOWNLIST | WS_TABSTOP, 101, 68, 39, 51, ""},
    {24, C::Button, kChild | BS_PUSHBUTTON | WS_TABSTOP, 147, 6, 48, 13, "Calculate"},
    {30, C::Button, kChild | BS_PUSHBUTTON | WS_TABSTOP, 147, 26, 48, 12, "Clear"},
    {32, C::Button, kChild | BS_PUSHBUTTON | WS_TABSTOP, 147, 49, 48, 12, "< Paste <<"},
    {31, C::ComboBox, kChild | CBS_DROPDOWNLIST | CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP,
     153, 68, 37, 59, ""},
    {33, C::Button, kChild | BS_PUSHBUTTON | WS_TABSTOP, 51, 85, 43, 12, "About"},
    {-1, C::Static, kChild | SS_LEFT, 21, 8, 18, 8, "Volts"},
    {-1, C::Static, kChild | SS_LEFT | WS_GROUP, 15, 29, 23, 9, "Current"},
    {-1, C::Static, kChild | SS_LEFT | WS_GROUP, 3, 51, 34, 8, "Resistance"},
    {-1, C::Static, kChild | SS_LEFT | WS_GROUP, 17, 69, 20, 7, "Power"},
    {-1, C::Static, kChild | SS_LEFT | WS_GROUP, 150, 83, 43, 8, "Standard 1%"},
    {-1, C::Static, kChild | SS_LEFT | WS_GROUP, 155, 92, 33, 8, "Resistors"},
    {-1, C::Static, kChild | SS_BLACKFRAME, 145, 44, 52, 59, ""},
};

constexpr ControlTemplate kAboutControls[] = {
    {1, C::Button, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 72, 96, 50, 14, "OK"},
    {-1, C::Static, kChild | SS_CENTER | WS_GROUP, 59, 17, 76, 10, "Zel Calculator"},
    {-1, C::Static, kChild | SS_CENTER | WS_GROUP, 76, 66, 42, 8, "Version 1.0"},
    {-1, C::Static, kChild | SS_BLACKFRAME, 17, 11, 160, 49, ""},
};

constexpr DialogTemplate kDialogs[] = {
    {"ZelDlg", 3, WS_CHILD | WS_VISIBLE | DS_SETFONT, -62, 23, 200, 111, "", 10, "MS Sans Serif",
     kZelDlgControls},
    {"", 1, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 24, 47, 194, 119,
     "About", 8, "MS Sans Serif", kAboutControls},
};

constexpr IconResource kIcons[] = {{"ZelIcon", zelicon_xpm}};

} // namespace

const ResourceSet& program() {
    static const ResourceSet set{kDialogs, e96Strings(), kIcons};
    return set;
}

} // namespace zel::res
