// SPDX-License-Identifier: MIT
// The calculator dialog. Its buttons reach it as commands through the response table:
//   IDC_CALCULATE -> CmCalculate: fields -> engine -> the two results' units and texts
//   IDC_CLEAR     -> CmClear:     empties the fields and zeroes the value cells
//   IDC_PASTE     -> CmGetstd:    the selected standard value into the Resistance field
//   IDC_ABOUT     -> CmAbout:     the About box, modally
#pragma once

#include "zel/engine/units.h"
#include "zel/platform/controls.h"
#include "zel/platform/dialog.h"

class TZelDlg : public TDialog {
public:
    TZelDlg(TWindow* parent, const char* name);
    ~TZelDlg() override;

    void CloseWindow(int retVal = 0) override;
    void SetupWindow() override;
    bool Find(TEventInfo& eventInfo, TEqualOperator equal = nullptr) override;

    // The idle refresh hook: there is nothing to refresh.
    void UpdateDialog();

    void CmCalculate();
    void CmClear();
    void CmGetstd();
    void CmAbout();

    char temp[80]; // the field being read by Calculate
    double ohms_;
    double volts_;
    double current_;
    double watts_;
    TEdit* volts;
    TEdit* current;
    TEdit* ohms;
    TEdit* watts;
    TComboBox* vunitBox;
    TComboBox* iunitBox;
    TComboBox* runitBox;
    TComboBox* wunitBox;
    TComboBox* stdvalsBox;
    int Update; // 1 from set-up until the dialog closes

private:
    static const TResponseTableEntry ResponseTable[];

    TEdit* field(zel::Quantity q) const;
    TComboBox* unitBox(zel::Quantity q) const;
    double& cell(zel::Quantity q);
};
