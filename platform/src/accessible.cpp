// SPDX-License-Identifier: MIT
#include "accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

#include <utility>

#include "drop_down.h"

namespace zel::platform {
namespace {

constexpr const char* kPurpose = "zelPurpose";
constexpr const char* kRole = "zelAccessibleRole";

QLabel* purposeLabel(const QComboBox* list) {
    return list->findChild<QLabel*>(QLatin1String(kPurpose), Qt::FindDirectChildrenOnly);
}

// Qt's own account of a combo box keeps its list view, and so every item, in the tree once the
// list has been made: a closed list's items then say they are showing, at made-up places, and
// its current item says it has the focus beside the control that really has it. Here the
// items are children only while the list is open; the name is the current item, as Qt and GTK
// have it, and the purpose comes from the label the list is "labelled by".
class DropDownAccessible final : public QAccessibleWidget {
public:
    explicit DropDownAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if ((t == QAccessible::Name && list()->accessibleName().isEmpty()) ||
            t == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = openList() != nullptr;
        return s;
    }

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto all = children();
        return index >= 0 && index < static_cast<int>(all.size())
                   ? QAccessible::queryAccessibleInterface(all[static_cast<std::size_t>(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto all = children();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (child && all[i] == child->object())
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if (QLabel* label = purposeLabel(list()); label && (match & QAccessible::Label))
            found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
        return found;
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction())
            return QAccessibleWidget::doAction(action);
        if (openList())
            list()->hidePopup();
        else
            list()->showPopup();
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(object()); }
    // Without making the view: it is made when the list first opens.
    QAbstractItemView* openList() const {
        auto* view = list()->findChild<QAbstractItemView*>();
        return view && view->isVisible() ? view : nullptr;
    }
    std::vector<QObject*> children() const {
        std::vector<QObject*> all;
        if (QLabel* label = purposeLabel(list()))
            all.push_back(label);
        if (QAbstractItemView* view = openList())
            all.push_back(view);
        return all;
    }
};

QAccessibleInterface* makeInterface(const QString&, QObject* object) {
    if (auto* list = dynamic_cast<DropDownList*>(object))
        return new DropDownAccessible(list);
    // A line around a group of controls: a separator says what it is, where a frame would be
    // taken for a window of its own.
    if (auto* frame = dynamic_cast<DecorationFrame*>(object))
        return new QAccessibleWidget(frame, QAccessible::Separator);
    if (auto* widget = qobject_cast<QWidget*>(object))
        if (const QVariant role = widget->property(kRole); role.isValid())
            return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    return nullptr;
}

} // namespace

void labelByPurpose(QComboBox* list, const QString& purpose) {
    auto* label = new QLabel(purpose, list);
    label->setObjectName(QLatin1String(kPurpose));
    label->setTextFormat(Qt::PlainText);
    label->hide();
}

void announceAs(QWidget* widget, QAccessible::Role role) {
    installAccessibility();
    widget->setProperty(kRole, static_cast<int>(role));
}

void installAccessibility() {
    static const bool installed = (QAccessible::installFactory(makeInterface), true);
    (void)installed;
}

} // namespace zel::platform
