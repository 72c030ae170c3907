// SPDX-License-Identifier: MIT
// The yardstick for the calculator's start-up: a bare Qt Widgets program that shows one
// dialog with the calculator's kinds and number of controls (4 entry fields, 5 lists filled
// with the same items, 4 buttons, 6 labels, 1 frame) on the same font.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

// Builds a fixed-size dialog from hard-coded tables, placing each control by absolute coordinates
// instead of a layout, then runs the event loop until the window closes. Controls are
// heap-allocated with the dialog as parent, which deletes them when it goes out of scope.
int main(int argc, char** argv) {
    // Must precede the first widget; being declared first, it also outlives the dialog.
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(10);
    dialog.setFont(font);
    dialog.setFixedSize(400, 208);

    const char* const lists[][7] = {
        {"KV", "V", "mV", "µV"},
        {"A", "mA", "µA", "nA"},
        {"x10E0", "x10E1", "x10E2", "x10E3(K)", "x10E4", "x10E5", "x10E6(M)"},
        {"KW", "W", "mW", "µW"}};
    // Shorter rows of the lists are padded with null pointers, so these counts stop the fill loop
    // before them.
    const int counts[] = {4, 4, 7, 4};
    const char* const labels[] = {"Volts", "Current", "Resistance", "Power"};
    for (int row = 0; row < 4; ++row) {
        auto* label = new QLabel(QString::fromLatin1(labels[row]), &dialog);
        label->setGeometry(6, 15 + row * 38, 74, 16);
        (new QLineEdit(&dialog))->setGeometry(88, 11 + row * 38, 110, 23);
        auto* units = new QComboBox(&dialog);
        for (int i = 0; i < counts[row]; ++i)
            units->addItem(QString::fromUtf8(lists[row][i]));
        units->setGeometry(202, 11 + row * 38, 78, 24);
    }
    auto* standard = new QComboBox(&dialog);
    // Steps through one decade in 96 equal ratios, rounded to two decimals: k = 0 gives "1.00", k
    // = 48 gives 3.1623, shown as "3.16", and k = 95 gives "9.76".
    for (int k = 0; k < 96; ++k)
        standard->addItem(QString::number(qRound(std::pow(10.0, k / 96.0) * 100) / 100.0, 'f', 2));
    standard->setGeometry(306, 128, 74, 24);
    const char* const buttons[] = {"Calculate", "Clear", "< Paste <<", "About"};
    for (int i = 0; i < 4; ++i)
        (new QPushButton(QString::fromLatin1(buttons[i]), &dialog))
            ->setGeometry(294, 11 + i * 38, 96, 24);
    (new QLabel(QStringLiteral("Standard 1%"), &dialog))->setGeometry(300, 156, 86, 16);
    (new QLabel(QStringLiteral("Resistors"), &dialog))->setGeometry(310, 173, 66, 16);
    auto* frame = new QFrame(&dialog);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setGeometry(290, 83, 104, 111);
    dialog.show();
    // show() returned at once, so painting and input are handled here.
    return app.exec();
}
