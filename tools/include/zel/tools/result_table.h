// SPDX-License-Identifier: MIT
// An answer as the command line prints it, one line a row and one column a cell:
// read-only, selectable, copied as the same tab-separated lines (Ctrl+C, the context menu),
// with "Copy as command" for the command line that prints it.
#pragma once

#include <functional>
#include <vector>

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace zel::tools {

class ResultTable : public QTableWidget {
public:
    ResultTable(const QString& name, QWidget* parent);

    // One row a line, one cell a column; replaces what was shown.
    void showRows(const std::vector<QStringList>& rows);
    void clearLines();
    // All rows as the lines they came from, or those of the selected cells' rows.
    QString linesText() const;
    QString selectedLines() const;
    // The columns' headings, shown over the columns the answer fills (all of them while it is
    // empty) and read by screen readers with each cell; not part of the copied lines.
    void setHeadings(const QStringList& headings);
    // The command line for "Copy as command"; none: the entry is left out.
    void setCommand(std::function<QString()> command) { command_ = std::move(command); }

    void copySelection() const;
    void copyCommand() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString rowText(int row) const;
    void fitRows();
    void showHeadings();
    QStringList headings_;
    std::function<QString()> command_;
};

// A visible "Copy as command" for `table`'s command: what Ctrl+Shift+C and the context menu copy.
QPushButton* copyCommandButton(const ResultTable* table, QWidget* parent);

} // namespace zel::tools
