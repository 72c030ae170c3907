// SPDX-License-Identifier: MIT
#include "template_widgets.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accessible.h"
#include "drop_down.h"
#include "fit.h"
#include "labels.h"
#include "text.h"
#include "zel/platform/types.h"

namespace zel::platform {
namespace {

using zel::res::ControlClass;
using zel::res::ControlTemplate;

QRect rectOf(const DialogUnits& units, const ControlTemplate& c, QPoint origin) {
    return {origin.x() + units.x(c.x), origin.y() + units.y(c.y), units.x(c.cx), units.y(c.cy)};
}

// A push button that Enter presses while it has the focus, as Space does: in a dialog the
// focused button acts as the default. Enter elsewhere is left to the dialog.
class PushButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat() &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

QWidget* makeControl(const ControlTemplate& c, QWidget* parent, const DialogUnits& units,
                     QPoint origin, const std::function<void(int)>& command) {
    const QString text = fromWindows1252(c.text);
    QRect r = rectOf(units, c, origin);
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlClass::Button: {
        auto* button = new PushButton(text, parent);
        button->setAutoDefault(false);
        button->setDefault((c.style & zel::res::BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        const int id = c.id;
        QObject::connect(button, &QPushButton::clicked, button, [command, id] { command(id); });
        w = button;
        break;
    }
    case ControlClass::Edit:
        w = new QLineEdit(parent);
        break;
    case ControlClass::ComboBox: {
        const auto type = c.style & zel::res::CBS_TYPEMASK;
        if (type == CBS_SIMPLE) { // its list part is never used: a single-line entry
            w = new QLineEdit(parent);
            break;
        }
        const bool alwaysScroll = (c.style & WS_VSCROLL) && (c.style & CBS_DISABLENOSCROLL);
        const auto scrollBar = alwaysScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
        // The template's height includes the opened list.
        auto* combo = new DropDownList(scrollBar, r.height(), parent);
        combo->setEditable(type == CBS_DROPDOWN);
        r.setHeight(combo->sizeHint().height());
        w = combo;
        break;
    }
    case ControlClass::Static: {
        const auto type = c.style & zel::res::SS_TYPEMASK;
        if (type == SS_BLACKFRAME) {
            auto* frame = new DecorationFrame(parent);
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->lower();
            w = frame;
        } else {
            auto* label = new QLabel(text, parent);
            label->setTextFormat(Qt::PlainText);
            const Qt::Alignment across = type == SS_CENTER  ? Qt::AlignHCenter
                                         : type == SS_RIGHT ? Qt::AlignRight
                                                            : Qt::AlignLeft;
            label->setAlignment(across | Qt::AlignTop);
            w = label;
        }
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
        break;
    }
    }
    w->setGeometry(r);
    fitWhenShown(w);
    if (c.kind != ControlClass::Static)
        w->setFocusPolicy(c.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    if (!(c.style & WS_VISIBLE))
        w->hide();
    return w;
}

// For as long as it lives, the application's default font is the dialog's. An entry field
// lays out its empty text in the default font while it is made, before it takes its dialog's
// font: on any other font that is one more font set up (a font-database match, which costs as
// much as the font database's size) for a text nobody sees. Nothing else made meanwhile keeps
// the default: every control takes the dialog's font, and message boxes made later the
// default that was there before.
class DefaultFontOf final {
public:
    explicit DefaultFontOf(const QWidget* dialog) : previous_(QGuiApplication::font()) {
        if (dialog->font() != previous_)
            QGuiApplication::setFont(dialog->font());
    }
    ~DefaultFontOf() {
        if (QGuiApplication::font() != previous_)
            QGuiApplication::setFont(previous_);
    }
    DefaultFontOf(const DefaultFontOf&) = delete;
    DefaultFontOf& operator=(const DefaultFontOf&) = delete;

private:
    const QFont previous_;
};

} // namespace

// Asking the font database for the template's face first would cost start-up a font-alias
// search. No style hint: fontconfig falls back to its sans-serif face for the family anyway,
// and without one the font shares the fallback search of the toolkit's own default font
// ("Sans Serif" without a desktop's theme), which every entry field runs once.
QFont dialogFont(const zel::res::DialogTemplate& t) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(t.pointSize > 0 ? t.pointSize : 8);
    return font;
}

DialogUnits measureUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, metrics.height()};
}

TemplateControls makeControls(const zel::res::DialogTemplate& t, QWidget* dialog,
                              const DialogUnits& units, QPoint origin,
                              std::function<void(int)> command) {
    installAccessibility();
    const DefaultFontOf defaultFont(dialog);
    TemplateControls controls;
    QWidget* previousStop = nullptr;
    for (const ControlTemplate& c : t.controls) {
        QWidget* control = makeControl(c, dialog, units, origin, command);
        // A drop-down list's name is its current item; what it is for goes in its
        // description and in the label it is labelled by. Other controls without text of
        // their own are named by their label.
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            if (const QString purpose = descriptionFor(t, c); !purpose.isEmpty()) {
                control->setAccessibleDescription(purpose);
                labelByPurpose(list, purpose);
            }
        } else if (c.kind != ControlClass::Static && !qobject_cast<QPushButton*>(control)) {
            if (const QString name = labelFor(t, c); !name.isEmpty())
                control->setAccessibleName(name);
        }
        // What a control does, where its text does not say it.
        if (!c.description.empty())
            control->setAccessibleDescription(fromWindows1252(c.description));
        if (c.style & WS_TABSTOP) {
            if (previousStop)
                QWidget::setTabOrder(previousStop, control);
            previousStop = control;
        }
        controls.emplace_back(c.id, control);
    }
    return controls;
}

} // namespace zel::platform
