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
    FurOnHand,
};

enum class CellKind : quint8 { Text, Count, Decimal, Money, Season };

struct StatsTable
{
    Figure figure = Figure::CatchesByAnimal;
    QString title;
    QStringList headings;
    QList<CellKind> kinds;
    QList<QVariantList> rows; // a row may hold one more value than it has headings: its mark
    bool read = false;        // false when the database could not be read
    // Shown under the table: what was left out of its figures, and what a mark means.
    QString note;
    // The columns whose cells end in Mark in the rows whose last value (beyond the headings) is true.
    QList<int> markedColumns;

    static constexpr QChar Mark = QLatin1Char('*');

    bool isEmpty() const { return rows.isEmpty(); }
    // The cell as the window and the report show it.
    QString text(int row, int column) const;
};

// A cell as the tables show it: counts as whole numbers, decimals with one place, money with a
// point and two places, seasons by name (records without a date under "(no date)"), an empty
// value (an average over no pelts) as nothing.
QString cellText(const QVariant& value, CellKind kind);

// The season of a Season cell: its year, or NoDate for records without a date.
int seasonOfCell(const QVariant& value);

} // namespace stats
