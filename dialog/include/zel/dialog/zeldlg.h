// The calculator dialog. Its buttons reach it as commands through the response table:
//   24 Calculate -> CmCalculate: fields -> engine -> the two results' units and texts
//   30 Clear     -> CmClear:     empties the fields and zeroes the value cells
//   32 Paste     -> CmGetstd:    the selected standard value into the Resistance field
//   33 About     -> CmAbout:     the About box, modally
#pragma once

#include "zel/engine/units.h"
#include "zel/platform/framework.h"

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
    // One display: selects the result's unit, rescales its cell, writes its text.
    void Show(zel::Quantity q, double base);
};
