/*
 * Serves one StatsTable to Qt views. setTable swaps the whole table in a model reset, and the row
 * and column counts come from its rows and headings. data answers each role from the stored value
 * and its column's CellKind: the text roles go through StatsTable::text, while the sort role gives
 * raw values so a sort proxy orders numbers as numbers.
 */
#include "StatsTableModel.h"

#include "Season.h"

#include <limits>

namespace stats {

StatsTableModel::StatsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void StatsTableModel::setTable(const StatsTable& table)
{
    // The reset brackets the copy, so attached views and proxies drop every old index before the
    // counts change.
    beginResetModel();
    m_table = table;
    endResetModel();
}

int StatsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int StatsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.headings.size());
}

QVariant StatsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_table.rows.size())
        return {};
    const QVariant value = m_table.rows.at(index.row()).value(index.column());
    const CellKind kind = m_table.kinds.value(index.column(), CellKind::Text);
    switch (role) {
    case Qt::DisplayRole:
        return m_table.text(index.row(), index.column());
    case Qt::ToolTipRole:
        return m_table.text(index.row(), index.column()).left(1000);
    case SortRole:
        if (kind == CellKind::Season) // records without a date after every season
            return seasonOfCell(value) == NoDate ? std::numeric_limits<int>::max() : seasonOfCell(value);
        // Text cells sort by their string; every other kind keeps its QVariant, so the proxy
        // compares counts and money numerically.
        return kind == CellKind::Text ? QVariant(value.toString()) : value;
    case Qt::TextAlignmentRole:
        return int(kind == CellKind::Text || kind == CellKind::Season ? Qt::AlignLeft | Qt::AlignVCenter
                                                                      : Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant StatsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_table.headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace stats
