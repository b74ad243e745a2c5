#pragma once

#include <QDate>
#include <QString>

// Trapping seasons. A season crosses the new year: it starts on a fixed day (by default
// 1 October) and ends the day before the next start. It is known by the year it starts in and
// named by its two years, "2025–26".
namespace stats {

struct SeasonStart
{
    int month = 10;
    int day = 1;

    // "MM-dd", as the data component's statistics take it.
    QString text() const;
};

// The start day from [Season] StartMonth and StartDay in brackwen.ini; the default for a
// missing or impossible day. 29 February becomes 28 February, a day every year has.
SeasonStart seasonStart();

// The year the season of `date` starts in. A date on the start day opens the new season.
int seasonOf(const QDate& date, const SeasonStart& start);

// The season of records without a date, which only "All seasons" shows.
constexpr int NoDate = -1;

// "2025–26" for 2025; "All seasons" for 0; "(no date)" for NoDate.
QString seasonName(int season);

} // namespace stats
