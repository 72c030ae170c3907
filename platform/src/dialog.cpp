// SPDX-License-Identifier: MIT
#include "zel/platform/dialog.h"

#include <QDialog>
#include <QEvent>

#include "closing.h"
#include "placement.h"
#include "template_widgets.h"
#include "text.h"
#include "widget_link.h"
#include "window_flags.h"
#include "zel/platform/module.h"

using namespace zel::platform;
using zel::res::DialogTemplate;

// Execute sets `executing` before Create, so PerformCreate can choose the kind of widget by it,
// and Destroy reads it with `modal` to choose how to end the box.
struct TDialogPrivate {
    TemplateControls controls; // template order
    QPointer<QDialog> modal;   // while Execute runs
    bool executing = false;
};

const TResponseTableEntry TDialog::ResponseTable[] = {
    CommandEntry(IDOK, &TDialog::CmOk),
    CommandEntry(IDCANCEL, &TDialog::CmCancel),
    MessageEntry(WM_PAINT, &TDialog::EvPaint),
    EndOfTable,
};

namespace {

// A modal dialog's widget: Escape and the title bar's close button send command 2; its run
// ends as closing.h says.
class DialogWidget final : public QDialog {
public:
    DialogWidget(TDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
    // QDialog would end the run here. Instead the box stays open unless the handler found for
    // IDCANCEL ends it.
    void reject() override { owner_.HandleCommand(IDCANCEL); }
    // On Wayland this can return with the box still shown; exec() then ends later, when the
    // pending hide runs.
    void done(int result) override {
        if (!endModalAfterLastFrame(this, result))
            QDialog::done(result);
    }

private:
    TDialog& owner_;
};

// Paint requests reach the dialog's response table; the widgets then paint as usual.
class PaintRelay final : public QObject {
public:
    // The widget is the relay's parent, so the relay is deleted with it.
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

} // namespace

TDialog::TDialog(TWindow* parent, TResId resId, TModule* module)
    : TWindow(parent, nullptr, module), resId_(std::move(resId)),
      dd_(std::make_unique<TDialogPrivate>()) {}

TDialog::~TDialog() = default;

bool TDialog::IsModal() const {
    return dd_->executing;
}

// Makes nothing and returns null when there is no module or the module lacks the template.
HWND TDialog::PerformCreate() {
    TModule* module = GetModule();
    const DialogTemplate* t = module ? module->FindDialog(resId_) : nullptr;
    if (!t)
        return nullptr;
    Attr.Style = t->style;

    QWidget* parentWidget = GetParent() ? widgetOf(GetParent()->HWindow) : nullptr;
    // An executing dialog ignores WS_CHILD: Execute needs a QDialog to run, and a plain widget
    // would leave its result at -1.
    const bool child = !dd_->executing && (t->style & WS_CHILD);
    QWidget* w = nullptr;
    int top = 0; // a title bar of the box's own, above the template's area
    if (child) {
        w = new QWidget(parentWidget);
    } else {
        w = new DialogWidget(*this, parentWidget);
        top = makeTopLevel(w, t->style, Qt::Dialog);
    }
    w->setWindowTitle(fromWindows1252(t->caption.empty() ? Title() : t->caption));

    w->setFont(dialogFont(*t));
    // Measured only after the font is set, because the units that size and place everything below
    // come from it.
    const DialogUnits units = measureUnits(w->font());
    if (child)
        w->move(units.x(t->x), units.y(t->y));
    // The box's own title bar adds to the template's height: 200 pixels of template and a 30 pixel
    // bar make 230, and the controls start 30 down.
    const QSize size(units.x(t->cx), units.y(t->cy) + top);
    if (t->style & WS_THICKFRAME)
        w->resize(size);
    else
        w->setFixedSize(size);
    if (!child) // the template's place, from the owner's client area
        placeBox(w, parentWidget, QPoint(units.x(t->x), units.y(t->y)));

    dd_->controls =
        makeControls(*t, w, units, QPoint(0, top), [this](int id) { HandleCommand(id); });
    new PaintRelay(*this, w);
    return handleOf(w);
}

// With duplicate ids, the first control in template order that still has a widget wins.
HWND TDialog::GetDlgItem(int id) const {
    for (const auto& [controlId, widget] : dd_->controls)
        if (controlId == id && widget)
            return handleOf(widget.data());
    return nullptr;
}

// Binds children before the base class's setup runs. A child whose id is not in the template stays
// without a window.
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

// Returns -1 when no modal box could be run, otherwise the result given to done().
int TDialog::Execute() {
    dd_->executing = true;
    int result = -1;
    if (Create()) {
        dd_->modal = qobject_cast<QDialog*>(widgetOf(HWindow));
        if (dd_->modal)
            result = dd_->modal->exec();
    }
    dd_->executing = false;
    // Fetched before detach, since the widget must still be disposed of once this object has let
    // go of it.
    QWidget* widget = widgetOf(HWindow);
    TWindowPrivate::detach(*this);
    if (widget)
        dispose(widget);
    return result;
}

// For a running box this only ends exec(); Execute then detaches and disposes of the widget.
void TDialog::Destroy(int retVal) {
    if (dd_->executing && dd_->modal) {
        dd_->modal->done(retVal);
        return;
    }
    TWindow::Destroy(retVal);
}

// The dialog's own entries are tried before TWindow's.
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
// Nothing to draw: the widget paints itself after the relay returns.
void TDialog::EvPaint() {}
