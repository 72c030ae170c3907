#include "zel/platform/window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cstring>

#include "private.h"
#include "text.h"
#include "zel/platform/application.h"

using namespace zel::platform;

void TWindowPrivate::attach(TWindow& window, QWidget* widget, bool owns) {
    TWindowPrivate& d = *window.d_;
    d.widget = widget;
    d.ownsWidget = owns;
    window.HWindow = handleOf(widget);
    QObject::connect(widget, &QObject::destroyed, &d.guard, [&window, widget] {
        if (window.HWindow == handleOf(widget))
            window.HWindow = nullptr;
    });
}

void TWindowPrivate::detach(TWindow& window) {
    TWindowPrivate& d = *window.d_;
    if (d.widget)
        QObject::disconnect(d.widget, nullptr, &d.guard, nullptr);
    d.widget = nullptr;
    d.ownsWidget = false;
    window.HWindow = nullptr;
}

namespace zel::platform {

void fitToText(QWidget* control) {
    QSize need;
    Qt::Alignment grow = Qt::AlignHCenter | Qt::AlignVCenter;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        const QFontMetrics metrics(label->font());
        need = QSize(metrics.horizontalAdvance(label->text()), metrics.height());
        grow = label->alignment();
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        need = button->minimumSizeHint();
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        need = QSize(0, edit->minimumSizeHint().height());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < combo->count(); ++i)
            fitToItem(combo, combo->itemText(i));
        return;
    } else {
        return;
    }
    QRect r = control->geometry();
    if (const int dw = need.width() - r.width(); dw > 0) {
        if (grow & Qt::AlignRight)
            r.setLeft(r.left() - dw);
        else if (grow & Qt::AlignHCenter)
            r.adjust(-dw / 2, 0, dw - dw / 2, 0);
        else
            r.setRight(r.right() + dw);
    }
    if (const int dh = need.height() - r.height(); dh > 0) {
        if (grow & Qt::AlignTop)
            r.setBottom(r.bottom() + dh);
        else
            r.adjust(0, -dh / 2, 0, dh - dh / 2);
    }
    control->setGeometry(r);
}

namespace {

// Fits a control to its text each time it is shown: text set while it is hidden costs
// nothing until it is needed.
class FitOnShow final : public QObject {
public:
    explicit FitOnShow(QWidget* control) : QObject(control) { control->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent())
            fitToText(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void fitWhenShown(QWidget* control) {
    new FitOnShow(control);
    if (control->isVisible())
        fitToText(control);
}

void fitToItem(QComboBox* combo, const QString& item) {
    // Only an item wider than every earlier one can need more room.
    static const char* const widestKey = "zelWidestItem";
    const QFontMetrics metrics(combo->font());
    const int width = metrics.horizontalAdvance(item);
    if (width <= combo->property(widestKey).toInt())
        return;
    combo->setProperty(widestKey, width);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QSize contents(width, metrics.height());
    const QSize need =
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo);
    if (need.width() > combo->width())
        combo->resize(need.width(), combo->height());
}

Qt::WindowFlags windowFlagsFor(std::uint32_t style, Qt::WindowType kind) {
    Qt::WindowFlags flags = kind | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Top-level windows only: for children these bits are the group and tab-stop bits.
    if (style & WS_SYSMENU && style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_SYSMENU && style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace zel::platform

namespace {

// The frame's own widget: closing it goes through the framework's CloseWindow.
class FrameWidget final : public QWidget {
public:
    explicit FrameWidget(TFrameWindow& owner) : owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        owner_.CloseWindow(0);
    }

private:
    TFrameWindow& owner_;
};

void setText(QWidget* w, const QString& text);

QString widgetText(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    return w->windowTitle();
}

void setWidgetText(QWidget* w, const QString& text) {
    setText(w, text);
    if (w->isVisible())
        fitToText(w); // a hidden one is fitted when it is shown
}

void setText(QWidget* w, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        combo->setEditText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else
        w->setWindowTitle(text);
}

} // namespace

int GetWindowText(HWND window, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0)
        return 0;
    buffer[0] = '\0';
    QWidget* w = widgetOf(window);
    if (!w)
        return 0;
    const std::string text = toWindows1252(widgetText(w));
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

bool SetWindowText(HWND window, const char* text) {
    QWidget* w = widgetOf(window);
    if (!w)
        return false;
    setWidgetText(w, fromWindows1252(text ? text : ""));
    return true;
}

TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : parent_(nullptr), title_(title ? title : ""), module_(module),
      d_(std::make_unique<TWindowPrivate>()) {
    Attr.Style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    SetParent(parent);
}

TWindow::~TWindow() {
    // Children go first, while the widgets they stand for still exist.
    while (!children_.empty())
        delete children_.back();
    SetParent(nullptr);
    QWidget* widget = d_->widget.data();
    const bool owns = d_->ownsWidget;
    TWindowPrivate::detach(*this);
    if (owns)
        delete widget;
}

void TWindow::SetParent(TWindow* parent) {
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
}

TApplication* TWindow::GetApplication() const {
    return TApplication::Current();
}

TModule* TWindow::GetModule() const {
    if (module_)
        return module_;
    return GetApplication();
}

HWND TWindow::PerformCreate() {
    QWidget* parentWidget = parent_ ? TWindowPrivate::widgetOf(*parent_) : nullptr;
    QWidget* w = new QWidget(parentWidget);
    if (!parentWidget)
        w->setWindowFlags(windowFlagsFor(Attr.Style, Qt::Window));
    w->setWindowTitle(fromWindows1252(title_));
    if (Attr.W > 0 && Attr.H > 0)
        w->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
    return handleOf(w);
}

bool TWindow::Create() {
    if (HWindow)
        return true;
    QWidget* w = widgetOf(PerformCreate());
    if (!w)
        return false;
    TWindowPrivate::attach(*this, w, true);
    SetupWindow();
    if (HWindow && (Attr.Style & WS_VISIBLE) && (Attr.Style & WS_CHILD))
        widgetOf(HWindow)->show();
    return HWindow != nullptr;
}

void TWindow::Bind(HWND window) {
    TWindowPrivate::detach(*this);
    if (window)
        TWindowPrivate::attach(*this, widgetOf(window), false);
}

void TWindow::SetBindToTemplate(int id) {
    Attr.Id = id;
    bindsToTemplate_ = true;
}

void TWindow::SetupWindow() {
    const std::vector<TWindow*> children = children_; // a child may add or remove others
    for (TWindow* child : children)
        if (child->autoCreate_ && !child->BindsToTemplate() && !child->HWindow)
            child->Create();
}

bool TWindow::CanClose() {
    return std::all_of(children_.begin(), children_.end(),
                       [](TWindow* child) { return !child->HWindow || child->CanClose(); });
}

void TWindow::CloseWindow(int retVal) {
    if (CanClose())
        Destroy(retVal);
}

void TWindow::Destroy(int) {
    QWidget* widget = d_->widget.data();
    if (!widget)
        return;
    const bool owns = d_->ownsWidget;
    TWindowPrivate::detach(*this);
    widget->hide();
    if (owns)
        widget->deleteLater(); // it may be inside one of its own event handlers
    if (TApplication* app = GetApplication(); app && app->MainWindow == this)
        app->EndRun(0);
}

void TWindow::Show(int cmdShow) {
    if (QWidget* w = widgetOf(HWindow))
        w->setVisible(cmdShow != SW_HIDE);
}

int TWindow::MessageBox(const char* text, const char* caption, unsigned) {
    QMessageBox box(widgetOf(HWindow));
    box.setWindowTitle(fromWindows1252(caption ? caption : ""));
    box.setTextFormat(Qt::PlainText);
    box.setText(fromWindows1252(text ? text : ""));
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

bool TWindow::Find(TEventInfo& info, TEqualOperator equal) {
    info.Object = this;
    return TEventHandler::Find(info, equal);
}

bool TWindow::HandleMessage(unsigned msg, int id) {
    TEventInfo info(msg, id);
    if (!Find(info))
        return false;
    Dispatch(info);
    return true;
}

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd,
                           bool shrinkToClient, TModule* module)
    : TWindow(parent, title, module), client_(clientWnd), shrinkToClient_(shrinkToClient) {
    if (client_)
        client_->SetParent(this);
}

bool TFrameWindow::SetIcon(TModule* module, TResId iconId) {
    iconModule_ = module;
    iconId_ = iconId;
    hasIcon_ = true;
    TModule* from = module ? module : GetModule();
    const zel::res::IconResource* icon = from ? from->FindIcon(iconId) : nullptr;
    if (!icon)
        return false;
    if (QWidget* w = widgetOf(HWindow))
        w->setWindowIcon(QPixmap(icon->xpm.data()));
    return true;
}

HWND TFrameWindow::PerformCreate() {
    QWidget* parentWidget = GetParent() ? widgetOf(GetParent()->HWindow) : nullptr;
    auto* w = new FrameWidget(*this);
    if (parentWidget)
        w->setParent(parentWidget, windowFlagsFor(Attr.Style, Qt::Window));
    else
        w->setWindowFlags(windowFlagsFor(Attr.Style, Qt::Window));
    w->setWindowTitle(fromWindows1252(Title()));
    return handleOf(w);
}

void TFrameWindow::SetupWindow() {
    if (hasIcon_)
        SetIcon(iconModule_, iconId_);
    TWindow::SetupWindow();
    QWidget* frame = widgetOf(HWindow);
    if (!frame)
        return;
    if (client_ && !client_->HWindow)
        client_->Create();
    if (QWidget* client = client_ ? widgetOf(client_->HWindow) : nullptr) {
        client->move(0, 0);
        client->show();
        if (shrinkToClient_)
            frame->resize(client->size());
    }
    // Without a sizing border the size is the client's alone.
    if (!(Attr.Style & WS_THICKFRAME))
        frame->setFixedSize(frame->size());
}

void TFrameWindow::CloseWindow(int retVal) {
    if (!CanClose())
        return;
    // The client learns that it is closing before its window goes with the frame's.
    if (client_ && client_->HWindow)
        client_->CloseWindow(retVal);
    Destroy(retVal);
}
