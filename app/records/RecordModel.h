#pragma once

#include "Recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The rows of a record list. The list keeps the record set it was filled from (sharing its rows,
// not copying them) and an order of its rows, so a loaded row gives the editor the exact stored
// value, not the text the list shows; cell texts are made when the view asks for them, which
// keeps filling a long list cheap.
class RecordModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString caption;
        QString field;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    RecordModel(QString keyField, QList<Column> columns, QObject* parent = nullptr);

    // Replaces every row by the rows of `records`, in the order it delivers them (or in the
    // kept order, see keepSortedBy). A null record set leaves the list empty.
    void fill(const Recordset* records);
    void clear();

    // Sorts the rows once by the text of `column`. Rows added by a later fill come in the
    // record set's order again.
    void sortOnce(int column, Qt::SortOrder order);
    // Keeps every fill sorted ascending by `column` until stopped with -1.
    void keepSortedBy(int column) { m_keptColumn = column; }
    int keptColumn() const { return m_keptColumn; }

    QString key(int row) const;
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;
    int rowOfKey(const QString& key) const;
    const QList<Column>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void sortRows(int column, Qt::SortOrder order);

    QString m_keyField;
    QList<Column> m_columns;
    int m_keyIndex = -1;
    std::vector<int> m_fieldIndex; // record-set field index per column, -1 when missing
    Recordset m_records;
    std::vector<int> m_order; // record-set row of each list row
    int m_keptColumn = -1;
};
