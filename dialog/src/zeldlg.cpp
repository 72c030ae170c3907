// SPDX-License-Identifier: MIT
#include "zel/dialog/zeldlg.h"

#include <array>
#include <cstring>
#include <string>

#include "zel/engine/calculation.h"
#include "zel/engine/reading.h"
#include "zel/platform/application.h" // the strings are the application's
#include "zel/resources/program.h"
#include "zel/resources/resource.h"

using zel::Quantity;
using namespace zel::res;

// Connects the dialog's controls to the calculation engine. Set-up fills the lists and shows the
// About box; button commands then arrive through this table, which Find searches before turning to
// the base class. Calculate passes field texts and unit selections to the engine, stores the cells
// it returns and, on success, updates the controls. Small lookups turn a quantity into its control
// or cell, so that loops can treat all four alike.
const TResponseTableEntry TZelDlg::ResponseTable[] = {
    CommandEntry(IDC_CALCULATE, &TZelDlg::CmCalculate), CommandEntry(IDC_CLEAR, &TZelDlg::CmClear),
    CommandEntry(IDC_PASTE, &TZelDlg::CmGetstd),        CommandEntry(IDC_ABOUT, &TZelDlg::CmAbout),
    MessageEntry(WM_PAINT, &TDialog::EvPaint),          EndOfTable,
};

TZelDlg::TZelDlg(TWindow* parent, const char* name) : TDialog(parent, TResId(name)) {
    Update = 0;
    ohms_ = 0.0;
    volts_ = 0.0;
    current_ = 0.0;
    watts_ = 0.0;
    volts = new TEdit(this, IDC_VOLTS, 0);
    current = new TEdit(this, IDC_CURRENT, 0);
    ohms = new TEdit(this, IDC_OHMS, 0);
    watts = new TEdit(this, IDC_WATTS, 0);
    vunitBox = new TComboBox(this, IDC_VUNIT, 101);
    iunitBox = new TComboBox(this, IDC_IUNIT, 101);
    runitBox = new TComboBox(this, IDC_RUNIT, 101);
    wunitBox = new TComboBox(this, IDC_WUNIT, 101);
    stdvalsBox = new TComboBox(this, IDC_STDVALS, 101);
    EnableAutoCreate();
}

TZelDlg::~TZelDlg() = default;

// Object is set before the search, so that a matching entry's member function is paired with this
// dialog.
bool TZelDlg::Find(TEventInfo& eventInfo, TEqualOperator equal) {
    eventInfo.Object = this;
    if (SearchEntries(ResponseTable, eventInfo, equal))
        return true;
    return TDialog::Find(eventInfo, equal);
}

void TZelDlg::SetupWindow() {
    TDialog::SetupWindow();
    Update = 1;
    for (Quantity q : zel::kQuantities)
        for (const zel::Unit& unit : zel::scaleOf(q).units)
            unitBox(q)->AddString(std::string(unit.label).c_str());

    char value[10];
    for (unsigned i = 0; i < zel::res::kE96Count; ++i) {
        std::memset(value, 0, sizeof value);
        // Entries are added in identifier order, so entry i shows string kFirstE96String + i;
        // CmGetstd relies on this to get from a selection back to its text.
        GetApplication()->LoadString(i + zel::res::kFirstE96String, value, sizeof value);
        stdvalsBox->AddString(value);
    }

    // Selections come after the lists are filled, since an index needs an existing entry.
    for (Quantity q : zel::kQuantities)
        unitBox(q)->SetSelIndex(zel::scaleOf(q).defaultIndex);
    stdvalsBox->SetSelIndex(0);
    CmAbout();
}

void TZelDlg::CloseWindow(int retVal) {
    Update = 0;
    TDialog::CloseWindow(retVal);
}

void TZelDlg::UpdateDialog() {}

void TZelDlg::CmCalculate() {
    // The engine reads, counts, solves and ranges; here the fields' texts go in and the results
    // come out into the cells, the unit lists and the fields.
    std::array<std::string, 4> texts;
    zel::Selections units{};
    for (Quantity q : zel::kQuantities) {
        GetWindowText(field(q)->HWindow, temp, zel::kFieldReadCount);
        // The next pass overwrites temp, so the text is copied out first.
        texts[zel::indexOf(q)] = temp;
        units[zel::indexOf(q)] = unitBox(q)->GetSelIndex();
    }
    const zel::Calculation calc = zel::calculate({texts[0], texts[1], texts[2], texts[3]}, units);
    // Stored before the check, so a refused calculation overwrites the cells too, while the fields
    // and unit lists stay as they were.
    for (Quantity q : zel::kQuantities)
        cell(q) = calc.cells[zel::indexOf(q)];
    if (!calc.solved) {
        MessageBox(std::string(zel::kRefusalText).c_str(),
                   std::string(zel::kRefusalCaption).c_str(), MB_OK);
        return;
    }
    // The first result's unit and text, then the second's.
    for (const zel::ShownResult& r : calc.results) {
        // The text is expressed in this unit, so the two must change together.
        unitBox(r.quantity)->SetSelIndex(r.unitIndex);
        SetWindowText(field(r.quantity)->HWindow, r.text.c_str());
    }
}

// The unit lists and the selected standard value are left as they are.
void TZelDlg::CmClear() {
    for (Quantity q : zel::kQuantities)
        SetWindowText(field(q)->HWindow, "");
    ohms_ = 0.0;
    volts_ = 0.0;
    current_ = 0.0;
    watts_ = 0.0;
}

// Changes only the field's text: the ohms_ cell and the resistance unit keep their values.
void TZelDlg::CmGetstd() {
    char value[10];
    std::memset(value, 0, sizeof value);
    const int index = stdvalsBox->GetSelIndex();
    // With nothing selected this asks for identifier 5, which has no text: the field empties.
    GetApplication()->LoadString(
        static_cast<unsigned>(index + static_cast<int>(zel::res::kFirstE96String)), value,
        sizeof value);
    SetWindowText(ohms->HWindow, value);
}

void TZelDlg::CmAbout() {
    TDialog about(this, TResId(IDD_ABOUT));
    about.Execute();
}

// The array order must match zel::indexOf, as in the two lookups below; a swap would give one
// quantity another's field.
TEdit* TZelDlg::field(Quantity q) const {
    TEdit* const fields[] = {volts, current, ohms, watts};
    return fields[zel::indexOf(q)];
}

TComboBox* TZelDlg::unitBox(Quantity q) const {
    TComboBox* const boxes[] = {vunitBox, iunitBox, runitBox, wunitBox};
    return boxes[zel::indexOf(q)];
}

double& TZelDlg::cell(Quantity q) {
    double* const cells[] = {&volts_, &current_, &ohms_, &watts_};
    return *cells[zel::indexOf(q)];
}
