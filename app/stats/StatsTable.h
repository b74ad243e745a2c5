#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One table of season statistics as the window, the report and the charts show it.
namespace stats {

enum class Figure : quint8 {
    CatchesByAnimal,
    CatchesBySetType,
    CatchesByBait,
    CatchesByLocation,
    CatchesByTrap,
    CatchesByWeek,
    NightsBySetType,
    NightsByBait,
    SalesByAnimal,
    SalesByGrade,
    SalesByBuyer,
    TrapsByTypeAndSize,
};

enum class CellKind : quint8 { Text, Count, Decimal, Money, Season };

struct StatsTable
{
    Figure figure = Figure::CatchesByAnimal;
    QString title;
    QStringList headings;
    QList<CellKind> kinds;
    QList<QVariantList> rows;
    bool read = false; // false when the database could not be read

    bool isEmpty() const { return rows.isEmpty(); }
};

// A cell as the tables show it: counts as whole numbers, decimals with one place, money with a
// point and two places, seasons by name, an empty value (an average over no pelts) as nothing.
QString cellText(const QVariant& value, CellKind kind);

} // namespace stats
