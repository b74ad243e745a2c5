/*
 * Finds trapping seasons. seasonStart reads the start month and day from the settings file and
 * falls back to the default for anything impossible. seasonOf uses that start to give a date's
 * season year. seasonName turns a season number into the text shown for it.
 */
#include "Season.h"

#include "AppFolder.h"

#include <QSettings>

namespace stats {

QString SeasonStart::text() const
{
    // Two-digit, zero-padded fields: the default start gives "10-01".
    return QStringLiteral("%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

SeasonStart seasonStart()
{
    QSettings settings(corvane::settingsPath(), QSettings::IniFormat);
    bool monthOk = false;
    bool dayOk = false;
    SeasonStart start;
    const int month = settings.value(QStringLiteral("Season/StartMonth"), start.month).toInt(&monthOk);
    int day = settings.value(QStringLiteral("Season/StartDay"), start.day).toInt(&dayOk);
    if (month == 2 && day == 29)
        day = 28;
    // 2001 is not a leap year, so a day must exist in every year. April 31 fails and keeps the 1
    // October default, as does a non-numeric month or day.
    if (monthOk && dayOk && QDate(2001, month, 1).isValid() && QDate(2001, month, 1).daysInMonth() >= day && day >= 1)
        start = {month, day};
    return start;
}

int seasonOf(const QDate& date, const SeasonStart& start)
{
    // With a 1 October start, 15 March 2026 is in season 2025, and 1 October 2025 opens season
    // 2025.
    const bool beforeStart = date.month() < start.month || (date.month() == start.month && date.day() < start.day);
    return date.year() - (beforeStart ? 1 : 0);
}

QString seasonName(int season)
{
    if (season == 0)
        return QStringLiteral("All seasons");
    if (season == NoDate)
        return QStringLiteral("(no date)");
    // The second year is the last two digits, zero-padded: 2005 gives "2005–06", and 2099 gives
    // "2099–00".
    return QString::number(season) + QChar(0x2013) +
           QString::number((season + 1) % 100).rightJustified(2, QLatin1Char('0'));
}

} // namespace stats
