// SPDX-License-Identifier: MIT
// The floor of zelcalc-tools' start: a bare Qt Widgets window with five empty tab pages and
// nothing else, written apart from the tools window (bench/tools_startup.sh).
#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare tabs"));
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    layout->addWidget(tabs);
    for (const char* name : {"One", "Two", "Three", "Four", "Five"})
        tabs->addTab(new QWidget(tabs), QString::fromLatin1(name));
    window.resize(760, 820);
    window.show();
    return QApplication::exec();
}
