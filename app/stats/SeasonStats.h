#pragma once

#include "Season.h"
#include "StatsTable.h"

#include <map>
#include <memory>

// The statistics of one season (or of every season side by side), read from the data
// component when first asked for and kept until the object goes.
namespace stats {

class SeasonStats
{
public:
    // `season` is the year the season starts in, 0 for every season.
    SeasonStats(int season, const SeasonStart& start);

    int season() const { return m_season; }
    const SeasonStart& start() const { return m_start; }

    // The table of `figure`. With every season, each row starts with its season.
    const StatsTable& table(Figure figure);
    // Fur sales by animal over every season, whatever this object's season: the average price
    // per pelt across seasons.
    const StatsTable& salesAcrossSeasons();

    // The seasons that have catches or sales, oldest first; empty when the database cannot be read.
    static QList<int> seasons(const SeasonStart& start);
    // Every figure, in the order the window's tabs and the report show them.
    static QList<Figure> catchFigures();
    static QList<Figure> saleFigures();
    static QList<Figure> trapFigures();
    static QString title(Figure figure);

private:
    StatsTable read(Figure figure, int season) const;

    int m_season;
    SeasonStart m_start;
    std::map<Figure, StatsTable> m_tables;
    std::unique_ptr<StatsTable> m_across;
};

} // namespace stats
