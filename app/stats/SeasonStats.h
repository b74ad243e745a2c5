#pragma once

#include "Season.h"
#include "StatsTable.h"

#include <map>
#include <memory>

class Recordset;

namespace stats {

// The grouped records of every season, each read from the data component when first asked for
// and kept until the object goes. The statistics of each season are taken from them, so that
// choosing another season reads nothing again.
class SeasonRecords
{
public:
    explicit SeasonRecords(const SeasonStart& start);
    ~SeasonRecords();
    SeasonRecords(const SeasonRecords&) = delete;
    SeasonRecords& operator=(const SeasonRecords&) = delete;

    const SeasonStart& start() const { return m_start; }
    // The rows behind `figure` for every season; null when the database cannot be read.
    const Recordset* set(Figure figure);
    // The seasons that have catches or sales, oldest first; empty when the database cannot be read.
    QList<int> seasons();

private:
    SeasonStart m_start;
    std::map<Figure, std::unique_ptr<Recordset>> m_sets;
    std::map<Figure, bool> m_failed;
};

// The statistics of one season (or of every season side by side), taken from the records when
// first asked for and kept until the object goes.
class SeasonStats
{
public:
    // `season` is the year the season starts in, 0 for every season. Without `records` the
    // object reads its own.
    SeasonStats(int season, const SeasonStart& start, std::shared_ptr<SeasonRecords> records = nullptr);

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
    std::shared_ptr<SeasonRecords> m_records;
    std::map<Figure, StatsTable> m_tables;
    std::unique_ptr<StatsTable> m_across;
};

} // namespace stats
