/*
 * Shows a RecordModel in a read-only, single-selection tree view with no expanding rows, set up
 * from the columns passed in. A header click goes to sortByHeader, which ends any kept sort, flips
 * the list's one direction flag and sorts once. refill hides the sort indicator again, because a
 * fill puts the rows back in the record set's order or the kept column's order. A left click, or a
 * key that setLoadKeys allows, emits rowChosen with the selected row.
 */
#include "RecordList.h"

#include "BusyPointer.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Only caption, field and alignment go to the model; the widths stay with the view and are set in
// the constructor.
QList<RecordModel::Column> modelColumns(const QList<RecordList::Column>& columns)
{
    QList<RecordModel::Column> result;
    for (const auto& column : columns)
        result.append({column.caption, column.field, column.alignment});
    return result;
}

} // namespace

RecordList::RecordList(const QString& objectName, const QString& keyField, const QList<Column>& columns,
                       QWidget* parent)
    : QTreeView(parent), m_model(new RecordModel(keyField, modelColumns(columns), this))
{
    setObjectName(objectName);
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    // The first widths are set while the list is not on the screen. After that a resized column
    // is drawn again at once, not from a timer: the last column takes its stretched width before
    // the list is first drawn, and drawing it again from a timer drew every row of a newly
    // opened list twice.
    disconnect(header(), SIGNAL(sectionResized(int, int, int)), this, SLOT(columnResized(int, int, int)));
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(true);
    for (int c = 0; c < columns.size(); ++c)
        setColumnWidth(c, columns.at(c).width);
    // Stands in for the slot disconnected above, so a resized column is laid out and drawn again
    // at once.
    connect(header(), &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(header(), &QHeaderView::sectionClicked, this, &RecordList::sortByHeader);
}

void RecordList::refill(const Recordset* records)
{
    m_model->fill(records);
    // After a fill the rows are no longer in the header's sort order, so the indicator would
    // mislead.
    header()->setSortIndicatorShown(false);
}

int RecordList::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void RecordList::selectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RecordList::sortByHeader(int column)
{
    BusyPointer busy(this);
    // A header click ends keepSortedBy, so later fills come in the record set's order.
    m_model->keepSortedBy(-1);
    // Flipped before sorting, so the first click goes from false to true and sorts descending.
    m_descending = !m_descending;
    const Qt::SortOrder order = m_descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_model->sortOnce(column, order);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, order);
}

void RecordList::keyPressEvent(QKeyEvent* event)
{
    // The base class runs first, so a key that moves the selection, such as a typed letter that
    // jumps to a row, moves it before the row is loaded.
    QTreeView::keyPressEvent(event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    const bool character = enter || (!text.isEmpty() && text.at(0).isPrint());
    // EnterOnly loads on Return or Enter only; AnyCharacter also loads on any key whose text
    // starts with a printable character.
    const bool loads = m_loadKeys == LoadKeys::EnterOnly ? enter : character;
    if (loads) {
        event->accept();
        const int row = selectedRow();
        if (row >= 0)
            Q_EMIT rowChosen(row);
    }
}

void RecordList::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    // Only a left-button release loads the row.
    if (event->button() != Qt::LeftButton)
        return;
    const int row = selectedRow();
    if (row >= 0)
        Q_EMIT rowChosen(row);
}
