// SPDX-License-Identifier: MIT
#include "gui_support.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace zel::test {

void pressOk(QWidget* box) {
    QPushButton* chosen = nullptr;
    for (auto* button : box->findChildren<QPushButton*>()) {
        // An OK label replaces a default button found earlier, while a default button is taken
        // only if nothing is chosen yet. With a default Cancel followed by "&OK", OK is clicked;
        // the ampersand is only the shortcut mark.
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
            chosen = button;
        else if (!chosen && button->isDefault())
            chosen = button;
    }
    // Without a suitable button a dialog is ended with -1, which is neither Accepted nor Rejected.
    if (chosen)
        QTest::mouseClick(chosen, Qt::LeftButton);
    else if (auto* dialog = qobject_cast<QDialog*>(box))
        dialog->done(-1);
}

// Returns at once, so call it before the action that opens the box: the box's own event loop then
// runs the timer. The record is shared with the timer's callback and fills in later. If no box
// opens, shown stays false and the watch remains armed for a later one.
std::shared_ptr<ModalSeen> onNextModal(std::function<void(QWidget*)> handle) {
    auto seen = std::make_shared<ModalSeen>();
    // A box already open when the watch is armed is not the next one, so a test can wait for a
    // second box opened from the first.
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == before || !box->isVisible())
            return;
        // Stopped before handle runs, since handle may process events and a further tick would
        // record the box twice. Deletion is deferred because this code runs inside the timer's own
        // signal.
        timer->stop();
        timer->deleteLater();
        seen->shown = true;
        seen->title = box->windowTitle();
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            seen->isMessageBox = true;
            seen->text = message->text();
            seen->hasIcon = message->icon() != QMessageBox::NoIcon;
        } else {
            QStringList texts;
            for (auto* label : box->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
            seen->text = texts.join(QLatin1Char('\n'));
        }
        // Read before handle is called, as closing the box may destroy its buttons.
        for (auto* button : box->findChildren<QPushButton*>())
            if (button->isVisible())
                seen->buttons << button->text().remove(QLatin1Char('&'));
        handle(box);
    });
    timer->start();
    return seen;
}

Units::Units(const QWidget* dialog) {
    const QFontMetrics m(dialog->font());
    const int letters =
        m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds the average of 52 widths in integers: a total of 390 gives 390 / 26 = 15, then (15 +
    // 1) / 2 = 8, for an average of 7.5.
    x = (letters / 26 + 1) / 2;
    y = m.height();
}

QRect Units::rect(int left, int top, int width, int height) const {
    // A horizontal unit is a quarter of x and a vertical one an eighth of y; adding half the
    // divisor rounds to nearest. With x = 7, 50 units give (350 + 2) / 4 = 88. Width and height
    // are scaled on their own, not as differences between scaled edges.
    const auto sx = [&](int u) { return (u * x + 2) / 4; };
    const auto sy = [&](int u) { return (u * y + 4) / 8; };
    return {sx(left), sy(top), sx(width), sy(height)};
}

void typeInto(QWidget* field, const QString& text) {
    // Only a line edit is cleared; any other widget receives the keys on top of what it holds.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->clear();
    field->setFocus();
    QTest::keyClicks(field, text);
}

void click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Fails a test that leaves a modal box open, and closes the box so that the run goes on.
class ModalWatchdog : public QObject {
public:
    explicit ModalWatchdog(QObject* parent) : QObject(parent), timer_(this) {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* box = QApplication::activeModalWidget();
            // Any change of the active box, including to none, restarts the clock, so the limit
            // applies to one box at a time. The remembered pointer is only compared, never
            // dereferenced, because its box may be gone.
            if (box != box_) {
                box_ = box;
                since_.start();
                return;
            }
            // since_ has been started by the time box is non-null here, because box_ begins as
            // null and the first box seen takes the branch above.
            if (box && since_.elapsed() > kModalWatchdogMs) {
                ADD_FAILURE() << "a modal box was left open: \"" << box->windowTitle().toStdString()
                              << "\"";
                // A dialog can refuse close(), so it is ended through done(), which also lets a
                // blocked exec() return.
                if (auto* dialog = qobject_cast<QDialog*>(box))
                    dialog->done(-1);
                else
                    box->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QWidget* box_ = nullptr;
    QElapsedTimer since_;
};

void startModalWatchdog() {
    new ModalWatchdog(qApp);
}

bool activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, kModalWatchdogMs); // a hang guard only
}

void prepareEnvironment() {
    // The last argument 0 keeps a platform already set by the caller, so the tests can be watched
    // on a real display; the locale below is forced instead.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LC_ALL", "C.UTF-8", 1); // the C locale, with the UTF-8 that Qt expects
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        // The user id gives each user a separate folder, and mode 0700 is what Qt expects of a
        // runtime folder.
        const std::string runtime = "/tmp/zelcalc-tests-" + std::to_string(getuid());
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    // The offscreen platform's notice about size hints is noise in every test's output.
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.contains(QLatin1String("propagateSizeHints")))
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        });
}

} // namespace zel::test
