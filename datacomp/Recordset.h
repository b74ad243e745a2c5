#pragma once

#include "corvane_export.h"

#include <memory>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A read-only snapshot of the rows a read returned, detached from the database.
// Values are QString (text), qlonglong (whole numbers), double (prices, as the stored
// single-precision value), QDateTime (dates) or a null QVariant (empty). Field names are
// matched without regard to letter case. The receiver owns it.
//
// The rows are kept column by column in a compact form (four bytes a text and eight any other
// value, a kind tag only in a column that mixes kinds, texts as UTF-8 in one shared store,
// dates as day and second numbers), in memory taken in large pieces; a value becomes a QVariant
// only when it is asked for. Copies share the rows, so a list can keep the set it shows
// without copying them.
class CORVANE_EXPORT Recordset
{
public:
    explicit Recordset(QStringList columns = {});
    Recordset(QStringList columns, QList<QVariantList> rows);
    ~Recordset();
    Recordset(const Recordset&);
    Recordset& operator=(const Recordset&);

    int FieldCount() const { return m_columns.size(); }
    QString FieldName(int index) const { return m_columns.value(index); }
    const QStringList& FieldNames() const { return m_columns; }
    int RecordCount() const;

    void MoveFirst();
    void MoveNext();
    // Start and end tests; both are true when there are no rows (or the set is closed).
    bool IsBOF() const;
    bool IsEOF() const;

    // The named field of the current row; null when there is no current row or no such field.
    QVariant Fields(const QString& name) const;
    bool HasField(const QString& name) const { return fieldIndex(name) >= 0; }
    int fieldIndex(const QString& name) const;
    // The values of the row at `row` (0-based), for readers that walk the snapshot directly.
    QVariantList rowAt(int row) const;
    // One value, by row and field index; null outside the set.
    QVariant value(int row, int field) const;
    // True when the value is empty (null), without making it.
    bool isNull(int row, int field) const;
    // True when the value is stored text equal to `text`, without making a QString of it.
    bool textEquals(int row, int field, const QString& text) const;
    // True when the value is stored text; `utf8` then shows it where it lies in the set, for as
    // long as the set holds its rows.
    bool storedText(int row, int field, QUtf8StringView* utf8) const;

    bool IsOpen() const { return m_open; }
    void Close();

    // Filling, used by the component's reads: one value for each field, in field order, then
    // endRow(). A text is given as UTF-8.
    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(const char* utf8, qsizetype length);
    // A local date and time, as its Julian day and the seconds since its midnight.
    void appendDateTime(qint64 julianDay, int seconds);
    // Any other value (kept as it is).
    void appendValue(const QVariant& value);
    void endRow();

    struct Store;

private:
    Store& store();

    QStringList m_columns;
    std::shared_ptr<Store> m_store;
    // The store while this set alone holds it, so that filling checks that once, not for every
    // value; cleared whenever the store is shared or let go.
    mutable Store* m_fill = nullptr;
    int m_fillColumn = 0;
    int m_position = 0; // -1 before the first row, size() after the last
    bool m_open = true;
};
