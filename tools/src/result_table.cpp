// SPDX-License-Identifier: MIT
#include "zel/tools/result_table.h"

#include <set>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

namespace zel::tools {
namespace {

const QKeySequence kCopyCommand(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

} // namespace

ResultTable::ResultTable(const QString& name, QWidget* parent)
    : QTableWidget(parent), shrink_(new QTimer(this)) {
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
    // The size follows the contents through sizeHint(), asked again only when it changes: the
    // view's own adjusting asks the whole window to lay out again at every change of a cell.
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    setTabKeyNavigation(false);
    measureLines();
    shrink_->setSingleShot(true);
    shrink_->setInterval(100); // as the busy sign's delay: a quick search never shows a gap
    connect(shrink_, &QTimer::timeout, this, [this] {
        holdPixels(false);
        if (rowCount() > 0)
            return;
        setColumnCount(0);
        widths_.clear();
        showHeadings();
        fitRows();
    });
    fitRows();
}

QSize ResultTable::cellSize(const QString& text) {
    if (const auto known = cellSizes_.constFind(text); known != cellSizes_.cend())
        return *known;
    // What the item delegate answers for a plain text item, without making one.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    const QSize size = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    if (cellSizes_.size() > 4096)
        cellSizes_.clear();
    cellSizes_.insert(text, size);
    return size;
}

void ResultTable::measureLines() {
    // The room of an empty row is the style's; a row of text is as tall as a line of it, and
    // rows come in at that height, so that they need no resizing, nor a repaint for it.
    QHeaderView* rows = verticalHeader();
    rows->resetDefaultSectionSize();
    emptyRow_ = rows->defaultSectionSize();
    rows->setDefaultSectionSize(
        std::max(rows->minimumSectionSize(), cellSize(QStringLiteral("0")).height()));
}

void ResultTable::holdPixels(bool hold) {
    if (viewport()->updatesEnabled() == hold)
        viewport()->setUpdatesEnabled(!hold);
}

void ResultTable::showRows(const std::vector<QStringList>& rows) {
    shrink_->stop();
    holdPixels(false);
    int columns = 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    const int count = static_cast<int>(rows.size());
    if (columnCount() != columns)
        setColumnCount(columns);
    if (rowCount() != count)
        setRowCount(count);
    for (int r = 0; r < count; ++r) {
        const QStringList& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem* cell = item(r, c);
            if (c >= row.size()) {
                if (cell)
                    delete takeItem(r, c);
            } else if (!cell) {
                setItem(r, c, new QTableWidgetItem(row[c]));
            } else if (cell->text() != row[c]) {
                cell->setText(row[c]);
            }
        }
    }
    // A short row's last cell runs to the end: "Bands" and its colours.
    std::vector<int> spans(rows.size(), -1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (const int cells = static_cast<int>(rows[r].size()); cells > 0 && cells < columns)
            spans[r] = cells - 1;
    if (spans != spans_) {
        clearSpans();
        for (int r = 0; r < count; ++r)
            if (const int from = spans[static_cast<std::size_t>(r)]; from >= 0)
                setSpan(r, from, 1, columns - from);
        spans_ = std::move(spans);
    }
    showHeadings();
    fitColumns(rows, columns);
    // Each row as tall as its tallest cell (a text in a fallback font may be taller); most
    // come in at the height of a line.
    for (int r = 0; r < count; ++r) {
        int height = verticalHeader()->minimumSectionSize();
        for (const QString& text : rows[static_cast<std::size_t>(r)])
            height = std::max(height, cellSize(text).height());
        if (rowHeight(r) != height)
            setRowHeight(r, height);
    }
    fitRows();
    // Rows added or taken lay the view out on a timer, which repaints it all a second time.
    executeDelayedItemsLayout();
}

void ResultTable::fitColumns(const std::vector<QStringList>& rows, int columns) {
    std::vector<int> widths(static_cast<std::size_t>(columns), 0);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (c != spans_[r])
                widths[static_cast<std::size_t>(c)] =
                    std::max(widths[static_cast<std::size_t>(c)], cellSize(rows[r][c]).width());
    // A cell that runs to the end has the last column's stretch for its room. Headings, where
    // they are shown, want their room too.
    const QHeaderView* header = horizontalHeader();
    const bool headings = header->isVisibleTo(this);
    for (int c = 0; c < columns; ++c) {
        int& w = widths[static_cast<std::size_t>(c)];
        if (headings)
            w = std::max(w, header->sectionSizeHint(c));
        w = std::clamp(w, header->minimumSectionSize(), header->maximumSectionSize());
    }
    if (widths == widths_)
        return;
    // The view hears of each column's new width and repaints the columns on a timer of its
    // own, after the answer's repaint: a second paint. Sized unheard, the view is laid out and
    // repainted once, with the answer.
    QHeaderView* sections = horizontalHeader();
    bool resized = false;
    {
        const QSignalBlocker quiet(sections);
        for (int c = 0; c < columns; ++c)
            if (const int w = widths[static_cast<std::size_t>(c)]; sections->sectionSize(c) != w) {
                sections->resizeSection(c, w);
                resized = true;
            }
        (void)sections->length(); // the last column's stretch, made now and unheard too
    }
    if (resized) {
        updateGeometries();
        viewport()->update();
    }
    widths_ = std::move(widths);
}

void ResultTable::setHeadings(const QStringList& headings) {
    headings_ = headings;
    horizontalHeader()->setVisible(!headings.isEmpty());
    if (rowCount() == 0) {
        showHeadings();
        fitRows();
    }
}

void ResultTable::showHeadings() {
    if (headings_.isEmpty())
        return;
    if (columnCount() == 0)
        setColumnCount(static_cast<int>(headings_.size()));
    // Set again only when they change: a heading set is a heading repainted.
    const QStringList labels = headings_.mid(0, columnCount());
    bool same = true;
    for (int c = 0; c < labels.size() && same; ++c) {
        const QTableWidgetItem* heading = horizontalHeaderItem(c);
        same = heading && heading->text() == labels[c];
    }
    if (!same)
        setHorizontalHeaderLabels(labels);
    if (rowCount() == 0)
        resizeColumnsToContents(); // the headings alone: all of them in view
}

void ResultTable::fitRows() {
    // As tall as its rows, at least four: the page does not jump while the answer changes.
    int height = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    for (int r = 0; r < rowCount(); ++r)
        height += rowHeight(r);
    height += std::max(0, 4 - rowCount()) * emptyRow_;
    height += 2 * frameWidth();
    setFixedHeight(height); // no change, no layout
    int width = 2 * frameWidth();
    for (const int w : widths_)
        width += w;
    setHint(QSize(width, height));
}

void ResultTable::setHint(QSize hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    updateGeometry();
}

QSize ResultTable::sizeHint() const {
    return hint_;
}

void ResultTable::clearLines() {
    if (rowCount() == 0 && columnCount() == 0)
        return;
    clearSpans();
    spans_.clear();
    // The room, and the lines as they were painted, are kept a moment: an answer that follows
    // at once paints over them, and a search that takes longer shows an empty table.
    holdPixels(isVisible());
    setRowCount(0);
    executeDelayedItemsLayout();
    shrink_->start();
}

void ResultTable::hideEvent(QHideEvent* event) {
    holdPixels(false); // shown again, it paints what it holds
    QTableWidget::hideEvent(event);
}

void ResultTable::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange)
        return;
    // Measured again in the new font or style: the texts shown and their sizes.
    cellSizes_.clear();
    measureLines();
    std::vector<QStringList> rows;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            if (const QTableWidgetItem* cell = item(r, c))
                cells << cell->text();
        rows.push_back(cells);
    }
    widths_.clear();
    if (!rows.empty())
        showRows(rows);
    else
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
