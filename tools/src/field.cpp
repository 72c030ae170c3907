// SPDX-License-Identifier: MIT
#include "zel/tools/field.h"

#include <QEvent>
#include <QPalette>
#include <QShowEvent>

#include <cmath>

namespace zel::tools {

QString plainLabel(const QString& label) {
    QString text = label;
    return text.remove(QLatin1Char('&'));
}

void orderTabs(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

namespace {

double luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

constexpr double kLeastContrast = 4.5;

// Its colour follows the palette of the page it stands on (a theme, a style sheet, a change of
// either): its own palette is the style sheet's once it has one.
class RefusalLabel : public QLabel {
public:
    explicit RefusalLabel(QWidget* parent) : QLabel(parent) {
        if (parent)
            parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            recolour();
        return QLabel::eventFilter(watched, event);
    }
    void showEvent(QShowEvent* event) override {
        recolour();
        QLabel::showEvent(event);
    }

private:
    void recolour() {
        const QWidget* page = parentWidget() ? parentWidget() : this;
        // A style sheet of the application would paint over a palette: a sheet of its own wins.
        const QString sheet =
            QStringLiteral("color: %1;").arg(refusalColour(page->palette()).name(QColor::HexRgb));
        if (styleSheet() != sheet)
            setStyleSheet(sheet);
    }
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor refusalColour(const QPalette& palette) {
    const QColor background = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // From a full red towards the text's side (white or black), the first that reads.
    const bool lighter = luminance(text) >= luminance(background);
    for (int step = 0; step <= 50; ++step) {
        const double lightness = lighter ? 0.5 + step / 100.0 : 0.5 - step / 100.0;
        // In the 8 bits a style sheet names, and measured so.
        const QColor red(QColor::fromHslF(0.0, 1.0, static_cast<float>(lightness)).rgb());
        if (contrastRatio(red, background) >= kLeastContrast)
            return red;
    }
    return text;
}

void showRefusal(QLabel* error, const QString& why, std::initializer_list<QWidget*> inputs) {
    error->setText(why);
    // Said with the input when it has the focus, and when it changes while it has.
    for (QWidget* input : inputs)
        input->setAccessibleDescription(why);
    error->show();
}

void clearRefusal(QLabel* error, std::initializer_list<QWidget*> inputs) {
    error->clear();
    for (QWidget* input : inputs)
        input->setAccessibleDescription(QString());
    error->hide();
}

void Field::showError(const std::string& why) const {
    showRefusal(error, QString::fromStdString(why), {edit});
}

void Field::clearError() const {
    clearRefusal(error, {edit});
}

QLabel* addErrorLabel(QGridLayout* grid, int row, int column, const QString& name,
                      QWidget* parent) {
    auto* error = new RefusalLabel(parent);
    error->setObjectName(name + QStringLiteral(" error"));
    error->setAccessibleDescription(name + QStringLiteral(" error")); // its name: its words
    error->setWordWrap(true);
    error->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    error->hide();
    grid->addWidget(error, row, column, 1, -1);
    // The words reach a reader through the input they concern: no stop of their own.
    error->setFocusPolicy(Qt::ClickFocus);
    return error;
}

void addList(QGridLayout* grid, int row, const QString& label, QComboBox* list, QWidget* parent) {
    const QString name = plainLabel(label);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(list);
    list->setObjectName(name);
    list->setAccessibleName(name);
    grid->addWidget(caption, row, 0);
    grid->addWidget(list, row, 1);
}

Field addField(QGridLayout* grid, int row, const QString& label, QWidget* parent) {
    const QString name = plainLabel(label);
    auto* caption = new QLabel(label, parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(name);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1, 1, -1);
    return {caption, edit, addErrorLabel(grid, row + 1, 1, name, parent)};
}

} // namespace zel::tools
