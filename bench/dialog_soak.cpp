// SPDX-License-Identifier: MIT
// Soak of the real calculator dialog under the offscreen platform: random commands, each
// checked against the engine, and the resident memory every 10,000 commands. Not a test:
//   dialog_soak [commands]        (100,000 unless told)
// Exits non-zero on a mismatch, or when memory grows by 512 KiB or more after the first
// 10,000 commands.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "zel/app/zelapp.h"
#include "zel/engine/calculation.h"
#include "zel/resources/program.h"
#include "zel/resources/resource.h"

namespace {

using namespace zel::res;
using zel::Quantity;

// Reads the figure after the six characters of "VmRSS:"; atol skips the blanks and stops at the
// unit, so "VmRSS:   5120 kB" gives 5120. Without such a line the result is -1.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// The handle is taken to be the widget's own pointer, with no check here; callers narrow the
// result with qobject_cast.
QWidget* widget(HWND h) {
    return reinterpret_cast<QWidget*>(h);
}

// Counts boxes dismissed; main compares it before and after a click to tell whether a refusal
// opened exactly one.
int gBoxes = 0;

// Presses OK on whatever modal box is open when it runs.
void dismissModal() {
    QWidget* box = QApplication::activeModalWidget();
    // With no box open nothing is counted, so a calculation that succeeds leaves gBoxes as it was.
    if (!box)
        return;
    ++gBoxes;
    // The ampersand that marks a shortcut is removed first, so "&OK" matches too.
    for (auto* button : box->findChildren<QAbstractButton*>())
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
            button->click();
            return;
        }
    // A dialog without an OK button is ended directly, or its modal loop would go on waiting.
    if (auto* dialog = qobject_cast<QDialog*>(box))
        dialog->done(0);
}

// Compares bits, so 0.0 and -0.0 differ, yet two NaNs match whatever their payloads.
bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// One dialog lives through the whole run, so entries and unit choices left by one command carry
// into the next. Boxes are modal and block the click that opens them, so each dismissal is queued
// beforehand.
int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    const long commands = argc > 1 ? std::atol(argv[1]) : 100000;
    TZelApplication app;
    QTimer::singleShot(0, dismissModal); // the About box at start
    app.InitInstance();
    TZelDlg& dlg = *app.Dialog;

    // Both lists follow the engine's order of quantities, so indexOf(q) also picks the field and
    // its unit list; index 2 is resistance.
    const int fieldIds[] = {IDC_VOLTS, IDC_CURRENT, IDC_OHMS, IDC_WATTS};
    const int unitIds[] = {IDC_VUNIT, IDC_IUNIT, IDC_RUNIT, IDC_WUNIT};
    auto field = [&](int i) {
        return qobject_cast<QLineEdit*>(widget(dlg.GetDlgItem(fieldIds[i])));
    };
    auto units = [&](int i) {
        return qobject_cast<QComboBox*>(widget(dlg.GetDlgItem(unitIds[i])));
    };
    auto button = [&](int id) { return qobject_cast<QPushButton*>(widget(dlg.GetDlgItem(id))); };
    QComboBox* standard = qobject_cast<QComboBox*>(widget(dlg.GetDlgItem(IDC_STDVALS)));

    static const char* const pieces[] = {"",
                                         "0",
                                         "1",
                                         "12",
                                         "-3",
                                         "4.7",
                                         ".5",
                                         "1e3",
                                         "2e-6",
                                         "1,5",
                                         "abc",
                                         " 7",
                                         "+9",
                                         "1e999",
                                         "-1e-300",
                                         "\xb5",
                                         "1234567890123456789",
                                         "0.0000",
                                         "x",
                                         "1e300",
                                         "-0",
                                         "9.76"};
    // The fixed seed repeats the same commands on each run, so a reported command number can be
    // reached again.
    std::mt19937 random(12345);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto randomText = [&] {
        std::string text;
        // Joins one to three pieces, so "12" and "abc" can give "12abc"; the empty piece allows
        // blank text.
        for (int n = pick(3) + 1; n > 0; --n)
            text += pieces[pick(std::size(pieces))];
        return QString::fromLatin1(text);
    };

    long mismatches = 0, calculations = 0, refusals = 0, clears = 0, pastes = 0, abouts = 0,
         unitChanges = 0;
    auto mismatch = [&](const char* what, long n) {
        // Prints the first ten only, but counts them all for the exit status.
        if (++mismatches <= 10)
            std::fprintf(stderr, "command %ld: %s\n", n, what);
    };
    auto screen = [&] {
        QStringList shown;
        // Field i's text lands at 2 * i and its unit index at 2 * i + 1; the standard value's
        // index comes last, at 8.
        for (int i = 0; i < 4; ++i)
            shown << field(i)->text() << QString::number(units(i)->currentIndex());
        return shown << QString::number(standard->currentIndex());
    };

    std::vector<long> samples;
    for (long n = 1; n <= commands; ++n) {
        const int what = pick(100);
        if (what < 45) { // Calculate, with new entries in a random number of fields
            const int filled = pick(5);
            // Each field gets text with a chance of filled in 4: 0 blanks all four, 4 gives each a
            // random text.
            for (int i = 0; i < 4; ++i)
                field(i)->setText(pick(4) < filled ? randomText() : QString());
            std::array<std::string, 4> latin;
            // These views point into latin, which must stay unchanged until calculate returns.
            std::array<std::string_view, 4> texts;
            zel::Selections selected{};
            for (int i = 0; i < 4; ++i) {
                latin[i] = field(i)->text().toLatin1().toStdString();
                texts[i] = latin[i];
                selected[i] = units(i)->currentIndex();
            }
            // Worked out before the click, because a solved calculation writes its results over
            // the fields.
            const zel::Calculation expected = zel::calculate(texts, selected);
            const QStringList before = screen();
            const int boxes = gBoxes;
            QTimer::singleShot(0, dismissModal);
            button(IDC_CALCULATE)->click();
            // If no box opened, the queued dismissal is still pending; running it here keeps it
            // from reaching a later command.
            QCoreApplication::processEvents();
            ++calculations;
            const zel::Cells cells{dlg.volts_, dlg.current_, dlg.ohms_, dlg.watts_};
            // The dialog's cells must match the engine's even when the calculation is refused.
            for (int i = 0; i < 4; ++i)
                if (!same(cells[i], expected.cells[i]))
                    mismatch("value cell", n);
            if (!expected.solved) {
                ++refusals;
                // A refusal must open exactly one box and leave texts, units and the standard
                // value untouched.
                if (gBoxes != boxes + 1 || screen() != before)
                    mismatch("refusal", n);
            } else {
                for (const auto& result : expected.results) {
                    const auto* r = &result;
                    const int i = zel::indexOf(r->quantity);
                    if (field(i)->text() != QString::fromLatin1(r->text.c_str()) ||
                        units(i)->currentIndex() != r->unitIndex)
                        mismatch("result", n);
                }
                // The entries solved from must keep their text and unit; only the results may be
                // rewritten.
                for (Quantity q : expected.solved->known) {
                    const int i = zel::indexOf(q);
                    if (field(i)->text() != before[2 * i] ||
                        units(i)->currentIndex() != selected[i])
                        mismatch("entry changed", n);
                }
            }
        } else if (what < 55) {
            button(IDC_CLEAR)->click();
            ++clears;
            for (int i = 0; i < 4; ++i)
                if (!field(i)->text().isEmpty())
                    mismatch("clear", n);
            if (dlg.volts_ != 0 || dlg.current_ != 0 || dlg.ohms_ != 0 || dlg.watts_ != 0)
                mismatch("clear cells", n);
        } else if (what < 70) {
            // Gives -1 to 95, covering an empty selection and 96 list entries.
            const int index = pick(97) - 1; // -1: nothing selected
            standard->setCurrentIndex(index);
            button(IDC_PASTE)->click();
            ++pastes;
            // Paste should show the entry's first four characters, or blank the field when nothing
            // is selected.
            const QString expected =
                index < 0 ? QString()
                          : QString::fromLatin1(zel::res::e96Strings()[index].text.data(), 4);
            if (field(2)->text() != expected)
                mismatch("paste", n);
        } else if (what < 75) {
            const QStringList before = screen();
            QTimer::singleShot(0, dismissModal);
            button(IDC_ABOUT)->click();
            QCoreApplication::processEvents();
            ++abouts;
            if (screen() != before)
                mismatch("about", n);
        } else {
            QComboBox* box = units(pick(4));
            // Nothing is checked here; the new unit counts when a later Calculate reads the
            // selections.
            box->setCurrentIndex(pick(box->count()));
            ++unitChanges;
        }
        if (n % 10000 == 0) {
            // Objects waiting on deleteLater are freed before sampling, as processEvents alone may
            // leave them and they would look like growth.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            samples.push_back(residentKiB());
        }
    }

    std::printf("commands %ld: calculate %ld (refused %ld), clear %ld, paste %ld, about %ld, "
                "unit changes %ld; boxes dismissed %d\n",
                commands, calculations, refusals, clears, pastes, abouts, unitChanges, gBoxes);
    std::printf("mismatches with the engine: %ld\n", mismatches);
    std::printf("resident memory (KiB) every 10,000 commands:");
    for (long s : samples)
        std::printf(" %ld", s);
    // Measured from the first sample and never below 0: 40000, 40300, 40100 gives 300. Under
    // 10,000 commands there are no samples, the loop is skipped and growth stays 0.
    long growth = 0;
    for (long s : samples)
        growth = std::max(growth, s - samples.front());
    std::printf("\ngrowth after the first 10,000 commands: %ld KiB (bar: under 512)\n", growth);
    widget(app.MainWindow->HWindow)->close();
    return mismatches == 0 && growth < 512 ? 0 : 1;
}
