// SPDX-License-Identifier: MIT
// Driving real widgets in tests under Qt's offscreen platform, and catching modal boxes.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zel::test {

struct ModalSeen {
    bool shown = false;
    bool isMessageBox = false;
    bool hasIcon = false;
    QString title;
    QString text; // a message box's text, else the texts of the box's labels, one a line
    QStringList buttons;
};

// Clicks the box's OK button (or its default button).
void pressOk(QWidget* box);

// Arms a one-shot watch: the next modal box that opens is recorded and handed to `handle`,
// which must close it (by default, OK is pressed).
std::shared_ptr<ModalSeen> onNextModal(std::function<void(QWidget*)> handle = pressOk);

// A modal box left open longer than this fails the running test and is closed.
inline constexpr int kModalWatchdogMs = 30000;

// Offscreen platform, C locale, a runtime folder; call before the toolkit starts.
void prepareEnvironment();
// Starts the watchdog on the running toolkit (it goes with it).
void startModalWatchdog();

// Types `text` into the widget as keystrokes, after clearing it.
void typeInto(QWidget* field, const QString& text);
void click(QWidget* button);
// Makes `window` the active window, as a click on it would; true once it is.
bool activate(QWidget* window);

// Dialog units measured independently of the framework, on a dialog's font: the 52 letters'
// average width across, the font's height down, rounded to the nearest pixel.
struct Units {
    int x, y;
    explicit Units(const QWidget* dialog);
    QRect rect(int left, int top, int width, int height) const;
    QPoint point(int left, int top) const { return rect(left, top, 0, 0).topLeft(); }
};

// The widget behind a window handle of the framework.
template <class Handle> QWidget* widget(Handle h) {
    return reinterpret_cast<QWidget*>(h);
}

} // namespace zel::test
