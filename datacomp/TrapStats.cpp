// Season statistics of the record tables. Every figure is grouped and counted by the database;
// only the grouped rows come back.
#include "Trap.h"

#include <QDate>
#include <QHash>

namespace {

// A season's bounds as stored-date text: its start day and the next season's start day.
struct SeasonFilter
{
    QString sql;         // the WHERE condition on the date column
    QVariantList params; // ?1 the start day "MM-dd", then the bounds when one season is asked for
};

bool validStart(const QString& start)
{
    return QDate::fromString(QStringLiteral("2000-") + start, QStringLiteral("yyyy-MM-dd")).isValid();
}

// The year the season of the stored date in `column` starts in. A date on the start day
// belongs to the new season.
QString seasonOf(const QString& column)
{
    return QStringLiteral("(CAST(substr(%1, 1, 4) AS INTEGER) - (substr(%1, 6, 5) < ?1))").arg(column);
}

SeasonFilter seasonFilter(const QString& column, const QString& start, int season)
{
    if (season == 0)
        return {QStringLiteral("%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'").arg(column), {start}};
    const QString from = QString::number(season).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') + start;
    const QString to = QString::number(season + 1).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') + start;
    return {QStringLiteral("%1 >= ?2 AND %1 < ?3").arg(column), {start, from, to}};
}

// The catch columns a group name stands for; empty for a name that is not a group.
QString catchGroup(const QString& group)
{
    static const QHash<QString, QString> groups{
        {QStringLiteral("Animal"), QStringLiteral("Animal")},
        {QStringLiteral("SetType"), QStringLiteral("SetType")},
        {QStringLiteral("Bait"), QStringLiteral("Bait")},
        {QStringLiteral("Location"), QStringLiteral("Location")},
        {QStringLiteral("TrapTypeSize"), QStringLiteral("trim(TrapType || ' ' || TrapSize)")},
    };
    return groups.value(group);
}

struct NightsGroup
{
    QVariant season;
    QVariant item;
    qlonglong sets = 0;
    double total = 0;
    qlonglong lowest = 0;
    qlonglong highest = 0;
    QList<std::pair<qlonglong, qlonglong>> counts; // nights, sets, in order of nights
};

QVariant median(const NightsGroup& group)
{
    // The middle value, or the mean of the two middle values for an even number of sets.
    const qlonglong lowerIndex = (group.sets - 1) / 2;
    const qlonglong upperIndex = group.sets / 2;
    qlonglong seen = 0;
    double lower = 0;
    for (const auto& [nights, sets] : group.counts) {
        if (lowerIndex >= seen && lowerIndex < seen + sets)
            lower = double(nights);
        if (upperIndex >= seen && upperIndex < seen + sets)
            return (lower + double(nights)) / 2;
        seen += sets;
    }
    return {};
}

} // namespace

std::unique_ptr<Recordset> Trap::LoadSeasons(const QString& strSeasonStart)
{
    if (!validStart(strSeasonStart))
        return nullptr;
    const SeasonFilter catches = seasonFilter(QStringLiteral("DateSet"), strSeasonStart, 0);
    const SeasonFilter sales = seasonFilter(QStringLiteral("DateSold"), strSeasonStart, 0);
    return runRead(
        QStringLiteral("SELECT DISTINCT %1 AS Season FROM tblCatch WHERE %2 "
                       "UNION SELECT DISTINCT %3 FROM tblPelts WHERE %4 ORDER BY Season;")
            .arg(seasonOf(QStringLiteral("DateSet")), catches.sql, seasonOf(QStringLiteral("DateSold")), sales.sql),
        catches.params);
}

std::unique_ptr<Recordset> Trap::CatchesBy(const QString& strGroup, const QString& strSeasonStart, int intSeason)
{
    if (!validStart(strSeasonStart) || intSeason < 0)
        return nullptr;
    const SeasonFilter filter = seasonFilter(QStringLiteral("DateSet"), strSeasonStart, intSeason);
    const QString season = seasonOf(QStringLiteral("DateSet"));
    if (strGroup == QLatin1String("Week")) {
        const QString week = QStringLiteral("(CAST((julianday(substr(DateSet, 1, 10)) - "
                                            "julianday(printf('%04d-', %1) || ?1)) / 7 AS INTEGER) + 1)")
                                 .arg(season);
        return runRead(QStringLiteral("SELECT %1 AS Season, %2 AS Item, COUNT(*) AS Catches FROM tblCatch "
                                      "WHERE %3 GROUP BY Season, Item ORDER BY Season, Item;")
                           .arg(season, week, filter.sql),
                       filter.params);
    }
    const QString item = catchGroup(strGroup);
    if (item.isEmpty())
        return nullptr;
    return runRead(QStringLiteral("SELECT %1 AS Season, %2 AS Item, COUNT(*) AS Catches FROM tblCatch "
                                  "WHERE %3 GROUP BY Season, Item ORDER BY Season, Catches DESC, Item;")
                       .arg(season, item, filter.sql),
                   filter.params);
}

std::unique_ptr<Recordset> Trap::NightsOutBy(const QString& strGroup, const QString& strSeasonStart, int intSeason)
{
    if (!validStart(strSeasonStart) || intSeason < 0 ||
        (strGroup != QLatin1String("SetType") && strGroup != QLatin1String("Bait")))
        return nullptr;
    const SeasonFilter filter = seasonFilter(QStringLiteral("DateSet"), strSeasonStart, intSeason);
    // One row per number of nights in each group: the statistics are taken from these counts.
    const std::unique_ptr<Recordset> counts = runRead(
        QStringLiteral("SELECT %1 AS Season, %2 AS Item, CAST(julianday(substr(DatePulled, 1, 10)) - "
                       "julianday(substr(DateSet, 1, 10)) AS INTEGER) AS Nights, COUNT(*) AS Sets FROM tblCatch "
                       "WHERE %3 AND DatePulled GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' "
                       "GROUP BY Season, Item, Nights ORDER BY Season, Item, Nights;")
            .arg(seasonOf(QStringLiteral("DateSet")), strGroup, filter.sql),
        filter.params);
    if (!counts)
        return nullptr;

    QList<NightsGroup> groups;
    for (int row = 0; row < counts->RecordCount(); ++row) {
        const QVariantList& values = counts->rowAt(row);
        if (values.value(2).isNull()) // a date the database cannot read
            continue;
        const qlonglong nights = values.value(2).toLongLong();
        const qlonglong sets = values.value(3).toLongLong();
        if (groups.isEmpty() || groups.last().season != values.value(0) || groups.last().item != values.value(1)) {
            NightsGroup group;
            group.season = values.value(0);
            group.item = values.value(1);
            group.lowest = nights;
            groups.append(group);
        }
        NightsGroup& group = groups.last();
        group.sets += sets;
        group.total += double(nights) * double(sets);
        group.highest = nights;
        group.counts.append({nights, sets});
    }
    QList<QVariantList> rows;
    rows.reserve(groups.size());
    for (const NightsGroup& group : groups)
        rows.append({group.season, group.item, group.sets, group.total / double(group.sets), median(group),
                     group.lowest, group.highest});
    return std::make_unique<Recordset>(
        QStringList{QStringLiteral("Season"), QStringLiteral("Item"), QStringLiteral("Sets"), QStringLiteral("Average"),
                    QStringLiteral("Median"), QStringLiteral("Lowest"), QStringLiteral("Highest")},
        std::move(rows));
}

std::unique_ptr<Recordset> Trap::FurSalesBy(const QString& strGroup, const QString& strSeasonStart, int intSeason)
{
    if (!validStart(strSeasonStart) || intSeason < 0 ||
        (strGroup != QLatin1String("Animal") && strGroup != QLatin1String("Grade") &&
         strGroup != QLatin1String("Buyer")))
        return nullptr;
    const SeasonFilter filter = seasonFilter(QStringLiteral("DateSold"), strSeasonStart, intSeason);
    return runRead(
        QStringLiteral(
            "SELECT %1 AS Season, %2 AS Item, IFNULL(SUM(Qty), 0) AS Pelts, TOTAL(Price) AS Income, "
            "CASE WHEN SUM(Qty) > 0 THEN TOTAL(Price) / SUM(Qty) END AS AveragePrice, "
            "CAST(MIN(Price) AS REAL) AS LowestPrice, CAST(MAX(Price) AS REAL) AS HighestPrice FROM tblPelts WHERE %3 "
            "GROUP BY Season, Item ORDER BY Season, Income DESC, Item;")
            .arg(seasonOf(QStringLiteral("DateSold")), strGroup, filter.sql),
        filter.params);
}

std::unique_ptr<Recordset> Trap::TrapInventoryBy()
{
    return runRead(QStringLiteral("SELECT TrapType, TrapSize, IFNULL(SUM(Qty), 0) AS Traps FROM tblTraps "
                                  "GROUP BY TrapType, TrapSize ORDER BY TrapType, TrapSize;"));
}
