// The calculator dialog, driven through its real widgets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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
constexpr const char* kRefusal = "Must enter exactly two known parameters!";

// The calculator as the program builds it: the application's main window with the dialog as
// its client, made, and its About box at start closed.
class Calculator : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TZelApplication>();
        aboutAtStart = onNextModal([this](QWidget* box) {
            updateDuringAbout = app->Dialog->Update;
            zel::test::pressOk(box);
        });
        app->InitInstance();
        dlg = app->Dialog;
        ASSERT_NE(app->MainWindow->HWindow, nullptr);
        QApplication::setActiveWindow(widget(app->MainWindow->HWindow));
    }

    QLineEdit* field(Quantity q) const {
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
        QStringList shown;
        for (Quantity q : zel::kQuantities)
            shown << field(q)->text() << units(q)->currentText();
        shown << list(IDC_STDVALS)->currentText();
        return shown;
    }
    zel::Cells cells() const { return {dlg->volts_, dlg->current_, dlg->ohms_, dlg->watts_}; }

    std::unique_ptr<TZelApplication> app;
    TZelDlg* dlg = nullptr;
    std::shared_ptr<zel::test::ModalSeen> aboutAtStart;
    int updateDuringAbout = -1;
};

TEST_F(Calculator, SetUpFillsTheListsSelectsTheDefaultsAndShowsAbout) {
    ASSERT_TRUE(aboutAtStart->shown);
    EXPECT_EQ(aboutAtStart->title, "About");
    EXPECT_EQ(aboutAtStart->text, "Zel Calculator\nVersion 1.0");
    EXPECT_EQ(aboutAtStart->buttons, QStringList{"OK"});
    EXPECT_EQ(updateDuringAbout, 1);
    EXPECT_EQ(dlg->Update, 1);

    EXPECT_EQ(screen(), (QStringList{"", "V", "", "A", "", "x10E3(K)", "", "W", "1.00"}));
    EXPECT_EQ(cells(), (zel::Cells{0, 0, 0, 0}));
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
        zel::test::click(button(IDC_CLEAR));
        for (Quantity q : zel::kQuantities) {
            const int i = zel::indexOf(q);
            enter(q, QString::fromStdString(row.entered[2 * i]),
                  QString::fromStdString(row.entered[2 * i + 1]));
        }
        calculate();
        QStringList expected;
        for (const auto& column : row.shown)
            expected << QString::fromStdString(column);
        EXPECT_EQ(screen().mid(0, 8), expected);
    }
}

TEST_F(Calculator, CellsHoldTheEntriesAndTheShownNumbers) {
    enter(Quantity::Volts, "1", "V");
    enter(Quantity::Current, "1", "mA");
    calculate();
    EXPECT_EQ(field(Quantity::Resistance)->text(), "1000.0000");
    EXPECT_EQ(cells(), (zel::Cells{1, 1, 999.999952502551, 1.0000000474974513}));
}

TEST_F(Calculator, RefusalShowsTheBoxAndChangesNothing) {
    struct Case {
        std::vector<std::pair<Quantity, QString>> entries;
    };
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
    pick(units(Quantity::Current), "nA");
    for (const Case& c : cases) {
        zel::test::click(button(IDC_CLEAR));
        for (const auto& [q, text] : c.entries)
            zel::test::typeInto(field(q), text);
        const QStringList before = screen();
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
    auto box = onNextModal();
    calculate();
    EXPECT_TRUE(box->shown);

    zel::test::click(button(IDC_CLEAR));
    enter(Quantity::Current, "1", "µA");
    enter(Quantity::Resistance, "1", "x10E0");
    calculate(); // Power shows "0.0000", which then counts as unknown
    EXPECT_EQ(field(Quantity::Power)->text(), "0.0000");
    box = onNextModal();
    calculate();
    EXPECT_TRUE(box->shown); // three known now: volts "1.0000" µV, current and resistance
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
    const QStringList cleared{"", "V", "", "mA", "", "x10E3(K)", "", "mW", "4.75"};
    EXPECT_EQ(screen(), cleared);
    EXPECT_EQ(cells(), (zel::Cells{0, 0, 0, 0}));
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
    dlg->ohms_ = 42;
    zel::test::click(button(IDC_PASTE));
    EXPECT_EQ(field(Quantity::Resistance)->text(), "1.00");

    pick(list(IDC_STDVALS), "9.76");
    zel::test::click(button(IDC_PASTE));
    EXPECT_EQ(screen(), (QStringList{"5", "V", "", "A", "9.76", "x10E5", "", "W", "9.76"}));
    EXPECT_EQ(dlg->ohms_, 42);

    // A pasted value is read like typed text, in the unit then selected.
    pick(units(Quantity::Resistance), "x10E3(K)");
    calculate();
    EXPECT_EQ(field(Quantity::Current)->text(), "512.2951");
    EXPECT_EQ(units(Quantity::Current)->currentText(), "µA");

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

TEST_F(Calculator, TabOrderRunsThroughTheRowsThenTheCommands) {
    const int order[] = {IDC_VOLTS, IDC_VUNIT,   IDC_CURRENT, IDC_IUNIT,     IDC_OHMS,
                         IDC_RUNIT, IDC_WATTS,   IDC_WUNIT,   IDC_CALCULATE, IDC_CLEAR,
                         IDC_PASTE, IDC_STDVALS, IDC_ABOUT,   IDC_VOLTS};
    widget(dlg->GetDlgItem(IDC_VOLTS))->setFocus();
    for (std::size_t i = 1; i < std::size(order); ++i) {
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
    const auto press = [this](int id, Qt::KeyboardModifiers modifiers) {
        QWidget* b = button(id);
        b->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), b);
        QTest::keyClick(b, modifiers ? Qt::Key_Enter : Qt::Key_Return, modifiers);
    };
    enter(Quantity::Volts, "12", "V");
    enter(Quantity::Resistance, "2", "x10E3(K)");
    const auto modal = onNextModal();
    for (Quantity q : {Quantity::Volts, Quantity::Resistance}) {
        const QStringList before = screen();
        field(q)->setFocus();
        QTest::keyClick(field(q), Qt::Key_Return);
        QTest::keyClick(field(q), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(modal->shown);
        EXPECT_EQ(screen(), before);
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
    enter(Quantity::Volts, "4000", "KV");
    enter(Quantity::Current, "19", "nA");
    calculate();
    QLineEdit* ohms = field(Quantity::Resistance);
    ASSERT_EQ(ohms->text(), "210526321.7436");
    ASSERT_EQ(units(Quantity::Resistance)->currentText(), "x10E6(M)");
    EXPECT_EQ(ohms->cursorPosition(), 0);
    EXPECT_EQ(field(Quantity::Power)->cursorPosition(), 0);
    pick(list(IDC_STDVALS), "9.76");
    zel::test::click(button(IDC_PASTE));
    EXPECT_EQ(ohms->cursorPosition(), 0);
}

// Lists say what they are for in their description and keep their current item as their name;
// the window is a named frame.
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
    }
    pick(units(Quantity::Volts), "mV");
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(units(Quantity::Volts))->text(QAccessible::Name),
        "mV");

    QAccessibleInterface* window =
        QAccessible::queryAccessibleInterface(widget(app->MainWindow->HWindow));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Zel Calculator");
}

TEST_F(Calculator, OtherCommandsAreLeftToTheBaseDialog) {
    const QStringList before = screen();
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
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_EQ(frame->size(), client->size());
    EXPECT_EQ(client->geometry(), QRect(QPoint(0, 0), frame->size()));
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(Calculator, IdleHookReachesTheDialogOnlyWhileItIsLive) {
    EXPECT_TRUE(app->IdleAction(0));
    EXPECT_TRUE(app->IdleAction(1000));
    widget(app->MainWindow->HWindow)->close(); // closes the dialog through CloseWindow
    EXPECT_EQ(dlg->Update, 0);
    EXPECT_TRUE(app->IdleAction(0));

    TZelApplication bare;
    EXPECT_EQ(bare.Dialog, nullptr);
    EXPECT_TRUE(bare.IdleAction(0));
}

} // namespace
