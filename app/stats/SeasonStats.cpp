#include "SeasonStats.h"

#include "Trap.h"

#include <QLocale>

namespace stats {

namespace {

enum class Read : quint8 { Catches, Nights, Sales, Traps };

struct Description
{
    Figure figure;
    const char* title;
    Read read;
    const char* group;
    const char* itemHeading;
};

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
};

const Description& describe(Figure figure)
{
    for (const Description& d : Descriptions)
        if (d.figure == figure)
            return d;
    return Descriptions[0];
}

} // namespace

QString cellText(const QVariant& value, CellKind kind)
{
    if (value.isNull() || !value.isValid())
        return QString();
    bool number = false;
    const double x = value.toDouble(&number);
    switch (kind) {
    case CellKind::Text:
        return value.toString();
    case CellKind::Season:
        return seasonName(value.toInt());
    case CellKind::Count:
        return number ? QString::number(qlonglong(x)) : value.toString();
    case CellKind::Decimal:
        return number ? QString::number(x, 'f', 1) : value.toString();
    case CellKind::Money:
        return number ? QString::number(x, 'f', 2) : value.toString();
    }
    return value.toString();
}

SeasonStats::SeasonStats(int season, const SeasonStart& start) : m_season(season), m_start(start) {}

const StatsTable& SeasonStats::table(Figure figure)
{
    auto found = m_tables.find(figure);
    if (found == m_tables.end())
        found = m_tables.emplace(figure, read(figure, m_season)).first;
    return found->second;
}

const StatsTable& SeasonStats::salesAcrossSeasons()
{
    if (!m_across)
        m_across =
            std::make_unique<StatsTable>(m_season == 0 ? table(Figure::SalesByAnimal) : read(Figure::SalesByAnimal, 0));
    return *m_across;
}

StatsTable SeasonStats::read(Figure figure, int season) const
{
    const Description& d = describe(figure);
    StatsTable table;
    table.figure = figure;
    table.title = QString::fromUtf8(d.title);
    const QString group = QString::fromLatin1(d.group);
    std::unique_ptr<Recordset> set;
    {
        Trap trap;
        switch (d.read) {
        case Read::Catches:
            set = trap.CatchesBy(group, m_start.text(), season);
            table.headings = {QString::fromUtf8(d.itemHeading), QStringLiteral("Catches")};
            table.kinds = {figure == Figure::CatchesByWeek ? CellKind::Count : CellKind::Text, CellKind::Count};
            break;
        case Read::Nights:
            set = trap.NightsOutBy(group, m_start.text(), season);
            table.headings = {QString::fromUtf8(d.itemHeading), QStringLiteral("Sets"),   QStringLiteral("Average"),
                              QStringLiteral("Median"),         QStringLiteral("Fewest"), QStringLiteral("Most")};
            table.kinds = {CellKind::Text,    CellKind::Count, CellKind::Decimal,
                           CellKind::Decimal, CellKind::Count, CellKind::Count};
            break;
        case Read::Sales:
            set = trap.FurSalesBy(group, m_start.text(), season);
            table.headings = {QString::fromUtf8(d.itemHeading), QStringLiteral("Pelts"),
                              QStringLiteral("Income"),         QStringLiteral("Per Pelt"),
                              QStringLiteral("Lowest Sale"),    QStringLiteral("Highest Sale")};
            table.kinds = {CellKind::Text,  CellKind::Count, CellKind::Money,
                           CellKind::Money, CellKind::Money, CellKind::Money};
            break;
        case Read::Traps:
            set = trap.TrapInventoryBy();
            table.headings = {QStringLiteral("Trap Type"), QStringLiteral("Trap Size"), QStringLiteral("Quantity")};
            table.kinds = {CellKind::Text, CellKind::Text, CellKind::Count};
            break;
        }
    }
    if (!set)
        return table;
    table.read = true;
    // The inventory has no season; with one season the season column says nothing.
    const bool keepSeason = d.read != Read::Traps && season == 0;
    if (keepSeason) {
        table.headings.prepend(QStringLiteral("Season"));
        table.kinds.prepend(CellKind::Season);
    }
    const int skip = d.read != Read::Traps && !keepSeason ? 1 : 0;
    table.rows.reserve(set->RecordCount());
    for (int row = 0; row < set->RecordCount(); ++row)
        table.rows.append(set->rowAt(row).mid(skip));
    return table;
}

QList<int> SeasonStats::seasons(const SeasonStart& start)
{
    QList<int> result;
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
    return {Figure::SalesByAnimal, Figure::SalesByGrade, Figure::SalesByBuyer};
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
