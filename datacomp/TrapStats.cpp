// Season statistics of the record tables. The database groups and counts the rows by their
// stored text; the few grouped rows that come back are then gathered by name as a person reads
// them (blanks around a name and letter case do not matter) and worked out here.
#include "Trap.h"

#include <QCollator>
#include <QDate>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// A stored date must match this GLOB pattern to count as dated: four digits, a dash, two digits, a
// dash, two digits, then anything, such as a time. Text that does not match gets no season.
const QString DatePattern = QStringLiteral("'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'");

// A season's bounds as stored-date text: its start day and the next season's start day.
struct SeasonFilter
{
    QString sql;         // the WHERE condition on the date column
    QVariantList params; // ?1 the start day "MM-dd", then the bounds when one season is asked for
};

// Year 2000 is a leap year, so "02-29" is accepted as a start. "11-01" becomes "2000-11-01" and is
// valid, while "11-31" or "1-5" fail, and every caller then returns a null set.
bool validStart(const QString& start)
{
    return QDate::fromString(QStringLiteral("2000-") + start, QStringLiteral("yyyy-MM-dd")).isValid();
}

// Builds a condition such as "DateSet GLOB '…'", true only for text that begins like a date.
QString dated(const QString& column)
{
    return QStringLiteral("%1 GLOB %2").arg(column, DatePattern);
}

// The year the season of the stored date in `column` starts in; null for a record without a
// readable date. A date on the start day belongs to the new season.
QString seasonOf(const QString& column)
{
    // substr(…, 6, 5) is the stored "MM-dd", compared as text with the start in ?1. The comparison
    // gives 1 or 0, which is subtracted from the year. With start "11-01", "2023-03-15" gives 2023
    // - 1 = 2022 and "2023-11-01" gives 2023 - 0 = 2023. The CASE has no ELSE, so undated text
    // gives null. Every query using this must bind the start as ?1.
    return QStringLiteral("(CASE WHEN %2 THEN CAST(substr(%1, 1, 4) AS INTEGER) - (substr(%1, 6, 5) < ?1) END)")
        .arg(column, dated(column));
}

// Season 2023 with "11-01" gives "2023-11-01", and season 5 gives "0005-11-01". The fixed width
// keeps text comparison with stored dates in date order.
QString seasonDay(int season, const QString& start)
{
    return QString::number(season).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') + start;
}

// Every season (0) takes the records without a date too, unless `datedOnly`.
SeasonFilter seasonFilter(const QString& column, const QString& start, int season, bool datedOnly = false)
{
    // For every season there are no bounds: "1" keeps all rows. The parameters hold only the
    // start, so seasonOf's ?1 still binds.
    if (season == 0)
        return {datedOnly ? dated(column) : QStringLiteral("1"), {start}};
    // For season 2023 with "11-01" the condition is "2023-11-01" <= date < "2024-11-01". A stored
    // time on the last day, such as "2024-10-31 08:00", still sorts below the upper bound.
    return {QStringLiteral("%1 >= ?2 AND %1 < ?3").arg(column),
            {start, seasonDay(season, start), seasonDay(season + 1, start)}};
}

// The catch columns a group name stands for; empty for a name that is not a group.
QString catchGroup(const QString& group)
{
    // TrapTypeSize joins the trimmed type and size with a space, and the outer trim drops that
    // space when one part is empty: "Conibear" and "" give "Conibear". In SQLite a NULL part makes
    // the whole value NULL. Only these mapped texts are put into the SQL.
    static const QHash<QString, QString> groups{
        {QStringLiteral("Animal"), QStringLiteral("Animal")},
        {QStringLiteral("SetType"), QStringLiteral("SetType")},
        {QStringLiteral("Bait"), QStringLiteral("Bait")},
        {QStringLiteral("Location"), QStringLiteral("Location")},
        {QStringLiteral("TrapTypeSize"), QStringLiteral("trim(trim(TrapType) || ' ' || trim(TrapSize))")},
    };
    // An unknown name gives an empty string, which CatchesBy turns into a null set.
    return groups.value(group);
}

// Names as a person reads them. Each group is shown under its most frequent spelling, a tie
// going to the spelling that comes first in the user's collation. Accents are letters: "Pékan"
// and "Pekan" stay apart.
class NameGroups
{
public:
    // Numeric mode orders "No. 2" before "No. 10" when names break ties.
    NameGroups() { m_collator.setNumericMode(true); }

    // The group of `stored`, counting `records` records of that spelling.
    int add(const QVariant& stored, qlonglong records)
    {
        // NFC normalisation makes a composed and a decomposed accent the same spelling.
        const QString spelling = stored.toString().trimmed().normalized(QString::NormalizationForm_C);
        // Lowercasing by locale and then case folding puts "Mink", " mink " and "MINK" in one
        // group.
        const QString key = m_locale.toLower(spelling).toCaseFolded();
        auto found = m_groups.find(key);
        // A new key gets the next index and an empty spelling table, so group numbers are
        // positions in m_spellings and never change.
        if (found == m_groups.end()) {
            found = m_groups.insert(key, int(m_spellings.size()));
            m_spellings.emplace_back();
        }
        // Records are counted, not grouped rows, so the spelling used on the most records wins the
        // name.
        m_spellings[size_t(*found)][spelling] += records;
        return *found;
    }

    // The group must come from add. Because most starts at -1, the first spelling is always taken.
    // With "Mink" and "mink" on 5 records each, the one that collates first is shown.
    QString name(int group) const
    {
        QString best;
        qlonglong most = -1;
        for (auto it = m_spellings[size_t(group)].cbegin(); it != m_spellings[size_t(group)].cend(); ++it)
            if (it.value() > most || (it.value() == most && m_collator.compare(it.key(), best) < 0)) {
                best = it.key();
                most = it.value();
            }
        return best;
    }

    int compare(const QString& a, const QString& b) const { return m_collator.compare(a, b); }

private:
    QLocale m_locale;
    QCollator m_collator;
    QHash<QString, int> m_groups;
    // Indexed by group number. Each table maps a spelling to its record count.
    std::vector<QHash<QString, qlonglong>> m_spellings;
};

// A season as the grouped rows carry it; no value for records without a date, which come last.
using SeasonKey = std::optional<qlonglong>;

SeasonKey seasonKey(const QVariant& value)
{
    return value.isNull() ? SeasonKey() : SeasonKey(value.toLongLong());
}

QVariant seasonValue(const SeasonKey& season)
{
    return season ? QVariant(*season) : QVariant();
}

// Undated seasons sort last: a null season is never before anything, and a dated season is before
// a null one.
bool seasonBefore(const SeasonKey& a, const SeasonKey& b)
{
    return a && (!b || *a < *b);
}

// Rows gathered by season and name group.
template <typename Figures>
class Gathered
{
public:
    // The records go to the name count, and the caller adds its figures to the returned row.
    // Stored spellings of one name in one season land in the same row. The reference is valid only
    // until the next call, because push_back can move m_rows.
    Figures& at(const SeasonKey& season, const QVariant& stored, qlonglong records)
    {
        const int group = m_names.add(stored, records);
        // The index stored is m_rows.size(), which is the position the following push_back gives,
        // and it is stored only when the pair is new.
        auto [it, added] = m_index.try_emplace({season, group}, m_rows.size());
        if (added)
            m_rows.push_back({season, group, Figures{}});
        return m_rows[it->second].figures;
    }
    const Figures* find(const SeasonKey& season, int group) const
    {
        const auto it = m_index.find({season, group});
        return it == m_index.end() ? nullptr : &m_rows[it->second].figures;
    }

    struct Row
    {
        SeasonKey season;
        int group;
        Figures figures;
    };

    // The rows by season, then by `before` (most first), then by name.
    template <typename Before>
    std::vector<Row> sorted(Before before) const
    {
        // Names are worked out once per row, since name() scans every spelling of a group.
        const std::vector<Row>& rows = m_rows;
        std::vector<QString> name(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            name[i] = m_names.name(rows[i].group);
        std::vector<size_t> order(rows.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The sort runs over indices and is stable. `before` is asked both ways, so rows whose
        // figures tie fall through to name order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (rows[a].season != rows[b].season)
                return seasonBefore(rows[a].season, rows[b].season);
            if (before(rows[a].figures, rows[b].figures))
                return true;
            if (before(rows[b].figures, rows[a].figures))
                return false;
            return m_names.compare(name[a], name[b]) < 0;
        });
        std::vector<Row> result;
        result.reserve(rows.size());
        for (size_t i : order)
            result.push_back(rows[i]);
        return result;
    }

    QString name(int group) const { return m_names.name(group); }

private:
    NameGroups m_names;
    std::map<std::pair<SeasonKey, int>, size_t> m_index;
    std::vector<Row> m_rows;
};

// Catches of one season (none: undated), one stored animal name and one week (none: undated).
struct WeekGroup
{
    SeasonKey season;
    QString item;
    std::optional<qlonglong> week;

    // QHash needs equality as well as qHash.
    bool operator==(const WeekGroup&) const = default;
};

// The has_value flags go into the hash, so a missing season or week does not hash like an actual
// -1.
size_t qHash(const WeekGroup& group, size_t seed = 0)
{
    return qHashMulti(seed, group.season.value_or(-1), group.season.has_value(), group.item, group.week.value_or(-1),
                      group.week.has_value());
}

// Used as the map's ordering, so weeks come out by season, with undated seasons last, then by
// week.
bool weekBefore(const std::pair<SeasonKey, qlonglong>& a, const std::pair<SeasonKey, qlonglong>& b)
{
    if (a.first != b.first)
        return seasonBefore(a.first, b.first);
    return a.second < b.second;
}

struct NightsFigures
{
    std::map<qlonglong, qlonglong> counts; // nights -> sets
    qlonglong notPulled = 0;               // no readable pull date (or no readable set date)
    qlonglong pulledEarly = 0;             // pulled before the day it was set
};

// sets must equal the sum of the counts, otherwise no value is returned. Example: counts {2:1,
// 3:2, 5:1} with 4 sets give indices 1 and 2. Nights 2 cover index 0 and nights 3 cover indices 1
// and 2, so the median is 3. With an odd count both indices are the same.
QVariant median(const std::map<qlonglong, qlonglong>& counts, qlonglong sets)
{
    // The middle value, or the mean of the two middle values for an even number of sets.
    const qlonglong lowerIndex = (sets - 1) / 2;
    const qlonglong upperIndex = sets / 2;
    qlonglong seen = 0;
    double lower = 0;
    for (const auto& [nights, count] : counts) {
        // lower is set before upper is checked, because both indices can fall in the same entry.
        if (lowerIndex >= seen && lowerIndex < seen + count)
            lower = double(nights);
        if (upperIndex >= seen && upperIndex < seen + count)
            return (lower + double(nights)) / 2;
        seen += count;
    }
    return {};
}

struct SaleFigures
{
    qlonglong pelts = 0;
    double income = 0;
    std::optional<double> lowest;
    std::optional<double> highest;

    // Without pelts the average is null rather than a division by zero. An income of 90 over 6
    // pelts gives 15.
    QVariant averagePrice() const { return pelts > 0 ? QVariant(income / double(pelts)) : QVariant(); }
};

struct HandFigures
{
    qlonglong caught = 0;
    SaleFigures sold;
};

QVariant optionalValue(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// Only dated rows are kept, so no null season appears. UNION merges seasons found in both tables.
// Passing catches.params fits both halves, because for every season each holds only the start as
// ?1.
std::unique_ptr<Recordset> Trap::LoadSeasons(const QString& strSeasonStart)
{
    if (!validStart(strSeasonStart))
        return nullptr;
    const SeasonFilter catches = seasonFilter(QStringLiteral("DateSet"), strSeasonStart, 0, true);
    const SeasonFilter sales = seasonFilter(QStringLiteral("DateSold"), strSeasonStart, 0, true);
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
    const QString season = seasonOf(QStringLiteral("DateSet"));
    if (strGroup == QLatin1String("Week")) {
        // Only a dated catch has a week.
        const SeasonFilter filter = seasonFilter(QStringLiteral("DateSet"), strSeasonStart, intSeason, true);
        // This counts whole weeks from the season's start day. With start "11-01", "2023-11-15" is
        // 14 days in, so 14 / 7 = 2 and the week is 3. "2023-11-07" is 6 days in, which truncates
        // to 0, so the week is 1.
        const QString week = QStringLiteral("(CAST((julianday(substr(DateSet, 1, 10)) - "
                                            "julianday(printf('%04d-', %1) || ?1)) / 7 AS INTEGER) + 1)")
                                 .arg(season);
        // Week rows are grouped and ordered by the database and are not gathered by name.
        return runRead(QStringLiteral("SELECT %1 AS Season, %2 AS Item, COUNT(*) AS Catches FROM tblCatch "
                                      "WHERE %3 GROUP BY Season, Item ORDER BY Season, Item;")
                           .arg(season, week, filter.sql),
                       filter.params);
    }
    const QString item = catchGroup(strGroup);
    if (item.isEmpty())
        return nullptr;
    // Without datedOnly, every season also takes undated catches, and these form a null season.
    const SeasonFilter filter = seasonFilter(QStringLiteral("DateSet"), strSeasonStart, intSeason);
    // No ORDER BY is used: gathered.sorted sets the order.
    const std::unique_ptr<Recordset> counts =
        runRead(QStringLiteral("SELECT %1 AS Season, %2 AS Item, COUNT(*) AS Catches FROM tblCatch "
                               "WHERE %3 GROUP BY Season, Item;")
                    .arg(season, item, filter.sql),
                filter.params);
    if (!counts)
        return nullptr;
    Gathered<qlonglong> gathered;
    for (int row = 0; row < counts->RecordCount(); ++row) {
        const QVariantList& values = counts->rowAt(row);
        const qlonglong catches = values.value(2).toLongLong();
        // The catch count is both the records that weigh the spelling and the figure added.
        gathered.at(seasonKey(values.value(0)), values.value(1), catches) += catches;
    }
    QList<QVariantList> rows;
    // Within a season, the most catches come first, then names in collation order.
    for (const auto& row : gathered.sorted([](qlonglong a, qlonglong b) { return a > b; }))
        rows.append({seasonValue(row.season), gathered.name(row.group), row.figures});
    return std::make_unique<Recordset>(
        QStringList{QStringLiteral("Season"), QStringLiteral("Item"), QStringLiteral("Catches")}, std::move(rows));
}

std::unique_ptr<Recordset> Trap::CatchesByAnimalAndWeek(const QString& strSeasonStart, int intSeason)
{
    if (!validStart(strSeasonStart) || intSeason < 0)
        return nullptr;
    const SeasonFilter filter = seasonFilter(QStringLiteral("DateSet"), strSeasonStart, intSeason);
    const QString season = seasonOf(QStringLiteral("DateSet"));
    // The catches one by one, counted here by season, stored animal name and week: the engine
    // would sort every catch to group them, where a hash counts the few hundred groups at once.
    const std::unique_ptr<Recordset> catches =
        runRead(QStringLiteral("SELECT %1 AS Season, Animal AS Item, (CAST((julianday(substr(DateSet, 1, 10)) - "
                               "julianday(printf('%04d-', %1) || ?1)) / 7 AS INTEGER) + 1) AS Week "
                               "FROM tblCatch WHERE %2;")
                    .arg(season, filter.sql),
                filter.params);
    if (!catches)
        return nullptr;
    // Counted per stored spelling, with season or week left empty when undated.
    QHash<WeekGroup, qlonglong> counted;
    for (int row = 0; row < catches->RecordCount(); ++row) {
        WeekGroup group;
        if (!catches->isNull(row, 0))
            group.season = catches->value(row, 0).toLongLong();
        group.item = catches->value(row, 1).toString();
        if (!catches->isNull(row, 2))
            group.week = catches->value(row, 2).toLongLong();
        ++counted[group];
    }
    Gathered<qlonglong> animals;
    // Week totals cover all animals together and only rows with both a season and a week. A dated
    // text that julianday cannot read gives no week.
    std::map<std::pair<SeasonKey, qlonglong>, qlonglong, decltype(&weekBefore)> weeks(&weekBefore);
    for (auto it = counted.cbegin(); it != counted.cend(); ++it) {
        const WeekGroup& group = it.key();
        animals.at(group.season, group.item, it.value()) += it.value();
        if (group.season && group.week)
            weeks[{group.season, *group.week}] += it.value();
    }
    QList<QVariantList> rows;
    for (const auto& row : animals.sorted([](qlonglong a, qlonglong b) { return a > b; }))
        rows.append({seasonValue(row.season), animals.name(row.group), QVariant(), row.figures});
    for (const auto& [key, catches] : weeks)
        rows.append({seasonValue(key.first), QVariant(), key.second, catches});
    return std::make_unique<Recordset>(QStringList{QStringLiteral("Season"), QStringLiteral("Item"),
                                                   QStringLiteral("Week"), QStringLiteral("Catches")},
                                       std::move(rows));
}

std::unique_ptr<Recordset> Trap::NightsOutBy(const QString& strGroup, const QString& strSeasonStart, int intSeason)
{
    // strGroup goes straight into the SQL as a column, which only happens after this check.
    if (!validStart(strSeasonStart) || intSeason < 0 ||
        (strGroup != QLatin1String("SetType") && strGroup != QLatin1String("Bait")))
        return nullptr;
    const SeasonFilter filter = seasonFilter(QStringLiteral("DateSet"), strSeasonStart, intSeason);
    // One row per number of nights in each group (null without both dates): the statistics are
    // taken from these counts.
    const std::unique_ptr<Recordset> counts = runRead(
        QStringLiteral("SELECT %1 AS Season, %2 AS Item, CASE WHEN %3 AND %4 THEN "
                       "CAST(julianday(substr(DatePulled, 1, 10)) - julianday(substr(DateSet, 1, 10)) AS INTEGER) "
                       "END AS Nights, COUNT(*) AS Sets FROM tblCatch WHERE %5 GROUP BY Season, Item, Nights;")
            .arg(seasonOf(QStringLiteral("DateSet")), strGroup, dated(QStringLiteral("DateSet")),
                 dated(QStringLiteral("DatePulled")), filter.sql),
        filter.params);
    if (!counts)
        return nullptr;

    Gathered<NightsFigures> gathered;
    for (int row = 0; row < counts->RecordCount(); ++row) {
        const QVariantList& values = counts->rowAt(row);
        const qlonglong sets = values.value(3).toLongLong();
        NightsFigures& group = gathered.at(seasonKey(values.value(0)), values.value(1), sets);
        // Each row lands in exactly one of three bins. Only the third feeds the statistics.
        if (values.value(2).isNull()) // no pull date, or a date the database cannot read
            group.notPulled += sets;
        else if (values.value(2).toLongLong() < 0)
            group.pulledEarly += sets;
        else
            group.counts[values.value(2).toLongLong()] += sets;
    }
    QList<QVariantList> rows;
    // The ordering always answers false, so rows go by season, then by name.
    for (const auto& row : gathered.sorted([](const NightsFigures&, const NightsFigures&) { return false; })) {
        const NightsFigures& group = row.figures;
        qlonglong sets = 0;
        double total = 0;
        // For counts {1:2, 3:1}, sets = 3 and total = 5. The average is about 1.67, the median 1,
        // the lowest 1 and the highest 3. Catches that were not pulled or were pulled early are
        // left out.
        for (const auto& [nights, count] : group.counts) {
            sets += count;
            total += double(nights) * double(count);
        }
        QVariantList values{seasonValue(row.season), gathered.name(row.group), sets};
        // With no counted nights, all four statistics are null.
        if (sets > 0)
            values << total / double(sets) << median(group.counts, sets) << group.counts.begin()->first
                   << group.counts.rbegin()->first;
        else
            values << QVariant() << QVariant() << QVariant() << QVariant();
        values << group.notPulled << group.pulledEarly;
        rows.append(values);
    }
    return std::make_unique<Recordset>(
        QStringList{QStringLiteral("Season"), QStringLiteral("Item"), QStringLiteral("Sets"), QStringLiteral("Average"),
                    QStringLiteral("Median"), QStringLiteral("Lowest"), QStringLiteral("Highest"),
                    QStringLiteral("NotPulled"), QStringLiteral("PulledBeforeSet")},
        std::move(rows));
}

std::unique_ptr<Recordset> Trap::FurSalesBy(const QString& strGroup, const QString& strSeasonStart, int intSeason)
{
    if (!validStart(strSeasonStart) || intSeason < 0 ||
        (strGroup != QLatin1String("Animal") && strGroup != QLatin1String("Grade") &&
         strGroup != QLatin1String("Buyer")))
        return nullptr;
    const SeasonFilter filter = seasonFilter(QStringLiteral("DateSold"), strSeasonStart, intSeason);
    // IFNULL turns an all-null SUM into 0, while TOTAL already gives 0.0. Sales counts the records
    // used to choose a spelling.
    const std::unique_ptr<Recordset> sums = runRead(
        QStringLiteral("SELECT %1 AS Season, %2 AS Item, IFNULL(SUM(Qty), 0) AS Pelts, TOTAL(Price) AS Income, "
                       "CAST(MIN(Price) AS REAL) AS LowestPrice, CAST(MAX(Price) AS REAL) AS HighestPrice, "
                       "COUNT(*) AS Sales FROM tblPelts WHERE %3 GROUP BY Season, Item;")
            .arg(seasonOf(QStringLiteral("DateSold")), strGroup, filter.sql),
        filter.params);
    if (!sums)
        return nullptr;
    Gathered<SaleFigures> gathered;
    for (int row = 0; row < sums->RecordCount(); ++row) {
        const QVariantList& values = sums->rowAt(row);
        SaleFigures& group = gathered.at(seasonKey(values.value(0)), values.value(1), values.value(6).toLongLong());
        group.pelts += values.value(2).toLongLong();
        group.income += values.value(3).toDouble();
        if (!values.value(4).isNull())
            group.lowest = std::min(group.lowest.value_or(values.value(4).toDouble()), values.value(4).toDouble());
        if (!values.value(5).isNull())
            group.highest = std::max(group.highest.value_or(values.value(5).toDouble()), values.value(5).toDouble());
    }
    QList<QVariantList> rows;
    for (const auto& row :
         gathered.sorted([](const SaleFigures& a, const SaleFigures& b) { return a.income > b.income; })) {
        const SaleFigures& group = row.figures;
        rows.append({seasonValue(row.season), gathered.name(row.group), group.pelts, group.income,
                     group.averagePrice(), optionalValue(group.lowest), optionalValue(group.highest)});
    }
    return std::make_unique<Recordset>(QStringList{QStringLiteral("Season"), QStringLiteral("Item"),
                                                   QStringLiteral("Pelts"), QStringLiteral("Income"),
                                                   QStringLiteral("AveragePrice"), QStringLiteral("LowestPrice"),
                                                   QStringLiteral("HighestPrice")},
                                       std::move(rows));
}

std::unique_ptr<Recordset> Trap::FurOnHand(const QString& strSeasonStart, int intSeason)
{
    if (!validStart(strSeasonStart) || intSeason < 0)
        return nullptr;
    const SeasonFilter catches = seasonFilter(QStringLiteral("DateSet"), strSeasonStart, intSeason);
    // The sales of the season before too, for its prices.
    QString salesWhere = QStringLiteral("1");
    // The sales run from ?4, the previous season's start, to ?3, the next season's start. For
    // season 2023 with "11-01" the params are {"11-01", "2023-11-01", "2024-11-01", "2022-11-01"}.
    // For every season all sales are read.
    if (intSeason != 0)
        salesWhere = QStringLiteral("DateSold >= ?4 AND DateSold < ?3");
    QVariantList params = catches.params;
    if (intSeason != 0)
        params.append(seasonDay(intSeason - 1, strSeasonStart));
    // Catch rows carry zero sales and sale rows zero catches. Rows with the same season and name
    // merge in gathered.
    const std::unique_ptr<Recordset> sums = runRead(
        QStringLiteral("SELECT %1 AS Season, Animal AS Item, COUNT(*) AS Caught, 0 AS Pelts, 0.0 AS Income, "
                       "0 AS Sales FROM tblCatch WHERE %2 GROUP BY Season, Item "
                       "UNION ALL SELECT %3, Animal, 0, IFNULL(SUM(Qty), 0), TOTAL(Price), COUNT(*) FROM tblPelts "
                       "WHERE %4 GROUP BY 1, 2;")
            .arg(seasonOf(QStringLiteral("DateSet")), catches.sql, seasonOf(QStringLiteral("DateSold")), salesWhere),
        params);
    if (!sums)
        return nullptr;
    Gathered<HandFigures> gathered;
    for (int row = 0; row < sums->RecordCount(); ++row) {
        const QVariantList& values = sums->rowAt(row);
        const qlonglong caught = values.value(2).toLongLong();
        // The records for spelling are the catches plus the sales.
        HandFigures& group =
            gathered.at(seasonKey(values.value(0)), values.value(1), caught + values.value(5).toLongLong());
        group.caught += caught;
        group.sold.pelts += values.value(3).toLongLong();
        group.sold.income += values.value(4).toDouble();
    }
    // This is below zero when more pelts were sold than caught.
    auto onHand = [](const HandFigures& f) { return f.caught - f.sold.pelts; };
    QList<QVariantList> rows;
    for (const auto& row :
         gathered.sorted([&](const HandFigures& a, const HandFigures& b) { return onHand(a) > onHand(b); })) {
        // Rows of the previous season stay in gathered so that find can reach their prices.
        if (intSeason != 0 && row.season != SeasonKey(intSeason))
            continue; // the season before, read only for its prices
        const HandFigures& group = row.figures;
        QVariant price = group.sold.averagePrice();
        QVariant priceSeason = price.isNull() ? QVariant() : seasonValue(row.season);
        // With no sales this season, the same name group's average from the season before is used,
        // and PriceSeason shows which season. Example: 2023 mink with no sales and 2022 income 60
        // over 4 pelts gives price 15 and PriceSeason 2022. Undated rows get no fallback.
        if (price.isNull() && row.season) {
            const HandFigures* before = gathered.find(*row.season - 1, row.group);
            if (before && !before->sold.averagePrice().isNull()) {
                price = before->sold.averagePrice();
                priceSeason = *row.season - 1;
            }
        }
        const qlonglong hand = onHand(group);
        // Value is on hand times price, and null when there is no price.
        rows.append({seasonValue(row.season), gathered.name(row.group), group.caught, group.sold.pelts, hand, price,
                     priceSeason, price.isNull() ? QVariant() : QVariant(double(hand) * price.toDouble())});
    }
    return std::make_unique<Recordset>(
        QStringList{QStringLiteral("Season"), QStringLiteral("Item"), QStringLiteral("Caught"), QStringLiteral("Sold"),
                    QStringLiteral("OnHand"), QStringLiteral("AveragePrice"), QStringLiteral("PriceSeason"),
                    QStringLiteral("Value")},
        std::move(rows));
}

std::unique_ptr<Recordset> Trap::TrapInventoryBy()
{
    // Rows are grouped by stored text as is, so trap types or sizes that differ only in case or
    // blanks stay apart. IFNULL gives 0 when every Qty is null.
    return runRead(QStringLiteral("SELECT TrapType, TrapSize, IFNULL(SUM(Qty), 0) AS Traps FROM tblTraps "
                                  "GROUP BY TrapType, TrapSize ORDER BY TrapType, TrapSize;"));
}
