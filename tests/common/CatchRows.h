#pragma once

#include "RecordRows.h"

#include "Trap.h"

#include <QDateTime>
#include <QList>
#include <QTest>
#include <QVariantMap>

// Catch records put straight into the database and read back from it.
namespace CatchRows {

struct Stored
{
    QString id, type, brand, size, location, setType, bait, animal, notes;
    QDate dateSet;
    QDate datePulled; // invalid: stored empty
};

inline QDateTime at(const QDate& date)
{
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

inline bool store(const Stored& c)
{
    Trap trap;
    return trap.AddCatch({c.id, c.type, c.brand, c.size, c.location, c.setType, c.bait, c.animal, c.notes, QString()},
                         {at(c.dateSet), at(c.datePulled)});
}

// Every stored catch, in the order the component delivers them.
inline QList<QVariantMap> all()
{
    Trap trap;
    return rowsOf(trap.LoadCatch());
}

inline QDate dateOf(const QVariantMap& row, const char* field)
{
    return row.value(QLatin1String(field)).toDateTime().date();
}

} // namespace CatchRows
