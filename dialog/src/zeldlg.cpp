#include "zel/dialog/zeldlg.h"

#include <cstring>
#include <string>

#include "zel/engine/calculation.h"
#include "zel/engine/display.h"
#include "zel/engine/reading.h"
#include "zel/resources/program.h"

using zel::Quantity;

const TResponseTableEntry TZelDlg::ResponseTable[] = {
    CommandEntry(24, &TZelDlg::CmCalculate),   CommandEntry(30, &TZelDlg::CmClear),
    CommandEntry(32, &TZelDlg::CmGetstd),      CommandEntry(33, &TZelDlg::CmAbout),
    MessageEntry(WM_PAINT, &TDialog::EvPaint), EndOfTable,
};

TZelDlg::TZelDlg(TWindow* parent, const char* name) : TDialog(parent, TResId(name)) {
    Update = 0;
    ohms_ = 0.0;
    volts_ = 0.0;
    current_ = 0.0;
    watts_ = 0.0;
    volts = new TEdit(this, 21, 0);
    current = new TEdit(this, 23, 0);
    ohms = new TEdit(this, 25, 0);
    watts = new TEdit(this, 28, 0);
    vunitBox = new TComboBox(this, 22, 101);
    iunitBox = new TComboBox(this, 27, 101);
    runitBox = new TComboBox(this, 26, 101);
    wunitBox = new TComboBox(this, 29, 101);
    stdvalsBox = new TComboBox(this, 31, 101);
    EnableAutoCreate();
}

TZelDlg::~TZelDlg() = default;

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
        GetApplication()->LoadString(i + zel::res::kFirstE96String, value, sizeof value);
        stdvalsBox->AddString(value);
    }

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
    int arguments = 0;
    for (Quantity q : zel::kQuantities) {
        GetWindowText(field(q)->HWindow, temp, zel::kFieldReadCount);
        cell(q) = zel::convertEntry(temp);
        if (zel::isKnown(cell(q)))
            ++arguments;
    }
    if (arguments != 2) {
        MessageBox(std::string(zel::kRefusalText).c_str(),
                   std::string(zel::kRefusalCaption).c_str(), MB_OK);
        return;
    }

    const zel::Cells cells{volts_, current_, ohms_, watts_};
    const zel::Case& known = *zel::findCase(cells);
    zel::Selections units{};
    for (Quantity q : known.known)
        units[zel::indexOf(q)] = unitBox(q)->GetSelIndex();
    // Both results come from the entries alone, so the first display cannot affect the second.
    const auto results = zel::solve(known, cells, units);
    for (const zel::Result& r : results)
        Show(r.quantity, r.value);
}

void TZelDlg::Show(Quantity q, double base) {
    cell(q) = base;
    const zel::Shown shown = zel::autoRange(q, cell(q));
    unitBox(q)->SetSelIndex(shown.unitIndex);
    cell(q) = shown.value;
    const zel::DisplayText text(cell(q));
    SetWindowText(field(q)->HWindow, text.c_str());
}

void TZelDlg::CmClear() {
    for (Quantity q : zel::kQuantities)
        SetWindowText(field(q)->HWindow, "");
    ohms_ = 0.0;
    volts_ = 0.0;
    current_ = 0.0;
    watts_ = 0.0;
}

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
    TDialog about(this, TResId(1));
    about.Execute();
}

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
