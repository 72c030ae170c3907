// SPDX-License-Identifier: MIT
// The dialog framework on its own test templates.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <vector>

#include "gui_support.h"
#include "zel/platform/dialog_units.h"
#include "zel/platform/framework.h"

namespace {

using namespace zel::res;
using zel::test::onNextModal;

// Builds dialogs, frames and message boxes from small templates held in memory, then checks the Qt
// widgets that come out of them. The tables below are gathered into one ResourceSet, which both
// the Platform fixture's application and IdleApp serve; a test names a dialog by text or number,
// creates or executes it, and reaches the QWidget behind a handle through widget(). Execute and
// MessageBox block until the box closes, so a test arranges onNextModal first and reads what it
// recorded afterwards. Response tables are exercised through dialogs that log each handler they
// run, and the idle hook through an application that feeds its own event loop.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

// Row order is part of what is tested: the tab order follows it, and the labels are looked up by
// their position among the statics. The statics share id -1, so tests find them by widget class or
// text, never by GetDlgItem. Button 104 is the one field or button without WS_TABSTOP.
constexpr ControlTemplate kSampleControls[] = {
    {101, ControlClass::Edit, kChild | WS_TABSTOP, 60, 4, 80, 14, ""},
    {102, ControlClass::ComboBox, kChild | CBS_DROPDOWNLIST | WS_TABSTOP, 60, 24, 80, 60, ""},
    {103, ControlClass::ComboBox, kChild | CBS_SIMPLE | WS_TABSTOP, 60, 44, 80, 14, ""},
    {104, ControlClass::Button, kChild | BS_PUSHBUTTON, 150, 4, 60, 16, "Plain"},
    {1, ControlClass::Button, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 150, 24, 60, 16, "OK"},
    {105, ControlClass::Button, kChild | BS_PUSHBUTTON | WS_TABSTOP, 150, 44, 60, 16, "Seven"},
    {-1, ControlClass::Static, kChild | SS_LEFT, 4, 6, 50, 10, "First:"},
    {-1, ControlClass::Static, kChild | SS_RIGHT, 4, 46, 50, 10, "&Third"},
    {-1, ControlClass::Static, kChild | SS_CENTER, 60, 64, 80, 10, "Below"},
    {-1, ControlClass::Static, kChild | SS_BLACKFRAME, 146, 0, 68, 66, ""},
    {-1, ControlClass::Static, kChild | SS_LEFT, 4, 80, 6, 4, "A label far longer than its box"},
};

// The positions decide which label belongs to which field. "Top" spans x 4 to 34, so it stands
// above 201 but not above 202, which starts at x 50. "Left" shares its row with 203, and 204 lies
// beyond that field, from x 84.
constexpr ControlTemplate kRowControls[] = {
    {-1, ControlClass::Static, kChild | SS_LEFT, 4, 4, 30, 8, "Top"},
    {201, ControlClass::Edit, kChild | WS_TABSTOP, 4, 14, 40, 12, ""},
    {202, ControlClass::Edit, kChild | WS_TABSTOP, 50, 14, 40, 12, ""},
    {-1, ControlClass::Static, kChild | SS_LEFT, 4, 30, 30, 8, "Left"},
    {203, ControlClass::Edit, kChild | WS_TABSTOP, 40, 30, 40, 12, ""},
    {204, ControlClass::ComboBox, kChild | CBS_DROPDOWNLIST | WS_TABSTOP, 84, 30, 40, 40, ""},
};

// Texts too long for their boxes, beside a neighbour and inside a frame.
constexpr ControlTemplate kTightControls[] = {
    {-1, ControlClass::Static, kChild | SS_LEFT, 4, 4, 20, 8, "A label far longer than its box"},
    {301, ControlClass::Edit, kChild | WS_TABSTOP, 30, 4, 40, 12, ""},
    {-1, ControlClass::Static, kChild | SS_BLACKFRAME, 80, 0, 40, 30, ""},
    {-1, ControlClass::Static, kChild | SS_LEFT, 84, 4, 10, 8, "A caption wider than its frame"},
};

// A single button keeps this box small; it must have id 1, since pressing OK is how the test ends
// the modal run.
constexpr ControlTemplate kPlacedControls[] = {
    {1, ControlClass::Button, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 40, 14, "OK"},
};

// The first two entries have the same 220 by 100 units and the same controls but 10 and 8 point
// type, so a difference in pixel size can come only from the font. Tests compare against the
// addresses of entries 0 and 1, so new templates belong at the end. Two entries carry number 0,
// yet looking up 0 must find nothing.
constexpr DialogTemplate kDialogs[] = {
    {"Sample", 7, kChild | DS_SETFONT, 10, 20, 220, 100, "", 10, "No Such Face", kSampleControls},
    {"", 8, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, 0, 220, 100,
     "Modal sample", 8, "No Such Face", kSampleControls},
    {"Rows", 0, kChild | DS_SETFONT, 0, 0, 140, 50, "", 8, "", kRowControls},
    {"Tight", 0, kChild | DS_SETFONT, 0, 0, 200, 40, "", 10, "", kTightControls},
    {"", 9, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 12, 10, 60, 40,
     "Placed", 8, "", kPlacedControls},
};

// The ids leave gaps on purpose of lookup: 2 and 5 are absent and must load as nothing. Bytes such
// as \xB5 and \x80 are single-byte Windows text for µ and €, not UTF-8.
constexpr StringResource kStrings[] = {{3, "three"}, {4, "\xB5V \x80"}, {9, "exactly ten"}};
// An XPM image of 2 by 2 pixels with one colour and one character per pixel; each '.' is a red
// pixel.
const char* const kDotXpm[] = {"2 2 1 1", ". c #FF0000", "..", ".."};
constexpr IconResource kIcons[] = {{"Dot", kDotXpm}};
constexpr ResourceSet kResources{kDialogs, kStrings, kIcons};

// GoogleTest makes a new fixture object for each test, so every TEST_F starts with its own
// application and drops it at the end. Tests that need another application class use plain TEST
// instead, so that two are not alive at once.
class Platform : public ::testing::Test {
protected:
    TApplication app{"Platform test", &kResources};
};

using zel::test::Units;
using zel::test::widget;

// At 8 x 15 base units (DejaVu Sans 10 pt here) a unit is 2 pixels across and 1.875 down,
// rounded to the nearest pixel; halves round away from zero.
TEST(DialogUnits, ScaleToPixelsAndRoundToTheNearest) {
    // Across, a unit is a quarter of the base width, and down, an eighth of the base height: 39 *
    // 8 / 4 = 78, and 59 * 15 / 8 = 110.625, which rounds to 111. The static_assert also requires
    // the conversion to work at compile time.
    constexpr zel::platform::DialogUnits u{8, 15};
    static_assert(u.x(39) == 78 && u.y(59) == 111);
    // The heights for 4 and 12 units are exact halves, 7.5 and 22.5, and must go up to 8 and 23.
    // For -3 the height is -5.625, which goes to -6.
    const struct {
        int units, x, y;
    } cases[] = {{0, 0, 0}, {1, 2, 2}, {4, 8, 8}, {8, 16, 15}, {12, 24, 23}, {-3, -6, -6}};
    for (const auto& c : cases) {
        EXPECT_EQ(u.x(c.units), c.x) << c.units;
        EXPECT_EQ(u.y(c.units), c.y) << c.units;
    }
    // An odd base width puts halves on the horizontal axis too. For -2 units the value is -3.5,
    // and -4 shows that a negative half moves away from zero, not upwards.
    constexpr zel::platform::DialogUnits odd{7, 13};
    EXPECT_EQ(odd.x(2), 4); // 3.5 rounds up
    EXPECT_EQ(odd.y(4), 7); // 6.5 rounds up
    EXPECT_EQ(odd.x(-2), -4);
}

// Expected geometry is worked out with Units from the created window itself, so the test holds for
// whatever font the machine substitutes for the missing face.
TEST_F(Platform, TemplateBecomesWidgetsOfTheRightKindsAndGeometry) {
    TDialog dialog(nullptr, "sample", &app); // names match without regard to case
    ASSERT_TRUE(dialog.Create());
    QWidget* w = widget(dialog.HWindow);
    EXPECT_EQ(w->font().pointSize(), 10);
    const Units u(w);
    ASSERT_GT(u.x, 3);
    EXPECT_EQ(w->size(), u.rect(0, 0, 220, 100).size());
    EXPECT_EQ(w->pos(), u.rect(10, 20, 0, 0).topLeft());

    // qobject_cast gives null for a widget of another class, so the one assertion below checks all
    // five kinds and guards the uses that follow. The CBS_SIMPLE combo box, 103, is expected as a
    // plain line edit.
    auto* edit = qobject_cast<QLineEdit*>(widget(dialog.GetDlgItem(101)));
    auto* list = qobject_cast<QComboBox*>(widget(dialog.GetDlgItem(102)));
    auto* simple = qobject_cast<QLineEdit*>(widget(dialog.GetDlgItem(103)));
    auto* plain = qobject_cast<QPushButton*>(widget(dialog.GetDlgItem(104)));
    auto* ok = qobject_cast<QPushButton*>(widget(dialog.GetDlgItem(1)));
    ASSERT_TRUE(edit && list && simple && plain && ok);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(edit->geometry(), u.rect(60, 4, 80, 14));
    EXPECT_EQ(simple->geometry(), u.rect(60, 44, 80, 14));
    EXPECT_EQ(plain->geometry(), u.rect(150, 4, 60, 16));
    // A drop-down list's template height includes its opened list; the closed box keeps x, y
    // and width.
    EXPECT_EQ(list->geometry().topLeft(), u.rect(60, 24, 0, 0).topLeft());
    // Width is compared exactly, but height only as less than 60 units, because the closed box
    // takes its height from the style and not from the template.
    EXPECT_EQ(list->width(), u.rect(0, 0, 80, 0).width());
    EXPECT_LT(list->height(), u.rect(0, 0, 0, 60).height());
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(plain->isDefault() || plain->autoDefault());

    // The four texts come back in the order of their template rows. The frame is a static too, but
    // it is no QLabel and so is not counted.
    QList<QLabel*> labels = w->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels[0]->text(), "First:");
    EXPECT_EQ(labels[0]->geometry(), u.rect(4, 6, 50, 10));
    EXPECT_TRUE(labels[0]->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(labels[1]->alignment() & Qt::AlignRight);
    EXPECT_TRUE(labels[2]->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(labels[1]->textFormat(), Qt::PlainText);
    // Never cut off: a text longer than its box gets the room it needs once shown.
    w->show();
    // Metrics come from the dialog's font, since that is what the label draws with. The x check at
    // the end shows that the text grew to the right and its left edge stayed put.
    const QFontMetrics m(w->font());
    EXPECT_GE(labels[3]->width(), m.horizontalAdvance(labels[3]->text()));
    EXPECT_GE(labels[3]->height(), m.height());
    EXPECT_EQ(labels[3]->x(), u.rect(4, 0, 0, 0).x());

    // QLabel derives from QFrame, so the search returns the labels as well. Comparing the
    // meta-object picks the one widget that is exactly a QFrame, and keeping to direct children
    // leaves out frames inside other controls.
    auto frames = w->findChildren<QFrame*>(Qt::FindDirectChildrenOnly);
    const auto frame = std::find_if(frames.begin(), frames.end(), [](QFrame* f) {
        return f->metaObject() == &QFrame::staticMetaObject;
    });
    ASSERT_NE(frame, frames.end());
    EXPECT_EQ((*frame)->frameShape(), QFrame::Box);
    EXPECT_EQ((*frame)->geometry(), u.rect(146, 0, 68, 66));
    EXPECT_TRUE(
        (*frame)->testAttribute(Qt::WA_TransparentForMouseEvents)); // clicks reach what it encloses
}

// Entry fields are made while the dialog's font stands in as the default; afterwards the
// default is what it was, for the boxes made later, and every control keeps the dialog's font.
TEST_F(Platform, DialogFontIsTheDefaultOnlyWhileTheControlsAreMade) {
    const QFont before = QGuiApplication::font();
    TDialog dialog(nullptr, "sample", &app);
    ASSERT_TRUE(dialog.Create());
    QWidget* w = widget(dialog.HWindow);
    ASSERT_NE(w->font(), before); // else this would show nothing
    EXPECT_EQ(QGuiApplication::font(), before);
    EXPECT_EQ(QFont(), before);
    for (QWidget* control : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(control->font(), w->font()) << control->metaObject()->className();

    QFont boxFont;
    // The font has to be copied while the box is open, because the widget is gone once MessageBox
    // returns.
    const auto seen = onNextModal([&](QWidget* box) {
        boxFont = box->font();
        zel::test::pressOk(box);
    });
    dialog.MessageBox("text", "caption", 0);
    ASSERT_TRUE(seen->shown);
    EXPECT_EQ(boxFont, QApplication::font("QMessageBox"));
    EXPECT_EQ(boxFont.pointSize(), before.pointSize());
}

TEST_F(Platform, LayoutScalesWithTheFont) {
    // The same size in dialog units, on 10-point and on 8-point type.
    TDialog ten(nullptr, 7, &app), eight(nullptr, 8, &app);
    ASSERT_TRUE(ten.Create());
    // Template 8 runs modally and its window does not outlive Execute, so its size is taken inside
    // the callback. The 10-point dialog is only created and can be measured afterwards.
    QSize eightSize;
    const auto seen = onNextModal([&](QWidget* box) {
        eightSize = box->size();
        zel::test::pressOk(box);
    });
    eight.Execute();
    ASSERT_TRUE(seen->shown);
    EXPECT_GT(widget(ten.HWindow)->width(), eightSize.width());
    EXPECT_GT(widget(ten.HWindow)->height(), eightSize.height());
}

// Real Tab presses are sent, so the test covers the focus chain as a user meets it rather than the
// order of the child list.
TEST_F(Platform, TabOrderIsTheTemplateOrderOfTabStops) {
    TDialog dialog(nullptr, "Sample", &app);
    ASSERT_TRUE(dialog.Create());
    QWidget* w = widget(dialog.HWindow);
    w->show();
    // Without an active window QApplication::focusWidget() can be null, and the key presses below
    // would have no receiver; hence the hard assertion.
    ASSERT_TRUE(zel::test::activate(w));
    // 104 is left out because it is no tab stop, and the closing 101 checks that the chain wraps
    // round to its start.
    const std::vector<int> order = {101, 102, 103, 1, 105, 101};
    widget(dialog.GetDlgItem(101))->setFocus();
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), widget(dialog.GetDlgItem(order[i]))) << "step " << i;
    }
    EXPECT_EQ(widget(dialog.GetDlgItem(104))->focusPolicy() & Qt::TabFocus, 0); // no WS_TABSTOP
}

TEST_F(Platform, ControlsAreNamedAfterTheTextThatLabelsThem) {
    // Two templates are needed: Sample has the texts with ':' and '&' in them, and Rows has the
    // label above a field and the label shared by two controls.
    TDialog sample(nullptr, "Sample", &app), rows(nullptr, "Rows", &app);
    ASSERT_TRUE(sample.Create() && rows.Create());
    EXPECT_EQ(widget(sample.GetDlgItem(101))->accessibleName(), "First"); // ':' dropped
    EXPECT_EQ(widget(sample.GetDlgItem(103))->accessibleName(), "Third"); // '&' dropped
    EXPECT_EQ(widget(rows.GetDlgItem(201))->accessibleName(), "Top");     // above it
    EXPECT_EQ(widget(rows.GetDlgItem(202))->accessibleName(), "");        // nothing labels it
    EXPECT_EQ(widget(rows.GetDlgItem(203))->accessibleName(), "Left");
    // A drop-down list keeps its current item as its name and is described instead: by the
    // row's label, across the field it picks a unit for.
    EXPECT_EQ(widget(rows.GetDlgItem(204))->accessibleName(), "");
    // "Left" comes from the row's label, found past field 203. In Sample no text stands in the row
    // of 102, so its description stays empty.
    EXPECT_EQ(widget(rows.GetDlgItem(204))->accessibleDescription(), "Left unit");
    EXPECT_EQ(widget(sample.GetDlgItem(102))->accessibleDescription(), "");
}

// An edit control that counts its own destruction, so that a test can tell whether the dialog
// deleted it, and how often.
class Counted : public TEdit {
public:
    Counted(TWindow* parent, int id, int& deleted) : TEdit(parent, id), deleted_(deleted) {}
    ~Counted() override { ++deleted_; }

private:
    // A reference to the test's own variable, which must outlive the control because the
    // destructor writes to it.
    int& deleted_;
};

// The inner block ends the dialog's life before the last check. The control objects are made with
// a bare new and never deleted here: the parent dialog owns them, and a count of exactly 1 rules
// out both a leak and a double delete.
TEST_F(Platform, ControlObjectsBindByIdAndGoWithTheirDialog) {
    int deleted = 0;
    {
        TDialog dialog(nullptr, "Sample", &app);
        auto* edit = new Counted(&dialog, 101, deleted);
        auto* list = new TComboBox(&dialog, 102, 101);
        // No control in the template has id 999. Create must still succeed, leaving this object
        // with a null handle.
        auto* missing = new TEdit(&dialog, 999);
        EXPECT_EQ(edit->HWindow, nullptr); // bound only once the dialog's window exists
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(edit->HWindow, dialog.GetDlgItem(101));
        EXPECT_EQ(list->HWindow, dialog.GetDlgItem(102));
        EXPECT_EQ(missing->HWindow, nullptr);

        // An empty list has no selection, -1; adding the first item selects it, and adding a
        // second does not move the selection.
        EXPECT_EQ(list->GetSelIndex(), -1);
        EXPECT_EQ(list->AddString("one"), 0);
        EXPECT_EQ(list->AddString("\xB5W"), 1);
        EXPECT_EQ(list->GetSelIndex(), 0);
        EXPECT_EQ(list->SetSelIndex(1), 1);
        EXPECT_EQ(qobject_cast<QComboBox*>(widget(list->HWindow))->currentText(), "µW");
        // With two items, index 2 is one past the end: the call reports CB_ERR and the selection
        // stays at 1. Index -1, by contrast, is a valid request and clears it.
        EXPECT_EQ(list->SetSelIndex(2), CB_ERR);
        EXPECT_EQ(list->GetSelIndex(), 1);
        EXPECT_EQ(list->SetSelIndex(-1), -1);
        EXPECT_EQ(list->GetSelIndex(), -1);
        EXPECT_EQ(list->GetCount(), 2);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}

// A three-level response table: first match wins, then the base's table.
class BaseDlg : public TDialog {
public:
    BaseDlg(TResId id, TModule* module) : TDialog(nullptr, id, module) {}
    // Each level searches its own table and asks its base only when that fails, which is what lets
    // a derived entry hide a base entry with the same id. Passing `equal` on matters: a caller's
    // rule has to hold at every level, not just the first.
    bool Find(TEventInfo& info, TEqualOperator equal = nullptr) override {
        info.Object = this;
        return SearchEntries(Table, info, equal) || TDialog::Find(info, equal);
    }
    void BaseTen() { calls.push_back("base 10"); }
    void BaseTwelve() { calls.push_back("base 12"); }
    // A log of the handlers that ran, in order, so tests can check both which one was chosen and
    // that no other ran with it.
    std::vector<std::string> calls;

private:
    static const TResponseTableEntry Table[];
};
// Id 10 is repeated in the derived table and 12 is not, so 10 must stop at the derived class while
// 12 must fall through to here.
const TResponseTableEntry BaseDlg::Table[] = {CommandEntry(10, &BaseDlg::BaseTen),
                                              CommandEntry(12, &BaseDlg::BaseTwelve), EndOfTable};

class DerivedDlg : public BaseDlg {
public:
    DerivedDlg(TResId id, TModule* module) : BaseDlg(id, module) {}
    // Same pattern one level down. BaseDlg::Find sets info.Object again, to the same dialog,
    // before it searches its own table.
    bool Find(TEventInfo& info, TEqualOperator equal = nullptr) override {
        info.Object = this;
        return SearchEntries(Table, info, equal) || BaseDlg::Find(info, equal);
    }
    void First() { calls.push_back("derived 10"); }
    void Second() { calls.push_back("derived 10 again"); }
    // Logs first and then ends the run; the 7 given to CloseWindow is what Execute returns to its
    // caller.
    void Seven() {
        calls.push_back("105");
        CloseWindow(7);
    }
    void Paint() { calls.push_back("paint"); }

private:
    static const TResponseTableEntry Table[];
};
// EndOfTable stops the search, so every real entry must stand before it. Two entries share id 10
// to show that the earlier one wins, and Second must therefore never appear in the log.
const TResponseTableEntry DerivedDlg::Table[] = {
    CommandEntry(10, &DerivedDlg::First),
    CommandEntry(10, &DerivedDlg::Second),
    CommandEntry(105, &DerivedDlg::Seven),
    MessageEntry(WM_PAINT, &DerivedDlg::Paint),
    EndOfTable,
    CommandEntry(11, &DerivedDlg::Second)}; // past the end: never searched

// Nothing is created here: dispatch needs only the tables, not a window. The two refused commands
// and the refused message must leave no trace in the log.
TEST_F(Platform, ResponseTablesFirstMatchWinsThenTheBase) {
    DerivedDlg dialog(7, &app);
    EXPECT_TRUE(dialog.HandleCommand(10));
    EXPECT_TRUE(dialog.HandleCommand(12));
    EXPECT_FALSE(dialog.HandleCommand(11));
    EXPECT_FALSE(dialog.HandleCommand(99));
    EXPECT_FALSE(dialog.HandleMessage(0x0201, 10)); // another message code with the same id
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"derived 10", "base 12"}));

    // Find only looks up and fills in the entry; it calls no handler, which is why the log is
    // checked before this.
    TEventInfo info(0, 10);
    ASSERT_TRUE(dialog.Find(info));
    EXPECT_EQ(info.Object, &dialog);
    EXPECT_EQ(info.Entry->Id, 10);
    // A caller's own matching rule: any entry for id 12, whatever its message code.
    TEventInfo any(0x1234, 12);
    // The default rule would refuse code 0x1234. The only entry for 12 is in the base table, so
    // this also shows that the lambda is handed on from the derived search.
    EXPECT_TRUE(dialog.Find(
        any, [](const TResponseTableEntry& e, const TEventInfo& i) { return e.Id == i.Id; }));
}

TEST_F(Platform, ButtonsAndPaintReachTheTable) {
    DerivedDlg dialog(7, &app);
    ASSERT_TRUE(dialog.Create());
    widget(dialog.HWindow)->show();
    // A window that is not yet exposed may get no paint event, so the wait must come before the
    // repaint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget(dialog.HWindow), 30000));
    zel::test::click(widget(dialog.GetDlgItem(104))); // in no table: nothing happens
    widget(dialog.HWindow)->repaint();                // paints now, whatever the machine's pace
    // The log is searched rather than counted, since showing the window may already have painted
    // it any number of times.
    EXPECT_NE(std::find(dialog.calls.begin(), dialog.calls.end(), "paint"), dialog.calls.end());
    EXPECT_EQ(std::count(dialog.calls.begin(), dialog.calls.end(), "105"), 0);
}

// Each run uses a new dialog object and a callback arranged beforehand, because Execute returns
// only once something has closed the box. The three runs end by OK, by Escape and by a handler.
TEST_F(Platform, ExecuteRunsModallyUntilACommandClosesIt) {
    const auto ok = onNextModal(); // presses OK: command 1
    DerivedDlg first(8, &app);
    EXPECT_EQ(first.Execute(), IDOK);
    EXPECT_TRUE(ok->shown);
    EXPECT_EQ(ok->title, "Modal sample");
    EXPECT_EQ(first.HWindow, nullptr); // the window goes with the run

    DerivedDlg second(8, &app);
    onNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(second.Execute(), IDCANCEL);

    DerivedDlg third(8, &app);
    onNextModal([](QWidget* box) {
        // The button is found by its text, since the callback gets only the widget. The click
        // travels through the table to Seven(), which closes the box with 7.
        for (auto* b : box->findChildren<QPushButton*>())
            if (b->text() == "Seven")
                zel::test::click(b);
    });
    EXPECT_EQ(third.Execute(), 7);
    EXPECT_EQ(std::count(third.calls.begin(), third.calls.end(), "105"), 1);

    // No template is numbered 42, so no box opens: Execute returns -1 at once, and no callback is
    // arranged for it.
    TDialog missing(nullptr, 42, &app);
    EXPECT_EQ(missing.Execute(), -1);
}

// The owner is created but never shown; the box needs its window only as a parent. Byte \xB5 in
// the text must reach Qt as µ.
TEST_F(Platform, MessageBoxHasTextCaptionAndOneOkButton) {
    TDialog owner(nullptr, "Sample", &app);
    ASSERT_TRUE(owner.Create());
    const auto seen = onNextModal();
    EXPECT_EQ(owner.MessageBox("Something \xB5 is wrong", "ERROR", MB_OK), IDOK);
    ASSERT_TRUE(seen->shown);
    EXPECT_TRUE(seen->isMessageBox);
    EXPECT_EQ(seen->text, "Something µ is wrong");
    EXPECT_EQ(seen->title, "ERROR");
    EXPECT_EQ(seen->buttons, QStringList{"OK"});
    EXPECT_FALSE(seen->hasIcon);
}

TEST_F(Platform, ADropDownListOpensBelowItsBoxWithinItsTemplateHeight) {
    TDialog dialog(nullptr, "Sample", &app);
    ASSERT_TRUE(dialog.Create());
    QWidget* w = widget(dialog.HWindow);
    w->show();
    auto* list = qobject_cast<QComboBox*>(widget(dialog.GetDlgItem(102)));
    ASSERT_NE(list, nullptr);
    const QString wide = QStringLiteral("An item far wider than the closed box");
    // Thirty items are more than the template height can show, which forces the scroll bar checked
    // below. One wide item in the middle tests the width.
    for (int i = 0; i < 30; ++i)
        list->addItem(i == 7 ? wide : QStringLiteral("Item %1").arg(i));

    list->showPopup();
    QAbstractItemView* view = list->view();
    QWidget* popup = view->window();
    ASSERT_TRUE(popup->isVisible());
    // The template's 60 units hold the closed box and the opened list: the list takes that
    // room, to the last whole row, and not the screen's.
    const int room = Units(w).rect(0, 0, 0, 60).height() - list->height();
    const int row = view->visualRect(list->model()->index(0, 0)).height();
    // Together these two lines bracket the height. With room for 100 pixels and rows of 17, a
    // popup of 84 to 100 passes; 83 would fail, as another whole row would still have fitted.
    EXPECT_LE(popup->height(), room);
    EXPECT_GT(popup->height() + row, room);
    // One pixel of overlap with the closed box is allowed, so that a shared border line does not
    // count as covering it.
    EXPECT_GE(popup->y(), list->mapToGlobal(QPoint(0, list->height())).y() - 1);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    // Never narrower than the box, and wide enough for its widest item.
    EXPECT_GE(popup->width(), list->width());
    // Measured against the viewport and not the popup, because the scroll bar takes part of the
    // popup's width.
    EXPECT_LT(QFontMetrics(view->font()).horizontalAdvance(wide), view->viewport()->width());
    list->hidePopup();
}

TEST_F(Platform, TextsGrowIntoFreeRoomOnly) {
    TDialog dialog(nullptr, "Tight", &app);
    ASSERT_TRUE(dialog.Create());
    QWidget* w = widget(dialog.HWindow);
    w->show();
    QLabel* beside = nullptr;
    QLabel* framed = nullptr;
    // The template holds just two labels, so one that does not start with "A label" must be the
    // caption inside the frame.
    for (auto* label : w->findChildren<QLabel*>())
        (label->text().startsWith("A label") ? beside : framed) = label;
    ASSERT_TRUE(beside && framed);
    QWidget* edit = widget(dialog.GetDlgItem(301));
    QFrame* frame = nullptr;
    for (auto* f : w->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
        if (f->metaObject() == &QFrame::staticMetaObject)
            frame = f;
    ASSERT_NE(frame, nullptr);
    const Units u(w);
    // Grown up to the neighbour, and up to the frame's line, but over neither.
    EXPECT_GT(beside->width(), u.rect(0, 0, 20, 0).width());
    EXPECT_FALSE(beside->geometry().intersects(edit->geometry()));
    EXPECT_GT(framed->width(), u.rect(0, 0, 10, 0).width());
    // contentsRect() is in the frame's own coordinates and leaves out its line; moving it by the
    // frame's position makes it comparable with the label's geometry in the dialog.
    EXPECT_TRUE(frame->contentsRect().translated(frame->pos()).contains(framed->geometry()));
    EXPECT_EQ(edit->geometry(), u.rect(30, 4, 40, 12));
}

TEST_F(Platform, ModalBoxesHaveATitleBarAndComeBackWhenMinimised) {
    // Template 8 has a caption and a modal frame, but no system menu, minimise or maximise box.
    const auto check = [](QWidget* box) {
        const Qt::WindowFlags flags = box->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(box->minimumSize(), box->maximumSize()); // no sizing border
        // Minimising is done from code, as a window manager might do it despite the missing
        // button. Events must then be processed, or the box would have no chance to restore itself
        // before the check.
        box->setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_FALSE(box->windowState() & Qt::WindowMinimized) << box->windowTitle().toStdString();
        EXPECT_TRUE(box->isVisible());
        // Ends the modal loop; without it the Execute or MessageBox that opened the box would not
        // return.
        zel::test::pressOk(box);
    };
    DerivedDlg about(8, &app);
    const auto aboutSeen = onNextModal(check);
    EXPECT_EQ(about.Execute(), IDOK);
    EXPECT_TRUE(aboutSeen->shown);

    TDialog owner(nullptr, "Sample", &app);
    ASSERT_TRUE(owner.Create());
    const auto messageSeen = onNextModal(check);
    owner.MessageBox("text", "ERROR", MB_OK);
    EXPECT_TRUE(messageSeen->shown);
}

TEST_F(Platform, AModalBoxStandsAtItsTemplatePlaceInItsOwner) {
    // The owner is a top-level window here, at a place of its own.
    TDialog owner(nullptr, "Sample", &app);
    ASSERT_TRUE(owner.Create());
    QWidget* ownerWidget = widget(owner.HWindow);
    ownerWidget->show();
    TDialog box(&owner, 9, &app); // at x 12, y 10
    QPoint at, expected;
    // Both positions are taken while the box is open. Units are built from the box, not the owner:
    // the box uses 8-point type and the owner 10, so 12 and 10 units come to different pixels in
    // each.
    const auto seen = onNextModal([&](QWidget* w) {
        at = w->pos();
        expected = ownerWidget->mapToGlobal(Units(w).point(12, 10));
        zel::test::pressOk(w);
    });
    box.Execute();
    ASSERT_TRUE(seen->shown);
    EXPECT_EQ(at, expected);
}

TEST_F(Platform, LoadStringCopiesIntoTheBufferAndFindsResources) {
    char buffer[12];
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(app.LoadString(3, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "three");
    // Filling with 'x' makes the end of the write visible: five characters, a NUL at index 5, and
    // an untouched 'x' at index 6. The comparison gives explicit lengths because the text contains
    // a NUL.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(app.LoadString(9, buffer, 6), 5); // cut to maxCount - 1
    EXPECT_EQ(std::string(buffer, 7), std::string("exact\0x", 7));
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(app.LoadString(5, buffer, sizeof buffer), 0); // no such string: untouched
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '\0'));
    EXPECT_EQ(app.LoadString(2, buffer, sizeof buffer), 0);
    EXPECT_EQ(app.LoadString(3, buffer, 0), 0);

    // Addresses are compared, so the lookup must hand out the table's own entries and not copies.
    // "Samples" shows that the whole name has to match, not just its beginning.
    EXPECT_EQ(app.FindDialog("SAMPLE"), &kDialogs[0]);
    EXPECT_EQ(app.FindDialog(7), &kDialogs[0]);
    EXPECT_EQ(app.FindDialog(8), &kDialogs[1]);
    EXPECT_EQ(app.FindDialog("Samples"), nullptr);
    EXPECT_EQ(app.FindDialog(0), nullptr);
    EXPECT_NE(app.FindIcon("dot"), nullptr);
    EXPECT_EQ(app.FindIcon("ZelIcon"), nullptr);
}

TEST_F(Platform, WindowTextConvertsAndNeverOverrunsTheBuffer) {
    TDialog dialog(nullptr, "Sample", &app);
    ASSERT_TRUE(dialog.Create());
    HWND edit = dialog.GetDlgItem(101);
    auto* line = qobject_cast<QLineEdit*>(widget(edit));

    EXPECT_TRUE(SetWindowText(edit, "12 \xB5V \x80"));
    EXPECT_EQ(line->text(), QString::fromUtf8("12 µV €"));

    // One character of each sort: plain, two that have a single-byte code, two that have none, and
    // a plain one. The emoji takes two QChars but must give one '?', so six bytes come back.
    line->setText(QString::fromUtf8("1µ€ĉ😀x"));
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetWindowText(edit, buffer, 8), 6);
    EXPECT_EQ(std::string(buffer, 9), std::string("1\xB5\x80??x\0##", 9)); // one '?' a character

    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetWindowText(edit, buffer, 4), 3); // at most count - 1, then the NUL
    EXPECT_EQ(std::string(buffer, 6), std::string("1\xB5\x80\0##", 6));
    EXPECT_EQ(GetWindowText(edit, buffer, 1), 0);
    EXPECT_EQ(buffer[0], '\0');
    // This byte is left from the call before: with a count of 1 only the NUL at index 0 may be
    // written.
    EXPECT_EQ(buffer[1], '\xB5');
    EXPECT_EQ(GetWindowText(edit, buffer, 0), 0);
    EXPECT_EQ(GetWindowText(nullptr, buffer, 8), 0);

    EXPECT_TRUE(SetWindowText(edit, ""));
    EXPECT_EQ(line->text(), "");
    HWND button = dialog.GetDlgItem(104);
    EXPECT_EQ(GetWindowText(button, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Plain");
}

// The idle hook: called as the main loop runs dry, never in a modal box's loop, with a count
// that grows while the hook asks for more and starts again after it declines. The test drives
// the loop itself: every idle call posts the next step, so what it sees depends on events, not
// on how fast the machine is.
class IdleApp : public TApplication {
public:
    IdleApp() : TApplication("Idle test", &kResources) {}
    // The frame gets the Sample dialog as its client and becomes MainWindow, which Run and the
    // tests use afterwards.
    void InitMainWindow() override {
        MainWindow = new TFrameWindow(nullptr, "Idle", new TDialog(nullptr, "Sample"), true, this);
    }
    // Returns false on every fourth call, so the counts handed in should run 0, 1, 2, 3 and then
    // start at 0 again. The step is queued, not called directly: it runs after this returns, and
    // its event is what makes the loop run dry once more.
    bool IdleAction(long count) override {
        counts.push_back(count);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (onIdle)
            QMetaObject::invokeMethod(qApp, onIdle, Qt::QueuedConnection);
        return ++calls % 4 != 0;
    }
    std::function<void()> onIdle; // posted after each idle call
    std::vector<long> counts;
    int calls = 0;
};

TEST(PlatformRun, IdleActionRunsWhenTheLoopRunsDryAndNotInModalBoxes) {
    // Twelve steps cover three full rounds of four idle calls, and the modal box opens at step 5,
    // away from the first and last.
    constexpr int kSteps = 12, kModalStep = 5;
    IdleApp app;
    std::vector<int> callsBeforeStep;
    int callsAfterModal = -1;
    app.onIdle = [&] {
        // Recorded before anything else in the step, so that entry i holds the number of idle
        // calls made up to then.
        callsBeforeStep.push_back(app.calls);
        const int step = static_cast<int>(callsBeforeStep.size());
        if (step == kModalStep) {
            const auto seen = onNextModal();
            app.MainWindow->MessageBox("modal", "modal");
            EXPECT_TRUE(seen->shown);
            callsAfterModal = app.calls;
        } else if (step == kSteps) {
            // Clearing the hook stops further steps from being posted. The step now running is the
            // queued copy, so emptying the member does not destroy it. Closing the main window
            // then ends Run.
            app.onIdle = nullptr;
            widget(app.MainWindow->HWindow)->close();
        }
    };
    EXPECT_EQ(app.Run(), 0);
    ASSERT_EQ(callsBeforeStep.size(), static_cast<std::size_t>(kSteps));
    // One idle call before each step: the loop ran dry once per posted event.
    for (int i = 0; i < kSteps; ++i)
        EXPECT_EQ(callsBeforeStep[i], i + 1) << "step " << i + 1;
    EXPECT_EQ(callsAfterModal, kModalStep); // none while the box was open
    for (std::size_t i = 0; i < app.counts.size(); ++i)
        EXPECT_EQ(app.counts[i], static_cast<long>(i % 4)) << i;
}

TEST(PlatformRun, FrameShrinksToItsClientAndTakesItsStyleWhenMade) {
    IdleApp app;
    app.InitMainWindow();
    TFrameWindow* frame = app.MainWindow;
    // The icon is set before the frame has a window and must still show once it is made. The name
    // "None" is unknown and is refused; the known one is then set again.
    EXPECT_TRUE(frame->SetIcon(nullptr, "Dot"));
    EXPECT_FALSE(frame->SetIcon(nullptr, "None"));
    EXPECT_TRUE(frame->SetIcon(nullptr, "Dot"));
    // Style bits are read when the window is made, so they have to be cleared before Create.
    frame->Attr.Style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME);
    ASSERT_TRUE(frame->Create());
    QWidget* w = widget(frame->HWindow);
    QWidget* client = widget(frame->GetClientWindow()->HWindow);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->parentWidget(), w);
    EXPECT_EQ(client->pos(), QPoint(0, 0));
    // The frame has no size of its own in this test: it must fit its client exactly, with the
    // client at the origin.
    EXPECT_EQ(w->size(), client->size());
    EXPECT_EQ(w->minimumSize(), w->maximumSize()); // no sizing border
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->windowTitle(), "Idle");
    EXPECT_FALSE(w->windowIcon().isNull());
}

TEST(PlatformRun, TheProcessEntryReportsAnErrorThatEscapes) {
    // A writable array, because argv elements are char* and a string literal cannot be one. The
    // null after it ends argv as in a real main.
    char name[] = "zelcalc-test";
    char* argv[] = {name, nullptr};
    testing::internal::CaptureStderr();
    // The exception must not pass out of RunProgram: it becomes status 1 and a line on standard
    // error made of the program's name and what(). A normal return, as with 42 below, is passed
    // through unchanged.
    const int status = zel::platform::RunProgram(
        1, argv, [](int, char**) -> int { throw std::runtime_error("out of memory"); });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zelcalc-test: out of memory\n");
    EXPECT_EQ(zel::platform::RunProgram(1, argv, [](int, char**) { return 42; }), 42);
}

} // namespace
