// SPDX-License-Identifier: MIT
// The calculator dialog, driven through its real widgets.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "golden.h"
#include "gui_support.h"
#include "zel/app/zelapp.h"
#include "zel/engine/solving.h"
#include "zel/resources/resource.h"

namespace {

using zel::Quantity;
using namespace zel::res;
using zel::test::onNextModal;
using zel::test::widget;
// The refusal tests compare the box's text with this string exactly, so a change of wording in the
// program must be made here too.
constexpr const char* kRefusal = "Must enter exactly two known parameters!";

// The calculator as the program builds it: the application's main window with the dialog as
// its client, made, and its About box at start closed.
class Calculator : public ::testing::Test {
protected:
    // The modal handler has to be in place before InitInstance, because the About box opens inside
    // that call and waits there until the handler presses OK. A fatal assertion here makes
    // googletest skip the test body, so the tests may rely on dlg and the main window being
    // present.
    void SetUp() override {
        app = std::make_unique<TZelApplication>();
        aboutAtStart = onNextModal([this](QWidget* box) {
            // dlg is still null while this handler runs, as it is assigned after InitInstance
            // returns, so the dialog is reached through app.
            updateDuringAbout = app->Dialog->Update;
            QWidget* frame = widget(app->MainWindow->HWindow);
            // The frame's state has to be captured while the box is open; once InitInstance has
            // returned, the calculator is on screen and its earlier hidden state can no longer be
            // seen.
            frameDuringAbout = {frame->isVisible(), frame->geometry()};
            aboutPlace = box->pos();
            aboutOffset = zel::test::Units(box).point(24, 47); // the About template's x, y
            zel::test::pressOk(box);
        });
        app->InitInstance();
        dlg = app->Dialog;
        ASSERT_NE(app->MainWindow->HWindow, nullptr);
        // Qt reports a focus widget only in the active window, so the keyboard tests depend on
        // this activation.
        ASSERT_TRUE(zel::test::activate(widget(app->MainWindow->HWindow)));
    }

    QLineEdit* field(Quantity q) const {
        // The IDs are looked up by indexOf(q), so they must stand in the same order as the
        // quantities: Volts, Current, Resistance, Power. The cast gives null if the control is not
        // a line edit.
        const int ids[] = {IDC_VOLTS, IDC_CURRENT, IDC_OHMS, IDC_WATTS};
        return qobject_cast<QLineEdit*>(widget(dlg->GetDlgItem(ids[zel::indexOf(q)])));
    }
    QComboBox* list(int id) const { return qobject_cast<QComboBox*>(widget(dlg->GetDlgItem(id))); }
    QComboBox* units(Quantity q) const {
        const int ids[] = {IDC_VUNIT, IDC_IUNIT, IDC_RUNIT, IDC_WUNIT};
        return list(ids[zel::indexOf(q)]);
    }
    QWidget* button(int id) const { return widget(dlg->GetDlgItem(id)); }

    // Picks an item the way a user does with the keyboard.
    static void pick(QComboBox* box, const QString& label) {
        // findText gives -1 for a label the list lacks, which the next assertion turns into a
        // failure. Home selects item 0 and one Down follows for each step of the index, so "µV",
        // at index 3 of the volts list, takes three. The fatal assertions leave this helper but
        // not the calling test.
        const int index = box->findText(label);
        ASSERT_GE(index, 0) << label.toStdString();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), index);
    }
    void enter(Quantity q, const QString& text, const QString& unit) {
        zel::test::typeInto(field(q), text);
        pick(units(q), unit);
    }
    void calculate() { zel::test::click(button(IDC_CALCULATE)); }

    // Every field's text and every list's selection, as the user sees them.
    QStringList screen() const {
        // Gives nine strings: text and unit for the four quantities in turn, then the selected
        // standard value. Tests compare whole lists, so a change in a control they did not touch
        // shows up as well.
        QStringList shown;
        for (Quantity q : zel::kQuantities)
            shown << field(q)->text() << units(q)->currentText();
        shown << list(IDC_STDVALS)->currentText();
        return shown;
    }
    // These are the numbers the dialog stores, as opposed to the texts in its fields; the two can
    // differ after a calculation, a Clear or a Paste, so tests check them separately.
    zel::Cells cells() const { return {dlg->volts_, dlg->current_, dlg->ohms_, dlg->watts_}; }

    std::unique_ptr<TZelApplication> app;
    TZelDlg* dlg = nullptr;
    // The id must belong to a control of the calculator's template, since the search result is
    // dereferenced directly. The reference points into the template and is not a copy.
    const ControlTemplate& templateOf(int id) const {
        const DialogTemplate* t = app->FindDialog(TResId(kZelDlgName));
        const auto c = std::find_if(t->controls.begin(), t->controls.end(),
                                    [id](const ControlTemplate& c) { return c.id == id; });
        return *c;
    }

    std::shared_ptr<zel::test::ModalSeen> aboutAtStart;
    // Minus one means the startup handler has not run; the dialog's own flag is tested for 1 and
    // 0.
    int updateDuringAbout = -1;
    std::pair<bool, QRect> frameDuringAbout; // shown, geometry
    QPoint aboutPlace, aboutOffset;
};

constexpr int kLists[] = {IDC_VUNIT, IDC_IUNIT, IDC_RUNIT, IDC_WUNIT, IDC_STDVALS};

TEST_F(Calculator, SetUpFillsTheListsSelectsTheDefaultsAndShowsAbout) {
    ASSERT_TRUE(aboutAtStart->shown);
    EXPECT_EQ(aboutAtStart->title, "About");
    EXPECT_EQ(aboutAtStart->text, "Zel Calculator\nVersion 1.0");
    EXPECT_EQ(aboutAtStart->buttons, QStringList{"OK"});
    EXPECT_EQ(updateDuringAbout, 1);
    EXPECT_EQ(dlg->Update, 1);

    EXPECT_EQ(screen(), (QStringList{"", "V", "", "A", "", "x10E3(K)", "", "W", "1.00"}));
    EXPECT_EQ(cells(), (zel::Cells{0, 0, 0, 0}));
    // The order matters as well as the labels: voltage, current and power units run from largest
    // to smallest, while the resistance multipliers run from smallest to largest.
    const QStringList expected[] = {
        {"KV", "V", "mV", "µV"},
        {"A", "mA", "µA", "nA"},
        {"x10E0", "x10E1", "x10E2", "x10E3(K)", "x10E4", "x10E5", "x10E6(M)"},
        {"KW", "W", "mW", "µW"}};
    for (Quantity q : zel::kQuantities) {
        QStringList items;
        for (int i = 0; i < units(q)->count(); ++i)
            items << units(q)->itemText(i);
        EXPECT_EQ(items, expected[zel::indexOf(q)]);
    }
    ASSERT_EQ(list(IDC_STDVALS)->count(), 96);
    EXPECT_EQ(list(IDC_STDVALS)->itemText(0), "1.00");
    EXPECT_EQ(list(IDC_STDVALS)->itemText(95), "9.76");
}

TEST_F(Calculator, ShowsTheResultsTableThroughTheFieldsAndLists) {
    for (const auto& row : zel::test::loadGolden()) {
        SCOPED_TRACE("results.tsv:" + std::to_string(row.line));
        // Clear empties the fields but leaves the units as the previous row's result set them, so
        // the loop below picks all four units again for each row.
        zel::test::click(button(IDC_CLEAR));
        for (Quantity q : zel::kQuantities) {
            const int i = zel::indexOf(q);
            // A row's entered columns alternate text and unit, so quantity i has its text at 2i
            // and its unit at 2i+1; Power, with i = 3, uses columns 6 and 7.
            enter(q, QString::fromStdString(row.entered[2 * i]),
                  QString::fromStdString(row.entered[2 * i + 1]));
        }
        calculate();
        QStringList expected;
        for (const auto& column : row.shown)
            expected << QString::fromStdString(column);
        // The first eight strings are the four text and unit pairs; the ninth, the standard value,
        // is no part of a results row.
        EXPECT_EQ(screen().mid(0, 8), expected);
    }
}

TEST_F(Calculator, CellsHoldTheEntriesAndTheShownNumbers) {
    enter(Quantity::Volts, "1", "V");
    enter(Quantity::Current, "1", "mA");
    calculate();
    EXPECT_EQ(field(Quantity::Resistance)->text(), "1000.0000");
    // The cells keep more digits than the fields show. These values follow from a milli factor
    // held in single precision, about 0.0010000000475: 1 V divided by it is 999.9999525 ohms,
    // which rounds to "1000.0000" at four decimals, and 1 V times it is 1.0000000475 mW.
    EXPECT_EQ(cells(), (zel::Cells{1, 1, 999.999952502551, 1.0000000474974513}));
}

TEST_F(Calculator, RefusalShowsTheBoxAndChangesNothing) {
    struct Case {
        std::vector<std::pair<Quantity, QString>> entries;
    };
    // Both sides of the rule are covered: none, one, three and four known values. In the third
    // case "abc" and "0.000" count as unknown, so 12 volts stands alone although three fields hold
    // text.
    const Case cases[] = {
        {{}},
        {{{Quantity::Volts, "12"}}},
        {{{Quantity::Volts, "12"}, {Quantity::Current, "abc"}, {Quantity::Power, "0.000"}}},
        {{{Quantity::Volts, "1"}, {Quantity::Current, "2"}, {Quantity::Resistance, "3"}}},
        {{{Quantity::Volts, "1"},
          {Quantity::Current, "2"},
          {Quantity::Resistance, "3"},
          {Quantity::Power, "4"}}},
    };
    // A unit other than the default is selected so that a refusal which reset the lists would show
    // in the comparison of the screens.
    pick(units(Quantity::Current), "nA");
    for (const Case& c : cases) {
        zel::test::click(button(IDC_CLEAR));
        for (const auto& [q, text] : c.entries)
            zel::test::typeInto(field(q), text);
        const QStringList before = screen();
        // The handler is armed before the press because the box is modal and opens within it. It
        // is armed anew for each case, as it serves one box.
        const auto box = onNextModal();
        calculate();
        ASSERT_TRUE(box->shown);
        EXPECT_TRUE(box->isMessageBox);
        EXPECT_EQ(box->title, "ERROR");
        EXPECT_EQ(box->text, kRefusal);
        EXPECT_EQ(box->buttons, QStringList{"OK"});
        EXPECT_FALSE(box->hasIcon);
        EXPECT_EQ(screen(), before);
    }
    // The cells keep what the last press converted.
    EXPECT_EQ(cells(), (zel::Cells{1, 2, 3, 4}));
}

TEST_F(Calculator, ASecondPressRefusesUnlessAResultShowedAsZero) {
    enter(Quantity::Volts, "12", "V");
    enter(Quantity::Resistance, "2", "x10E3(K)");
    calculate();
    // The first calculation filled Current and Power, so all four fields now hold non-zero numbers
    // and the second press finds four known values instead of two.
    auto box = onNextModal();
    calculate();
    EXPECT_TRUE(box->shown);

    zel::test::click(button(IDC_CLEAR));
    // One microampere through one ohm gives 1 µV and 0.000001 µW. As µW is the smallest power unit
    // in the list, four decimals leave nothing of the power but zeros.
    enter(Quantity::Current, "1", "µA");
    enter(Quantity::Resistance, "1", "x10E0");
    calculate(); // Power shows "0.0000", which then counts as unknown
    EXPECT_EQ(field(Quantity::Power)->text(), "0.0000");
    box = onNextModal();
    calculate();
    EXPECT_TRUE(box->shown); // three known now: volts "1.0000" µV, current and resistance
    // Emptying Volts leaves Current and Resistance as the two known values, since Power's "0.0000"
    // still reads as zero. The calculation therefore goes through and gives the same voltage
    // again.
    zel::test::typeInto(field(Quantity::Volts), "");
    calculate();
    EXPECT_EQ(field(Quantity::Volts)->text(), "1.0000");
    EXPECT_EQ(units(Quantity::Volts)->currentText(), "µV");
}

TEST_F(Calculator, ClearEmptiesFieldsAndCellsAndKeepsEverySelection) {
    enter(Quantity::Volts, "12", "V");
    enter(Quantity::Resistance, "2", "x10E3(K)");
    pick(list(IDC_STDVALS), "4.75");
    calculate();
    EXPECT_EQ(screen(),
              (QStringList{"12", "V", "6.0000", "mA", "2", "x10E3(K)", "72.0000", "mW", "4.75"}));
    zel::test::click(button(IDC_CLEAR));
    // Clear keeps the mA and mW that the calculation selected and does not go back to the A and W
    // of the start.
    const QStringList cleared{"", "V", "", "mA", "", "x10E3(K)", "", "mW", "4.75"};
    EXPECT_EQ(screen(), cleared);
    EXPECT_EQ(cells(), (zel::Cells{0, 0, 0, 0}));
    // A second Clear on an already empty dialog must leave the screen as it is.
    zel::test::click(button(IDC_CLEAR));
    EXPECT_EQ(screen(), cleared);

    const auto box = onNextModal();
    calculate();
    EXPECT_TRUE(box->shown);
}

TEST_F(Calculator, PasteWritesTheSelectedValueIntoResistanceOnly) {
    zel::test::typeInto(field(Quantity::Volts), "5");
    zel::test::typeInto(field(Quantity::Resistance), "old text");
    pick(units(Quantity::Resistance), "x10E5");
    // The 42 is a marker set straight into the cell. Paste changes the field's text alone, so the
    // marker must survive until the next calculation reads the fields.
    dlg->ohms_ = 42;
    zel::test::click(button(IDC_PASTE));
    EXPECT_EQ(field(Quantity::Resistance)->text(), "1.00");

    pick(list(IDC_STDVALS), "9.76");
    zel::test::click(button(IDC_PASTE));
    EXPECT_EQ(screen(), (QStringList{"5", "V", "", "A", "9.76", "x10E5", "", "W", "9.76"}));
    EXPECT_EQ(dlg->ohms_, 42);

    // A pasted value is read like typed text, in the unit then selected.
    pick(units(Quantity::Resistance), "x10E3(K)");
    // 5 V across 9.76 kilohms is 0.0005122951 A, shown as 512.2951 µA. With the x10E5 unit of the
    // paste still selected the current would be a hundred times smaller, so this also shows that
    // the unit is read at the press.
    calculate();
    EXPECT_EQ(field(Quantity::Current)->text(), "512.2951");
    EXPECT_EQ(units(Quantity::Current)->currentText(), "µA");

    // With nothing selected, Paste writes an empty text over the old "9.76" and does not leave the
    // field alone.
    dlg->stdvalsBox->SetSelIndex(-1);
    zel::test::click(button(IDC_PASTE));
    EXPECT_EQ(field(Quantity::Resistance)->text(), "");
    EXPECT_EQ(field(Quantity::Volts)->text(), "5");
}

TEST_F(Calculator, AboutShowsAFreshBoxAndChangesNothing) {
    enter(Quantity::Volts, "12", "V");
    enter(Quantity::Resistance, "2", "x10E3(K)");
    calculate();
    const QStringList before = screen();
    const zel::Cells cellsBefore = cells();
    // The second round shows that the box can be opened again after it was closed, and gives an
    // object left behind by either round a chance to show in the child count below.
    for (int i = 0; i < 2; ++i) {
        const auto box = onNextModal();
        zel::test::click(button(IDC_ABOUT));
        ASSERT_TRUE(box->shown);
        EXPECT_EQ(box->title, "About");
        EXPECT_EQ(box->text, "Zel Calculator\nVersion 1.0");
        EXPECT_EQ(box->buttons, QStringList{"OK"});
    }
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(cells(), cellsBefore);
    EXPECT_EQ(dlg->Children().size(), 9u); // no About object is left behind
}

TEST_F(Calculator, AboutAtStartStandsWhereTheCalculatorThenAppears) {
    QWidget* frame = widget(app->MainWindow->HWindow);
    // The frame is hidden while the startup box is open, yet it already has its final geometry,
    // which is what the box is placed from.
    EXPECT_FALSE(frameDuringAbout.first);
    // The calculator appears where the box was placed from: centred on the screen, with the
    // box at the About template's place in it.
    EXPECT_EQ(frame->geometry(), frameDuringAbout.second);
    EXPECT_EQ(aboutPlace, frame->geometry().topLeft() + aboutOffset);
    const QRect screen = frame->screen()->availableGeometry();
    // The sum of the horizontal and vertical distances may reach two pixels, which leaves room for
    // the rounding when odd and even sizes are centred.
    EXPECT_LE((frame->geometry().center() - screen.center()).manhattanLength(), 2);

    QPoint later, expected;
    // Capturing the locals by reference works because the box opens and closes within the click
    // below, while they are still in scope. Here the offset is taken from the visible dialog's
    // client area, not from the frame's stored corner as at the start.
    const auto box = onNextModal([&](QWidget* about) {
        later = about->pos();
        expected = widget(dlg->HWindow)->mapToGlobal(zel::test::Units(about).point(24, 47));
        zel::test::pressOk(about);
    });
    zel::test::click(button(IDC_ABOUT));
    ASSERT_TRUE(box->shown);
    EXPECT_EQ(later, expected);
}

TEST_F(Calculator, ControlsStayInsideTheirTemplateBoxesAndNoneCoversAnother) {
    QWidget* d = widget(dlg->HWindow);
    const zel::test::Units u(d);
    struct Placed {
        const ControlTemplate* c;
        QWidget* w;
        QRect box; // the template's, in pixels
        std::string name;
    };
    std::vector<Placed> placed;
    for (const ControlTemplate& c : app->FindDialog(TResId(kZelDlgName))->controls) {
        // Controls with id -1 cannot be told apart by id, so the loop below finds their widgets
        // among the dialog's direct children: the black frame by its style and a caption by its
        // text.
        QWidget* w = c.id != -1 ? widget(dlg->GetDlgItem(c.id)) : nullptr;
        for (auto* f : d->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
            // QLabel derives from QFrame, so the exact class is compared; a cast to QFrame would
            // take the labels for the black frame too.
            const bool frame = f->metaObject() == &QFrame::staticMetaObject;
            const auto* label = qobject_cast<QLabel*>(f);
            if (c.id == -1 && frame && (c.style & SS_TYPEMASK) == SS_BLACKFRAME)
                w = f;
            if (c.id == -1 && label && label->text() == QLatin1String(c.text.data(), c.text.size()))
                w = f;
        }
        const std::string name = c.text.empty() ? std::to_string(c.id) : std::string(c.text);
        ASSERT_NE(w, nullptr) << name;
        placed.push_back({&c, w, u.rect(c.x, c.y, c.cx, c.cy), name});
    }
    for (const auto& p : placed) {
        const QRect g = p.w->geometry();
        if (qobject_cast<QComboBox*>(p.w)) {
            EXPECT_TRUE(p.box.contains(g)) << p.name; // the closed box, inside list and all
        } else {
            // Grown, if at all, no further than its text needs.
            const QSize allowed = p.box.size().expandedTo(p.w->minimumSizeHint());
            // The union with the template's box catches a shifted control as well as a grown one:
            // a 40 pixel control moved 5 pixels aside gives a union 45 wide, over the 40 allowed
            // unless its text needs more.
            EXPECT_LE(g.united(p.box).width(), allowed.width()) << p.name;
            EXPECT_LE(g.united(p.box).height(), allowed.height()) << p.name;
        }
    }
    // The black frame is drawn around other controls, so a pair in which it wholly contains the
    // other is exempt. A control that merely crosses the frame's edge is not contained and still
    // fails.
    const auto encloses = [](const Placed& frame, const Placed& other) {
        return frame.c->kind == ControlClass::Static &&
               (frame.c->style & SS_TYPEMASK) == SS_BLACKFRAME &&
               frame.w->geometry().contains(other.w->geometry());
    };
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (!encloses(placed[i], placed[j]) && !encloses(placed[j], placed[i])) {
                // The inner loop starts at i + 1, so each pair is compared once and no control is
                // compared with itself.
                EXPECT_FALSE(placed[i].w->geometry().intersects(placed[j].w->geometry()))
                    << placed[i].name << " and " << placed[j].name;
            }
}

TEST_F(Calculator, ClosedListsShowEachOfTheirItemsWhole) {
    for (int id : kLists) {
        QComboBox* box = list(id);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.subControls = QStyle::SC_All;
        // The style is asked for the part of the closed box that holds the text, because the arrow
        // and the border take some of the box's full width.
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        // The label keeps a pixel clear on either side of the text field.
        for (int i = 0; i < box->count(); ++i)
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)) + 2, field.width())
                << box->itemText(i).toStdString();
    }
}

TEST_F(Calculator, ListsOpenAsTallAsTheirTemplatesAllowWithEachItemWhole) {
    const zel::test::Units u(widget(dlg->HWindow));
    int resistanceRows = 0;
    for (int id : kLists) {
        const ControlTemplate& c = templateOf(id);
        QComboBox* box = list(id);
        // The list has to be open before anything is measured, since the popup and its rows get
        // their real sizes when shown.
        box->showPopup();
        QAbstractItemView* view = box->view();
        QWidget* popup = view->window();
        ASSERT_TRUE(popup->isVisible()) << id;
        // The template's height for a drop-down list covers the closed box and the open list
        // together, so the room for the popup is that height less the closed box.
        const int room = u.rect(0, 0, 0, c.cy).height() - box->height();
        const int row = view->visualRect(box->model()->index(0, 0)).height();
        // Integer division counts whole rows only: a viewport of 70 pixels with rows of 16 gives
        // 4.
        const int rows = view->viewport()->height() / row;
        if (id == IDC_RUNIT)
            resistanceRows = rows;
        EXPECT_LE(popup->height(), room) << id;
        if (rows < box->count()) {
            // A list that cannot show all its items must use its room fully: one more row would
            // have to exceed it. A list that fits may be shorter, so it is not tested.
            EXPECT_GT(popup->height() + row, room) << id; // no room for one more row
        }
        // CBS_DISABLENOSCROLL keeps the scroll bar on show even when all the items fit; without
        // that style it appears only when some do not.
        const bool scrollBar = (c.style & CBS_DISABLENOSCROLL) || rows < box->count();
        EXPECT_EQ(view->verticalScrollBar()->isVisible(), scrollBar) << id;
        EXPECT_GE(popup->width(), box->width()) << id;
        for (int i = 0; i < box->count(); ++i)
            EXPECT_LT(view->fontMetrics().horizontalAdvance(box->itemText(i)),
                      view->viewport()->width())
                << box->itemText(i).toStdString();
        box->hidePopup();
    }
    // The Resistance list's room holds fewer rows than its seven units: it scrolls.
    EXPECT_LT(resistanceRows, 7);
}

TEST_F(Calculator, TabOrderRunsThroughTheRowsThenTheCommands) {
    // The sequence begins and ends with the Volts field, so the last step checks that Tab wraps
    // around from About.
    const int order[] = {IDC_VOLTS, IDC_VUNIT,   IDC_CURRENT, IDC_IUNIT,     IDC_OHMS,
                         IDC_RUNIT, IDC_WATTS,   IDC_WUNIT,   IDC_CALCULATE, IDC_CLEAR,
                         IDC_PASTE, IDC_STDVALS, IDC_ABOUT,   IDC_VOLTS};
    widget(dlg->GetDlgItem(IDC_VOLTS))->setFocus();
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // The key goes to whichever widget has the focus now, not to the one expected, so the walk
        // follows the dialog's real order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), widget(dlg->GetDlgItem(order[i]))) << "step " << i;
    }
}

TEST_F(Calculator, EntryFieldsAreNamedForAssistiveTechnology) {
    EXPECT_EQ(field(Quantity::Volts)->accessibleName(), "Volts");
    EXPECT_EQ(field(Quantity::Current)->accessibleName(), "Current");
    EXPECT_EQ(field(Quantity::Resistance)->accessibleName(), "Resistance");
    EXPECT_EQ(field(Quantity::Power)->accessibleName(), "Power");
}

// A focused push button is the default while it has the focus: Enter and keypad Enter press
// it. Enter in an entry field runs nothing, since the calculator has no default button.
TEST_F(Calculator, EnterPressesTheFocusedButtonAndNothingElse) {
    // The modifiers choose the key: with KeypadModifier it is the keypad's Enter, and with
    // NoModifier, which is zero, it is Return.
    const auto press = [this](int id, Qt::KeyboardModifiers modifiers) {
        QWidget* b = button(id);
        b->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), b);
        QTest::keyClick(b, modifiers ? Qt::Key_Enter : Qt::Key_Return, modifiers);
    };
    enter(Quantity::Volts, "12", "V");
    enter(Quantity::Resistance, "2", "x10E3(K)");
    // One handler serves the whole test. Calculate, Clear and Paste open no box here, so it stays
    // unused until About is pressed at the end, and any earlier box would show in the checks
    // inside the loop.
    const auto modal = onNextModal();
    for (Quantity q : {Quantity::Volts, Quantity::Resistance}) {
        const QStringList before = screen();
        field(q)->setFocus();
        QTest::keyClick(field(q), Qt::Key_Return);
        QTest::keyClick(field(q), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(modal->shown);
        EXPECT_EQ(screen(), before);
        // Enter in a field must not close the calculator either, as accepting a dialog would.
        EXPECT_TRUE(widget(app->MainWindow->HWindow)->isVisible());
    }

    press(IDC_CALCULATE, Qt::NoModifier);
    EXPECT_EQ(field(Quantity::Current)->text(), "6.0000");
    press(IDC_CLEAR, Qt::KeypadModifier);
    EXPECT_EQ(field(Quantity::Current)->text(), "");
    pick(list(IDC_STDVALS), "4.75");
    press(IDC_PASTE, Qt::NoModifier);
    EXPECT_EQ(field(Quantity::Resistance)->text(), "4.75");
    press(IDC_ABOUT, Qt::KeypadModifier);
    EXPECT_TRUE(modal->shown);
    EXPECT_EQ(modal->title, "About");
}

// A long result shows its beginning, as does every text the dialog writes.
TEST_F(Calculator, WrittenTextsShowTheirStart) {
    // The two extremes of the lists give a very large resistance. x10E6(M) is the largest unit, so
    // the number cannot be scaled down further and needs nine digits before the point.
    enter(Quantity::Volts, "4000", "KV");
    enter(Quantity::Current, "19", "nA");
    calculate();
    QLineEdit* ohms = field(Quantity::Resistance);
    ASSERT_EQ(ohms->text(), "210526321.7436");
    ASSERT_EQ(units(Quantity::Resistance)->currentText(), "x10E6(M)");
    // A line edit scrolls to keep its cursor in view, so a cursor at position 0 keeps the leading
    // digits visible in a narrow field.
    EXPECT_EQ(ohms->cursorPosition(), 0);
    EXPECT_EQ(field(Quantity::Power)->cursorPosition(), 0);
    pick(list(IDC_STDVALS), "9.76");
    zel::test::click(button(IDC_PASTE));
    EXPECT_EQ(ohms->cursorPosition(), 0);
}

// Lists say what they are for in their description and in the label they are labelled by, and
// keep their current item as their name; their items are children only while the list is open,
// so a closed list's items claim neither the focus nor a place on screen. The window is a
// named frame, the black frame a separator, and Paste says what it does.
TEST_F(Calculator, ListsAndTheWindowAreDescribedForAssistiveTechnology) {
    const std::pair<int, QString> lists[] = {
        {IDC_VUNIT, "Volts unit"},
        {IDC_IUNIT, "Current unit"},
        {IDC_RUNIT, "Resistance unit"},
        {IDC_WUNIT, "Power unit"},
        {IDC_STDVALS, "Standard 1% Resistors"},
    };
    for (const auto& [id, purpose] : lists) {
        QComboBox* box = list(id);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Description), purpose);
        EXPECT_EQ(a->text(QAccessible::Name), box->currentText()) << purpose.toStdString();
        const auto labels = a->relations(QAccessible::Label);
        // Exactly one label relation is required, and the assertion is fatal because the next
        // lines read the first entry.
        ASSERT_EQ(labels.size(), 1) << purpose.toStdString();
        EXPECT_EQ(labels[0].first->text(QAccessible::Name), purpose);
        // The label exists for assistive technology alone and must not appear on the dialog, where
        // it would be an extra caption.
        EXPECT_FALSE(static_cast<QWidget*>(labels[0].first->object())->isVisible());
        const auto listChildren = [a] {
            int n = 0;
            for (int i = 0; i < a->childCount(); ++i)
                n += a->child(i)->role() == QAccessible::List;
            return n;
        };
        EXPECT_EQ(listChildren(), 0) << purpose.toStdString();
        box->showPopup();
        EXPECT_EQ(listChildren(), 1) << purpose.toStdString();
        EXPECT_TRUE(a->state().expanded);
        box->hidePopup();
        EXPECT_EQ(listChildren(), 0) << purpose.toStdString();
    }
    // The name follows the selection, so it has to be queried again after a change; the loop above
    // saw just the initial items.
    pick(units(Quantity::Volts), "mV");
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(units(Quantity::Volts))->text(QAccessible::Name),
        "mV");

    QAccessibleInterface* window =
        QAccessible::queryAccessibleInterface(widget(app->MainWindow->HWindow));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Zel Calculator");

    int separators = 0;
    for (auto* f : widget(dlg->HWindow)->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f);
        EXPECT_NE(a->role(), QAccessible::Border); // a frame of a window, to a screen reader
        // The comparison adds 1 for a separator and 0 otherwise. Labels are QFrames too and pass
        // through this loop, so the total of one also shows that none of them takes that role.
        separators += a->role() == QAccessible::Separator;
    }
    EXPECT_EQ(separators, 1);
    QAccessibleInterface* paste = QAccessible::queryAccessibleInterface(button(IDC_PASTE));
    EXPECT_EQ(paste->text(QAccessible::Name), "< Paste <<");
    EXPECT_EQ(paste->text(QAccessible::Description),
              "Paste the selected standard value into Resistance");
}

TEST_F(Calculator, OtherCommandsAreLeftToTheBaseDialog) {
    const QStringList before = screen();
    // HandleCommand returns whether it dealt with the id. IDC_OHMS belongs to a real control but
    // is no command, so it is declined just as an unknown id is; Clear, below, is the contrasting
    // case.
    EXPECT_FALSE(dlg->HandleCommand(IDC_OHMS));
    EXPECT_FALSE(dlg->HandleCommand(99));
    EXPECT_EQ(screen(), before);
    EXPECT_TRUE(dlg->HandleCommand(IDC_CLEAR));
}

TEST_F(Calculator, MainWindowIsTheDialogsFrame) {
    QWidget* frame = widget(app->MainWindow->HWindow);
    QWidget* client = widget(dlg->HWindow);
    EXPECT_TRUE(app->Ctl3dEnabled());
    EXPECT_EQ(frame->windowTitle(), "Zel Calculator");
    EXPECT_FALSE(frame->windowIcon().isNull());
    EXPECT_EQ(frame->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes fix the window's size, so the user cannot resize it by
    // dragging.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    // The dialog fills the frame from its top left corner, with no margin, menu or status bar
    // between them.
    EXPECT_EQ(frame->size(), client->size());
    EXPECT_EQ(client->geometry(), QRect(QPoint(0, 0), frame->size()));
    EXPECT_TRUE(frame->isVisible());
}

// UpdateDialog refreshes nothing, so whether the idle hook calls it cannot be seen; what can
// is that the hook always asks for more idle time and that closing clears the live flag it
// tests.
TEST_F(Calculator, IdleHookAsksForMoreAndClosingClearsTheLiveFlag) {
    EXPECT_EQ(dlg->Update, 1);
    EXPECT_TRUE(app->IdleAction(0));
    EXPECT_TRUE(app->IdleAction(1000));
    // dlg is read again after this, so the dialog object has to outlive the closing of its window.
    widget(app->MainWindow->HWindow)->close(); // closes the dialog through CloseWindow
    EXPECT_EQ(dlg->Update, 0);
    EXPECT_TRUE(app->IdleAction(0));

    // An application on which InitInstance has not run has no dialog, so the idle hook has to cope
    // with a null Dialog before it looks at the flag.
    TZelApplication bare;
    EXPECT_EQ(bare.Dialog, nullptr);
    EXPECT_TRUE(bare.IdleAction(0));
}

} // namespace
