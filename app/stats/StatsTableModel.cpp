#include "StatsTableModel.h"

namespace stats {

StatsTableModel::StatsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void StatsTableModel::setTable(const StatsTable& table)
{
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
    case Qt::DisplayRole: {
        // Long texts (a 10,000-character note used as a bait) show their first line only.
        const QString text = cellText(value, kind);
        return text.size() > 200 ? text.left(200) + QChar(0x2026) : text;
    }
    case Qt::ToolTipRole:
        return cellText(value, kind).left(1000);
    case SortRole:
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
