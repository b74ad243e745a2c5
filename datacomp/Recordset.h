#pragma once

#include "corvane_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A read-only snapshot of the rows a read returned, detached from the database.
// Values are QString (text), qlonglong (whole numbers), double (prices, as the stored
// single-precision value), QDateTime (dates) or a null QVariant (empty). Field names are
// matched without regard to letter case. The receiver owns it.
class CORVANE_EXPORT Recordset
{
public:
    Recordset(QStringList columns, QList<QVariantList> rows);

    int FieldCount() const { return m_columns.size(); }
    QString FieldName(int index) const { return m_columns.value(index); }
    const QStringList& FieldNames() const { return m_columns; }
    int RecordCount() const { return m_open ? int(m_rows.size()) : 0; }

    void MoveFirst();
    void MoveNext();
    // Start and end tests; both are true when there are no rows (or the set is closed).
    bool IsBOF() const;
    bool IsEOF() const;

    // The named field of the current row; null when there is no current row or no such field.
    QVariant Fields(const QString& name) const;
    bool HasField(const QString& name) const { return fieldIndex(name) >= 0; }
    int fieldIndex(const QString& name) const;
    // The row at `row` (0-based), for readers that walk the snapshot directly.
    const QVariantList& rowAt(int row) const { return m_rows.at(row); }

    bool IsOpen() const { return m_open; }
    void Close();

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    int m_position = 0; // -1 before the first row, size() after the last
    bool m_open = true;
};
