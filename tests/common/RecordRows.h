#pragma once

#include "Recordset.h"

#include <QList>
#include <QVariantMap>
#include <memory>

// Every row of a record set as field name → value, in the order it delivers them; no rows when
// there is no record set.
inline QList<QVariantMap> rowsOf(std::unique_ptr<Recordset> records)
{
    QList<QVariantMap> rows;
    if (!records)
        return rows;
    for (records->MoveFirst(); !records->IsEOF(); records->MoveNext()) {
        QVariantMap row;
        for (const QString& field : records->FieldNames())
            row.insert(field, records->Fields(field));
        rows.append(row);
    }
    return rows;
}
