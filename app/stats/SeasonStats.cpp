/*
 * Turns grouped recordsets read through Trap into statistics tables for one season, or for every
 * season side by side. SeasonRecords reads each figure's rows for all seasons once, keeping
 * successes in m_sets and failures in m_failed so that a failing read is not tried again.
 * SeasonStats builds each StatsTable from those shared rows on first request: it keeps only the
 * chosen season's rows, keeps or drops the season column, and adds notes. The Descriptions table
 * gives each Figure its title, its Trap query family, the group passed to that query and the item
 * heading. cellText and StatsTable::text format cells by CellKind.
 */
#include "SeasonStats.h"

#include "Trap.h"

#include <QLocale>

#include <algorithm>

namespace stats {

namespace {

// Which Trap query a figure's rows come from; read also picks the headings and the row handling by
// it.
enum class Read : quint8 { Catches, Nights, Sales, Traps, Hand };

struct Description
{
    Figure figure;
    const char* title;
    Read read;
    const char* group;
    const char* itemHeading;
};

// One entry per Figure, searched linearly by describe. The empty group strings are never passed to
// a query, since the Traps and Hand reads take no group.
constexpr Description Descriptions[] = {
    {Figure::CatchesByAnimal, "Catches by animal", Read::Catches, "Animal", "Animal"},
    {Figure::CatchesBySetType, "Catches by set type", Read::Catches, "SetType", "Set Type"},
    {Figure::CatchesByBait, "Catches by bait", Read::Catches, "Bait", "Bait / Scent"},
    {Figure::CatchesByLocation, "Catches by location", Read::Catches, "Location", "Set Location"},
    {Figure::CatchesByTrap, "Catches by trap type and size", Read::Catches, "TrapTypeSize", "Trap Type and Size"},
    {Figure::CatchesByWeek, "Catches by week of the season", Read::Catches, "Week", "Week"},
    {Figure::NightsBySetType, "Nights from set to pull by set type", Read::Nights, "SetType", "Set Type"},
    {Figure::NightsByBait, "Nights from set to pull by bait", Read::Nights, "Bait", "Bait / Scent"},
    {Figure::SalesByAnimal, "Fur sales by animal", Read::Sales, "Animal", "Animal"},
    {Figure::SalesByGrade, "Fur sales by grade", Read::Sales, "Grade", "Grade"},
    {Figure::SalesByBuyer, "Fur sales by buyer", Read::Sales, "Buyer", "Buyer"},
    {Figure::TrapsByTypeAndSize, "Trap inventory by type and size", Read::Traps, "", ""},
    {Figure::FurOnHand, "Fur on hand", Read::Hand, "", "Animal"},
};

// A figure missing from the table falls back to the first entry rather than failing.
const Description& describe(Figure figure)
{
    for (const Description& d : Descriptions)
        if (d.figure == figure)
            return d;
    return Descriptions[0];
}

// "3 catches without a pull date, 1 pulled before it was set": the catches the nights leave out.
QString nightsNote(qlonglong undated, qlonglong notPulled, qlonglong early)
{
    // catches(1) gives "1 catch" and catches(3) gives "3 catches".
    auto catches = [](qlonglong n) {
        return n == 1 ? QStringLiteral("1 catch") : QStringLiteral("%1 catches").arg(n);
    };
    // The parts keep a fixed order: not pulled, then early, then undated. With notPulled 3 and
    // early 1 the note is "Left out of the nights: 3 catches without a pull date, 1 catch pulled
    // before it was set."
    QStringList parts;
    if (notPulled > 0)
        parts.append(catches(notPulled) + QStringLiteral(" without a pull date"));
    if (early > 0)
        parts.append(catches(early) +
                     (early == 1 ? QStringLiteral(" pulled before it was set") : QStringLiteral(" pulled before they were set")));
    if (undated > 0)
        parts.append(catches(undated) + QStringLiteral(" without a date set"));
    // With all three counts at zero the note stays empty, and the report then prints no note line.
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("Left out of the nights: %1.").arg(parts.join(QStringLiteral(", ")));
}

} // namespace

// A null or invalid cell is a row with no season and reads as NoDate; seasons() and read rely on
// this to skip or set apart undated rows.
int seasonOfCell(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? NoDate : value.toInt();
}

QString StatsTable::text(int row, int column) const
{
    const QVariantList& values = rows.at(row);
    // Columns past the end of kinds are formatted as Text.
    const CellKind kind = kinds.value(column, CellKind::Text);
    QString result = cellText(values.value(column), kind);
    // Only text cells show "(blank)"; an empty number cell stays empty.
    if (kind == CellKind::Text && result.isEmpty())
        return QStringLiteral("(blank)");
    // The mark flag is an extra trailing value beyond the headings' count, which read appends to
    // fur on hand rows. It is added only in marked columns and never to an empty cell.
    if (!result.isEmpty() && markedColumns.contains(column) && values.size() > headings.size() &&
        values.constLast().toBool())
        result += Mark;
    return result;
}

QString cellText(const QVariant& value, CellKind kind)
{
    // Season cells are named before the null check, so seasonName receives NoDate for an empty
    // cell.
    if (kind == CellKind::Season)
        return seasonName(seasonOfCell(value));
    if (value.isNull() || !value.isValid())
        return QString();
    bool number = false;
    // In every number kind, a value that does not convert falls back to its own text.
    const double x = value.toDouble(&number);
    switch (kind) {
    case CellKind::Text:
        return value.toString();
    // Already handled above the switch; listed so that the switch names every kind.
    case CellKind::Season:
        break;
    case CellKind::Count:
        // Count truncates toward zero, so 3.7 shows as "3".
        return number ? QString::number(qlonglong(x)) : value.toString();
    case CellKind::Decimal:
        return number ? QString::number(x, 'f', 1) : value.toString();
    case CellKind::Money:
        // Money keeps two decimals, so 12.5 shows as "12.50"; Decimal keeps one, so 4 shows as
        // "4.0".
        return number ? QString::number(x, 'f', 2) : value.toString();
    }
    return value.toString();
}

SeasonRecords::SeasonRecords(const SeasonStart& start) : m_start(start) {}

SeasonRecords::~SeasonRecords() = default;

// Each figure's rows are read at most once for the object's life. A null read is recorded in
// m_failed and returns null from then on.
const Recordset* SeasonRecords::set(Figure figure)
{
    if (const auto found = m_sets.find(figure); found != m_sets.end())
        return found->second.get();
    if (m_failed[figure])
        return nullptr;
    const Description& d = describe(figure);
    const QString group = QString::fromLatin1(d.group);
    Trap trap;
    std::unique_ptr<Recordset> set;
    // CatchesByAnimal and CatchesByWeek come from one combined query, so asking for either one
    // fills both entries.
    if (figure == Figure::CatchesByAnimal || figure == Figure::CatchesByWeek) {
        // Both from one reading of the catches: the window's first tab shows the two together.
        const std::unique_ptr<Recordset> both = trap.CatchesByAnimalAndWeek(m_start.text(), 0);
        if (!both) {
            m_failed[figure] = true;
            return nullptr;
        }
        QList<QVariantList> animals;
        QList<QVariantList> weeks;
        for (int row = 0; row < both->RecordCount(); ++row) {
            QVariantList values = both->rowAt(row);
            // In a combined row, column 1 holds the animal and column 2 the week, and a non-null
            // week marks a week row. Removing the unused column leaves Season, Item, Catches in
            // both sets.
            const bool week = !values.value(2).isNull();
            values.removeAt(week ? 1 : 2);
            (week ? weeks : animals).append(values);
        }
        const QStringList columns{QStringLiteral("Season"), QStringLiteral("Item"), QStringLiteral("Catches")};
        m_sets[Figure::CatchesByAnimal] = std::make_unique<Recordset>(columns, std::move(animals));
        m_sets[Figure::CatchesByWeek] = std::make_unique<Recordset>(columns, std::move(weeks));
        return m_sets[figure].get();
    }
    // The remaining figures pass their Description group to their query family; the trap inventory
    // takes neither a group nor the season start.
    switch (d.read) {
    case Read::Catches:
        set = trap.CatchesBy(group, m_start.text(), 0);
        break;
    case Read::Nights:
        set = trap.NightsOutBy(group, m_start.text(), 0);
        break;
    case Read::Sales:
        set = trap.FurSalesBy(group, m_start.text(), 0);
        break;
    case Read::Traps:
        set = trap.TrapInventoryBy();
        break;
    case Read::Hand:
        set = trap.FurOnHand(m_start.text(), 0);
        break;
    }
    if (!set) {
        m_failed[figure] = true; // not asked again: the window shows an empty table
        return nullptr;
    }
    return m_sets.emplace(figure, std::move(set)).first->second.get();
}

QList<int> SeasonRecords::seasons()
{
    // The catches by animal and the sales by animal hold every season that has records.
    QList<int> result;
    // Seasons are collected in first-seen order with duplicates and undated rows skipped, then
    // sorted. If either figure fails to read, the whole list is empty, even when the other one
    // read.
    for (Figure figure : {Figure::CatchesByAnimal, Figure::SalesByAnimal}) {
        const Recordset* rows = set(figure);
        if (!rows)
            return {};
        for (int row = 0; row < rows->RecordCount(); ++row) {
            const int season = seasonOfCell(rows->rowAt(row).value(0));
            if (season != NoDate && !result.contains(season))
                result.append(season);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

// With no records passed in, a private SeasonRecords is made from start; passing one in lets
// several SeasonStats for different seasons share the same reads.
SeasonStats::SeasonStats(int season, const SeasonStart& start, std::shared_ptr<SeasonRecords> records)
    : m_season(season), m_start(start),
      m_records(records ? std::move(records) : std::make_shared<SeasonRecords>(start))
{
}

// Each table is built once per figure and kept. The returned reference stays valid because
// inserting into a std::map does not move existing entries.
const StatsTable& SeasonStats::table(Figure figure)
{
    auto found = m_tables.find(figure);
    if (found == m_tables.end())
        found = m_tables.emplace(figure, read(figure, m_season)).first;
    return found->second;
}

const StatsTable& SeasonStats::salesAcrossSeasons()
{
    // For every season the cached sales table already has season rows, so it is reused; otherwise
    // the table is read again with season 0 so that each row keeps its season column.
    if (!m_across)
        m_across =
            std::make_unique<StatsTable>(m_season == 0 ? table(Figure::SalesByAnimal) : read(Figure::SalesByAnimal, 0));
    return *m_across;
}

StatsTable SeasonStats::read(Figure figure, int season) const
{
    // Headings and kinds are set before the rows are read, so a failed read still yields a titled,
    // headed table with read left false and no rows.
    const Description& d = describe(figure);
    StatsTable table;
    table.figure = figure;
    table.title = QString::fromUtf8(d.title);
    switch (d.read) {
    case Read::Catches:
        table.headings = {QString::fromUtf8(d.itemHeading), QStringLiteral("Catches")};
        table.kinds = {figure == Figure::CatchesByWeek ? CellKind::Count : CellKind::Text, CellKind::Count};
        break;
    case Read::Nights:
        table.headings = {QString::fromUtf8(d.itemHeading), QStringLiteral("Sets"),   QStringLiteral("Average"),
                          QStringLiteral("Median"),         QStringLiteral("Fewest"), QStringLiteral("Most")};
        table.kinds = {CellKind::Text, CellKind::Count, CellKind::Decimal, CellKind::Decimal, CellKind::Count,
                       CellKind::Count};
        break;
    case Read::Sales:
        table.headings = {QString::fromUtf8(d.itemHeading), QStringLiteral("Pelts"),
                          QStringLiteral("Income"),         QStringLiteral("Per Pelt"),
                          QStringLiteral("Lowest Sale"),    QStringLiteral("Highest Sale")};
        table.kinds = {CellKind::Text, CellKind::Count, CellKind::Money, CellKind::Money, CellKind::Money,
                       CellKind::Money};
        break;
    case Read::Traps:
        table.headings = {QStringLiteral("Trap Type"), QStringLiteral("Trap Size"), QStringLiteral("Quantity")};
        table.kinds = {CellKind::Text, CellKind::Text, CellKind::Count};
        break;
    case Read::Hand:
        table.headings = {QString::fromUtf8(d.itemHeading), QStringLiteral("Caught"), QStringLiteral("Sold"),
                          QStringLiteral("On Hand"),        QStringLiteral("Per Pelt"), QStringLiteral("Est. Value")};
        table.kinds = {CellKind::Text, CellKind::Count, CellKind::Count, CellKind::Count, CellKind::Money,
                       CellKind::Money};
        break;
    }
    const Recordset* set = m_records->set(figure);
    if (!set)
        return table;
    table.read = true;
    // The inventory has no season; with one season the season column says nothing.
    const bool keepSeason = d.read != Read::Traps && season == 0;
    if (keepSeason) {
        table.headings.prepend(QStringLiteral("Season"));
        table.kinds.prepend(CellKind::Season);
    }
    // skip is 1 only for a single season outside the inventory, and it drops the leading season
    // column. For example, the CatchesBySetType row [2023, "Snare", 5] read for season 2023
    // becomes ["Snare", 5].
    const int skip = d.read != Read::Traps && !keepSeason ? 1 : 0;
    // The count includes the Season heading when one was prepended, so mid takes exactly the shown
    // columns for the nights rows.
    const int columns = int(table.headings.size());
    table.rows.reserve(set->RecordCount());
    qlonglong undated = 0;
    qlonglong notPulled = 0;
    qlonglong early = 0;
    bool earlierPrice = false;
    bool belowNought = false;
    for (int row = 0; row < set->RecordCount(); ++row) {
        const QVariantList& values = set->rowAt(row);
        // Every query except the inventory returns all seasons, so the chosen season is filtered
        // here.
        if (d.read != Read::Traps && season != 0 && seasonOfCell(values.value(0)) != season)
            continue;
        if (d.read == Read::Nights) {
            // Season, Item, Sets, Average, Median, Lowest, Highest, NotPulled, PulledBeforeSet
            (values.value(0).isNull() ? undated : notPulled) += values.value(7).toLongLong();
            early += values.value(8).toLongLong();
            // Rows with no sets add only to the note, not to the table.
            if (values.value(2).toLongLong() > 0)
                table.rows.append(values.mid(skip, columns));
        } else if (d.read == Read::Hand) {
            // Season, Item, Caught, Sold, OnHand, AveragePrice, PriceSeason, Value; then the mark
            const bool earlier = !values.value(6).isNull() && values.value(6) != values.value(0);
            earlierPrice = earlierPrice || earlier;
            belowNought = belowNought || values.value(4).toLongLong() < 0;
            // With skip 1 this takes values 1 to 5 (Item, Caught, Sold, OnHand, AveragePrice);
            // with skip 0 it takes values 0 to 5, season included. Value then fills the last
            // heading, and the flag lands past the headings, where text() reads it as the mark.
            QVariantList cells = values.mid(skip, 6 - skip);
            cells << values.value(7) << earlier;
            table.rows.append(cells);
        } else {
            // Catch, sale and inventory rows are copied as read, minus the season when skip is 1.
            table.rows.append(values.mid(skip));
        }
    }
    if (d.read == Read::Nights) {
        table.note = nightsNote(undated, notPulled, early);
    } else if (d.read == Read::Hand) {
        // The last two columns, Per Pelt and Est. Value, carry the mark on rows priced from an
        // earlier season.
        table.markedColumns = {columns - 2, columns - 1};
        QStringList notes;
        if (earlierPrice)
            notes.append(QStringLiteral("%1 Priced at the season before's average: none sold in the season yet.")
                             .arg(StatsTable::Mark));
        if (belowNought)
            notes.append(QStringLiteral("On hand below nought: more pelts sold than catches recorded."));
        table.note = notes.join(QLatin1Char(' '));
    }
    return table;
}

QList<int> SeasonStats::seasons(const SeasonStart& start)
{
    QList<int> result;
    // Reads through LoadSeasons directly, independent of any SeasonRecords cache; a failed read
    // gives an empty list.
    std::unique_ptr<Recordset> set = Trap().LoadSeasons(start.text());
    if (!set)
        return result;
    for (int row = 0; row < set->RecordCount(); ++row)
        result.append(set->rowAt(row).value(0).toInt());
    return result;
}

QList<Figure> SeasonStats::catchFigures()
{
    return {Figure::CatchesByAnimal, Figure::CatchesBySetType, Figure::CatchesByBait,   Figure::CatchesByLocation,
            Figure::CatchesByTrap,   Figure::CatchesByWeek,    Figure::NightsBySetType, Figure::NightsByBait};
}

QList<Figure> SeasonStats::saleFigures()
{
    return {Figure::SalesByAnimal, Figure::SalesByGrade, Figure::SalesByBuyer, Figure::FurOnHand};
}

QList<Figure> SeasonStats::trapFigures()
{
    return {Figure::TrapsByTypeAndSize};
}

QString SeasonStats::title(Figure figure)
{
    return QString::fromUtf8(describe(figure).title);
}

} // namespace stats
