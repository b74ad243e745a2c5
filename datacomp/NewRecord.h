#pragma once

#include "corvane_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvane {

enum class RecordTable : quint8 { Traps, Catches, Pelts, Addresses };

// One record for Trap::AddRecords, in the form the table's own add operation takes it.
struct NewRecord
{
    RecordTable table = RecordTable::Traps;
    QString prefix;           // of the control number; the component puts the number after it
    QStringList strText;      // the field-text array; its control-number element is filled in
    QList<QDateTime> datDate; // catches: date set, date pulled; traps and fur sales: the one date
    qint16 intQty = 0;
    float sngPrice = 0;
};

// What the source of an AddRecords gives next.
enum class BatchStep : quint8 {
    Record,  // the record it has filled in
    Done,    // no more records: commit them all
    Abandon, // stop and add nothing (the user cancelled, or the source failed)
};

// For tests: the n-th add (counted from 1) of every following AddRecords fails as the engine's
// refusal would; 0 turns it off.
CORVANE_EXPORT void setFailingBatchAdd(qint64 n);

} // namespace corvane
