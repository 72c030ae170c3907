// SPDX-License-Identifier: MIT
#include "zel/tools/result_table.h"

#include <set>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace zel::tools {
namespace {

const QKeySequence kCopyCommand(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

} // namespace

ResultTable::ResultTable(const QString& name, QWidget* parent) : QTableWidget(parent) {
    setAccessibleName(name);
    setObjectName(name);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setTabKeyNavigation(false);
    fitRows();
}

void ResultTable::showRows(const std::vector<QStringList>& rows) {
    int columns = 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    clearSpans();
    clear();
    setRowCount(static_cast<int>(rows.size()));
    setColumnCount(columns);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            setItem(static_cast<int>(r), c, new QTableWidgetItem(rows[r][c]));
    // A short row's last cell runs to the end: "Bands" and its colours.
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (const int cells = static_cast<int>(rows[r].size()); cells > 0 && cells < columns)
            setSpan(static_cast<int>(r), cells - 1, 1, columns - cells + 1);
    showHeadings();
    resizeColumnsToContents();
    resizeRowsToContents();
    fitRows();
}

void ResultTable::setHeadings(const QStringList& headings) {
    headings_ = headings;
    horizontalHeader()->setVisible(!headings.isEmpty());
    if (rowCount() == 0)
        clearLines();
}

void ResultTable::showHeadings() {
    if (headings_.isEmpty())
        return;
    if (columnCount() == 0)
        setColumnCount(static_cast<int>(headings_.size()));
    setHorizontalHeaderLabels(headings_.mid(0, columnCount()));
    if (rowCount() == 0)
        resizeColumnsToContents(); // the headings alone: all of them in view
}

void ResultTable::fitRows() {
    // As tall as its rows, at least four: the page does not jump while the answer changes.
    const int emptyRow = verticalHeader()->defaultSectionSize();
    int height = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    for (int r = 0; r < rowCount(); ++r)
        height += rowHeight(r);
    height += std::max(0, 4 - rowCount()) * emptyRow;
    setFixedHeight(height + 2 * frameWidth());
}

void ResultTable::clearLines() {
    clearSpans();
    clear();
    setRowCount(0);
    setColumnCount(0);
    showHeadings();
    fitRows();
}

QString ResultTable::rowText(int row) const {
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c)
        if (const QTableWidgetItem* cell = item(row, c))
            cells << cell->text();
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

QString ResultTable::linesText() const {
    QString text;
    for (int r = 0; r < rowCount(); ++r)
        text += rowText(r);
    return text;
}

QString ResultTable::selectedLines() const {
    std::set<int> rows;
    for (const QTableWidgetItem* cell : selectedItems())
        rows.insert(cell->row());
    if (rows.empty())
        return linesText(); // nothing picked: the whole answer
    QString text;
    for (const int r : rows)
        text += rowText(r);
    return text;
}

void ResultTable::copySelection() const {
    if (rowCount() > 0)
        QApplication::clipboard()->setText(selectedLines());
}

void ResultTable::copyCommand() const {
    if (command_)
        QApplication::clipboard()->setText(command_());
}

void ResultTable::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (command_ && QKeySequence(event->keyCombination()) == kCopyCommand) {
        copyCommand();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ResultTable::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"), this, &ResultTable::copySelection);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(rowCount() > 0);
    menu.addAction(tr("Select &All"), this, &QTableWidget::selectAll)->setEnabled(rowCount() > 0);
    if (command_)
        menu.addAction(tr("Copy as co&mmand"), this, &ResultTable::copyCommand)
            ->setShortcut(kCopyCommand);
    menu.exec(event->globalPos());
}

QPushButton* copyCommandButton(const ResultTable* table, QWidget* parent) {
    auto* button = new QPushButton(ResultTable::tr("Copy as co&mmand"), parent);
    button->setObjectName(QStringLiteral("Copy as command"));
    button->setToolTip(ResultTable::tr("The zelcalc-cli command that prints these lines (%1)")
                           .arg(kCopyCommand.toString(QKeySequence::NativeText)));
    QObject::connect(button, &QPushButton::clicked, table, [table] { table->copyCommand(); });
    return button;
}

} // namespace zel::tools
