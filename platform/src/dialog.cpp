#include "zel/platform/dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "private.h"
#include "text.h"
#include "zel/platform/application.h"

using namespace zel::platform;
using zel::res::ControlClass;
using zel::res::ControlTemplate;
using zel::res::DialogTemplate;

struct TDialogPrivate {
    std::vector<std::pair<int, QPointer<QWidget>>> controls; // template order
    QPointer<QDialog> modal;                                 // while Execute runs
    bool executing = false;
};

const TResponseTableEntry TDialog::ResponseTable[] = {
    CommandEntry(IDOK, &TDialog::CmOk),
    CommandEntry(IDCANCEL, &TDialog::CmCancel),
    MessageEntry(WM_PAINT, &TDialog::EvPaint),
    EndOfTable,
};

namespace {

// Dialog units on the dialog's font: a quarter of the average character width across, an
// eighth of the character height down.
struct DialogUnits {
    int baseX, baseY;

    explicit DialogUnits(const QFont& font) {
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        baseX = (width / 26 + 1) / 2;
        baseY = metrics.height();
    }
    int x(int units) const { return scale(units, baseX, 4); }
    int y(int units) const { return scale(units, baseY, 8); }
    QRect rect(const ControlTemplate& c) const { return {x(c.x), y(c.y), x(c.cx), y(c.cy)}; }

private:
    static int scale(int units, int base, int per) {
        const long product = static_cast<long>(units) * base;
        return static_cast<int>((product + (product >= 0 ? per / 2 : -per / 2)) / per);
    }
};

// The host's sans-serif face stands in for the template's, at the template's size. (Asking
// the font database for the template's face first would cost start-up a font-alias search.)
QFont dialogFont(const DialogTemplate& t) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(t.pointSize > 0 ? t.pointSize : 8);
    return font;
}

// A modal dialog's widget: Escape and the title bar's close button send command 2.
class DialogWidget final : public QDialog {
public:
    DialogWidget(TDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
    void reject() override { owner_.HandleCommand(IDCANCEL); }

private:
    TDialog& owner_;
};

// Paint requests reach the dialog's response table; the widgets then paint as usual.
class PaintRelay final : public QObject {
public:
    PaintRelay(TDialog& owner, QWidget* widget) : QObject(widget), owner_(owner) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == parent())
            owner_.HandleMessage(WM_PAINT, 0);
        return false;
    }

private:
    TDialog& owner_;
};

// A drop-down list whose opened list gets its scroll bar the first time it opens: making the
// list view earlier would cost start-up for nothing.
class DropDownList final : public QComboBox {
public:
    DropDownList(Qt::ScrollBarPolicy policy, QWidget* parent)
        : QComboBox(parent), policy_(policy) {}
    void showPopup() override {
        view()->setVerticalScrollBarPolicy(policy_);
        QComboBox::showPopup();
    }

private:
    Qt::ScrollBarPolicy policy_;
};

bool isStaticText(const ControlTemplate& c) {
    const auto type = c.style & zel::res::SS_TYPEMASK;
    return c.kind == ControlClass::Static && !c.text.empty() &&
           (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
}

bool overlaps(int a, int aLength, int b, int bLength) {
    return a < b + bLength && b < a + aLength;
}

// A control without text of its own is named, for assistive technology, after the static
// text that labels it: the nearest one on its left in the same row, else the nearest one
// above it, with no other control in between. This holds whatever the template order.
QString labelFor(const DialogTemplate& t, const ControlTemplate& c) {
    const ControlTemplate* best = nullptr;
    int bestGap = 0;
    auto consider = [&](bool sameRow) {
        for (const ControlTemplate& s : t.controls) {
            if (!isStaticText(s))
                continue;
            const int gap = sameRow ? c.x - (s.x + s.cx) : c.y - (s.y + s.cy);
            const bool aligned =
                sameRow ? overlaps(s.y, s.cy, c.y, c.cy) : overlaps(s.x, s.cx, c.x, c.cx);
            if (!aligned || gap < 0 || (best && gap >= bestGap))
                continue;
            const bool blocked = std::any_of(t.controls.begin(), t.controls.end(), [&](auto& k) {
                if (&k == &c || k.kind == ControlClass::Static)
                    return false;
                return sameRow ? overlaps(k.y, k.cy, c.y, c.cy) && k.x >= s.x + s.cx &&
                                     k.x + k.cx <= c.x
                               : overlaps(k.x, k.cx, c.x, c.cx) && k.y >= s.y + s.cy &&
                                     k.y + k.cy <= c.y;
            });
            if (!blocked)
                best = &s, bestGap = gap;
        }
    };
    consider(true);
    if (!best)
        consider(false);
    if (!best)
        return {};
    QString name = fromWindows1252(best->text);
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

QWidget* makeControl(TDialog& owner, const ControlTemplate& c, QWidget* parent,
                     const DialogUnits& units, const QFontMetrics& metrics) {
    const QString text = fromWindows1252(c.text);
    QRect r = units.rect(c);
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlClass::Button: {
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(false);
        button->setDefault((c.style & zel::res::BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        const int id = c.id;
        QObject::connect(button, &QPushButton::clicked, button,
                         [&owner, id] { owner.HandleCommand(id); });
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
        auto* combo = new DropDownList(scrollBar, parent);
        combo->setEditable(type == CBS_DROPDOWN);
        // The template's height includes the opened list.
        const int closed = combo->sizeHint().height();
        combo->setMaxVisibleItems(std::max(1, (r.height() - closed) / metrics.height()));
        r.setHeight(closed);
        w = combo;
        break;
    }
    case ControlClass::Static: {
        const auto type = c.style & zel::res::SS_TYPEMASK;
        if (type == SS_BLACKFRAME) {
            auto* frame = new QFrame(parent);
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

} // namespace

TDialog::TDialog(TWindow* parent, TResId resId, TModule* module)
    : TWindow(parent, nullptr, module), resId_(std::move(resId)),
      dd_(std::make_unique<TDialogPrivate>()) {}

TDialog::~TDialog() = default;

bool TDialog::IsModal() const {
    return dd_->executing;
}

HWND TDialog::PerformCreate() {
    TModule* module = GetModule();
    const DialogTemplate* t = module ? module->FindDialog(resId_) : nullptr;
    if (!t)
        return nullptr;
    Attr.Style = t->style;

    QWidget* parentWidget = GetParent() ? widgetOf(GetParent()->HWindow) : nullptr;
    const bool child = !dd_->executing && (t->style & WS_CHILD);
    QWidget* w = nullptr;
    if (child) {
        w = new QWidget(parentWidget);
    } else {
        w = new DialogWidget(*this, parentWidget);
        w->setWindowFlags(windowFlagsFor(t->style, Qt::Dialog));
    }
    w->setWindowTitle(fromWindows1252(t->caption.empty() ? Title() : t->caption));

    const QFont font = dialogFont(*t);
    w->setFont(font);
    const DialogUnits units(font);
    const QFontMetrics metrics(font);
    if (child)
        w->move(units.x(t->x), units.y(t->y));
    const QSize size(units.x(t->cx), units.y(t->cy));
    if (t->style & WS_THICKFRAME)
        w->resize(size);
    else
        w->setFixedSize(size);

    dd_->controls.clear();
    QWidget* previousStop = nullptr;
    for (const ControlTemplate& c : t->controls) {
        QWidget* control = makeControl(*this, c, w, units, metrics);
        if (c.kind != ControlClass::Static && !qobject_cast<QPushButton*>(control))
            if (const QString name = labelFor(*t, c); !name.isEmpty())
                control->setAccessibleName(name);
        if (c.style & WS_TABSTOP) {
            if (previousStop)
                QWidget::setTabOrder(previousStop, control);
            previousStop = control;
        }
        dd_->controls.emplace_back(c.id, control);
    }
    new PaintRelay(*this, w);
    return handleOf(w);
}

HWND TDialog::GetDlgItem(int id) const {
    for (const auto& [controlId, widget] : dd_->controls)
        if (controlId == id && widget)
            return handleOf(widget.data());
    return nullptr;
}

void TDialog::SetupWindow() {
    // Control objects stand for the template's controls of their ids.
    for (TWindow* child : Children())
        if (child->BindsToTemplate() && !child->HWindow)
            if (HWND control = GetDlgItem(child->Attr.Id)) {
                child->Bind(control);
                child->SetupWindow();
            }
    TWindow::SetupWindow();
}

int TDialog::Execute() {
    dd_->executing = true;
    int result = -1;
    if (Create()) {
        dd_->modal = qobject_cast<QDialog*>(widgetOf(HWindow));
        if (dd_->modal)
            result = dd_->modal->exec();
    }
    dd_->executing = false;
    QWidget* widget = widgetOf(HWindow);
    TWindowPrivate::detach(*this);
    delete widget;
    return result;
}

void TDialog::Destroy(int retVal) {
    if (dd_->executing && dd_->modal) {
        dd_->modal->done(retVal);
        return;
    }
    TWindow::Destroy(retVal);
}

bool TDialog::Find(TEventInfo& info, TEqualOperator equal) {
    info.Object = this;
    return SearchEntries(ResponseTable, info, equal) || TWindow::Find(info, equal);
}

void TDialog::CmOk() {
    CloseWindow(IDOK);
}
void TDialog::CmCancel() {
    CloseWindow(IDCANCEL);
}
void TDialog::EvPaint() {}
