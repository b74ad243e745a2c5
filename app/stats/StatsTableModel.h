#pragma once

#include "StatsTable.h"

#include <QAbstractTableModel>

// A statistics table for a list view. The display role shows each cell as the tables print it;
// the sort role holds the value itself, so numbers sort as numbers.
namespace stats {

class StatsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int SortRole = Qt::UserRole;

    explicit StatsTableModel(QObject* parent = nullptr);

    void setTable(const StatsTable& table);
    const StatsTable& table() const { return m_table; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    StatsTable m_table;
};

} // namespace stats
