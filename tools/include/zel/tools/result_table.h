// SPDX-License-Identifier: MIT
// An answer as the command line prints it, one line a row and one column a cell:
// read-only, selectable, copied as the same tab-separated lines (Ctrl+C, the context menu),
// with "Copy as command" for the command line that prints it.
#pragma once

#include <functional>
#include <vector>

#include <QPushButton>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>

namespace zel::tools {

class ResultTable : public QTableWidget {
public:
    ResultTable(const QString& name, QWidget* parent);

    // One row a line, one cell a column; replaces what was shown. Only the cells whose texts
    // change are touched, and the columns and rows are sized again only when their contents'
    // sizes change, so that an answer repaints the cells it changes and nothing else moves.
    void showRows(const std::vector<QStringList>& rows);
    // Empty at once; the room of the rows goes a moment later unless rows come back, so that
    // a page answering as you type does not jump (or lay out the window) between two answers.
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

    // As wide as the columns' contents; as tall as the rows, at least four.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString rowText(int row) const;
    // The size a cell of `text` asks for, as the view's own sizing measures it.
    QSize cellSize(const QString& text);
    void fitColumns(const std::vector<QStringList>& rows, int columns);
    void fitRows();
    void showHeadings();
    QStringList headings_;
    void measureLines();
    // Keeps the viewport's pixels as they are (no repaint) while a new answer is awaited.
    void holdPixels(bool hold);
    void setHint(QSize hint);
    std::function<QString()> command_;
    QHash<QString, QSize> cellSizes_; // by text, for the font and style shown
    std::vector<int> spans_;          // per row, the cell that runs to the end, or -1
    std::vector<int> widths_;         // what the columns' contents need
    QSize hint_;
    int emptyRow_ = 0;
    QTimer* shrink_;
};

// A visible "Copy as command" for `table`'s command: what Ctrl+Shift+C and the context menu copy.
QPushButton* copyCommandButton(const ResultTable* table, QWidget* parent);

} // namespace zel::tools
