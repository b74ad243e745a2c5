// Season statistics on 100,000 catches and 100,000 sales over five seasons: each read of the
// data component (open, key, one grouped statement, close) beside the same grouped statement on
// a bare connection kept open; the statistics window until its first tab's table and charts are
// drawn, for one season and on switching to every season, beside the statements it runs on the
// bare connection; the spreadsheet export beside reading the same tables.

#define SQLITE_HAS_CODEC 1
#include "BareKey.h"
#include "AppFolder.h"
#include "frmSeasonStats.h"
#include "RecordExport.h"
#include "SeasonStats.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Rows written to each of tblCatch and tblPelts.
constexpr int kRows = 100000;
// The season under test; bindBounds gives it the bounds 2023-10-01 up to 2024-10-01.
constexpr int kSeason = 2023;
const QString kStart = QStringLiteral("10-01");

// Opened and keyed in main, used by fill and by every bare baseline, and closed after the
// benchmarks finish.
sqlite3* g_bare = nullptr;

void exec(const char* sql)
{
    // Any failure prints the statement and the engine's message, then aborts the run.
    if (sqlite3_exec(g_bare, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(g_bare));
        std::abort();
    }
}

void fill()
{
    // Rows pick from these by remainder: the animal by i % 8, the set by i % 5, the bait by (i /
    // 5) % 5 and the buyer by i % 4.
    const char* animals[] = {"Beaver", "Muskrat", "Mink", "Red Fox", "Coyote", "Raccoon", "Otter", "Marten"};
    const char* sets[] = {"Dirt Hole", "Cubby", "Pocket", "Blind", "Flat"};
    const char* baits[] = {"Lure A", "Lure B", "Fish Oil", "Castor", "None"};
    const char* buyers[] = {"Smith", "Jones", "North Fur", "Auction"};
    // The rows are written in one transaction; a cache that holds them all keeps the engine from
    // spilling half-written pages to the file on the way.
    exec("PRAGMA cache_size = -262144");
    // Every insert below runs inside this one transaction, which the COMMIT at the end closes.
    exec("BEGIN");
    sqlite3_stmt* c = nullptr;
    // Prepared once and then rebound and reset for each row, so each parameter gets a new value
    // every time.
    sqlite3_prepare_v2(
        g_bare,
        "INSERT INTO tblCatch (CatchID, TrapType, TrapBrand, TrapSize, Location, SetType, DateSet, Bait, "
        "Animal, DatePulled, Notes) VALUES (?, ?, 'Duke', ?, ?, ?, ?, ?, ?, ?, 'checked at dawn')",
        -1, &c, nullptr);
    const QDate first(2019, 10, 1);
    for (int i = 0; i < kRows; ++i) {
        // Spreads the set dates over 1825 days (five seasons) from 2019-10-01. For example, i = 1
        // gives 7919 % 1825 = 619 days. The largest product, 99999 * 7919, still fits in an int.
        const QDate set = first.addDays((i * 7919) % (5 * 365));
        const QByteArray id = "CA-" + QByteArray::number(i);
        const QByteArray setText = set.toString(QStringLiteral("yyyy-MM-dd 08:00:00")).toLatin1();
        // Each catch is pulled one to six days after it was set.
        const QByteArray pulled = set.addDays(1 + i % 6).toString(QStringLiteral("yyyy-MM-dd 07:00:00")).toLatin1();
        const QByteArray location = "Line " + QByteArray::number(i % 12);
        // Buffers that live only for this pass are copied (SQLITE_TRANSIENT); the string literals
        // last for the whole program, so they are bound without a copy.
        sqlite3_bind_text(c, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 2, i % 3 ? "Coil" : "Body Grip", -1, SQLITE_STATIC);
        sqlite3_bind_text(c, 3, i % 2 ? "1.5" : "220", -1, SQLITE_STATIC);
        sqlite3_bind_text(c, 4, location.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 5, sets[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(c, 6, setText.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 7, baits[(i / 5) % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(c, 8, animals[i % 8], -1, SQLITE_STATIC);
        // Every tenth catch (i % 10 == 0) has no DatePulled, so its Nights in the nights-out
        // statements is NULL.
        if (i % 10)
            sqlite3_bind_text(c, 9, pulled.constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(c, 9);
        sqlite3_step(c);
        sqlite3_reset(c);
    }
    sqlite3_finalize(c);
    sqlite3_stmt* p = nullptr;
    sqlite3_prepare_v2(g_bare,
                       "INSERT INTO tblPelts (PeltID, Animal, Grade, Buyer, Qty, Price, DateSold, Notes) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 'sold, \"top\" lot')",
                       -1, &p, nullptr);
    for (int i = 0; i < kRows; ++i) {
        // The product is taken in 64 bits because 99999 * 104729 is larger than an int can hold.
        // For example, i = 1 gives 104729 % 1825 = 704 days.
        const QDate sold = first.addDays(qint64(i) * 104729 % (5 * 365));
        const QByteArray id = "PE-" + QByteArray::number(i);
        const QByteArray soldText = sold.toString(QStringLiteral("yyyy-MM-dd 12:00:00")).toLatin1();
        sqlite3_bind_text(p, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 2, animals[i % 8], -1, SQLITE_STATIC);
        sqlite3_bind_text(p, 3, i % 3 ? "I" : "II", -1, SQLITE_STATIC);
        sqlite3_bind_text(p, 4, buyers[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_int(p, 5, 1 + i % 5);
        // Prices run from 5.0 to 77.0 in steps of 0.75.
        sqlite3_bind_double(p, 6, double(float(5 + (i % 97) * 0.75)));
        sqlite3_bind_text(p, 7, soldText.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(p);
        sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    // Forty traps in sizes '0' to '3', all with the same treated date and quantity.
    for (int i = 0; i < 40; ++i) {
        const QByteArray sql = "INSERT INTO tblTraps (TrapID, TrapType, TrapSize, TreatedDate, Qty) VALUES ('T" +
                               QByteArray::number(i) + "', 'Coil', '" + QByteArray::number(i % 4) +
                               "', '2024-09-01 00:00:00', 12)";
        exec(sql.constData());
    }
    exec("COMMIT");
}

// The component's grouped statements for one season, as a bare connection runs them.
const QString kSeasonExpr = QStringLiteral("(CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN "
                                           "CAST(substr(%1, 1, 4) AS INTEGER) - (substr(%1, 6, 5) < ?1) END)");
QString where(const QString& column)
{
    // A half-open range [?2, ?3) on the text itself, which sorts in date order because it is
    // written as yyyy-MM-dd.
    return QStringLiteral("%1 >= ?2 AND %1 < ?3").arg(column);
}
// Twelve statements, in the same order as the component calls them: five catch groupings, catches
// by week, two nights-out groupings, three sales groupings and the trap inventory.
QStringList bareStatements()
{
    // The season of a date is its year, less one when its month-day sorts before ?1. With ?1 =
    // "10-01", "2024-03-15" gives 2024 - 1 = 2023 and "2023-11-02" gives 2023. Text that does not
    // start with a date gives NULL.
    const QString s = kSeasonExpr.arg(QStringLiteral("DateSet"));
    const QString w = where(QStringLiteral("DateSet"));
    QStringList list;
    for (const QString& item : {QStringLiteral("Animal"), QStringLiteral("SetType"), QStringLiteral("Bait"),
                                QStringLiteral("Location"), QStringLiteral("trim(trim(TrapType) || ' ' || trim(TrapSize))")})
        list << QStringLiteral("SELECT %1 AS Season, %2 AS Item, COUNT(*) AS Catches FROM tblCatch WHERE %3 GROUP BY "
                               "Season, Item;")
                    .arg(s, item, w);
    // The week number is the days from the season's start date, built as the season year plus ?1,
    // divided by 7, plus 1. For example, DateSet 2023-10-15 is 14 days after 2023-10-01, so 14 / 7
    // + 1 = week 3.
    list << QStringLiteral("SELECT %1 AS Season, (CAST((julianday(substr(DateSet, 1, 10)) - julianday(printf('%04d-', "
                           "%1) || ?1)) / 7 AS INTEGER) + 1) AS Item, COUNT(*) AS Catches FROM tblCatch WHERE %2 GROUP "
                           "BY Season, Item ORDER BY Season, Item;")
                .arg(s, w);
    // Nights is the whole number of days from set to pulled, or NULL unless both are dates; each
    // distinct count is its own group.
    for (const QString& item : {QStringLiteral("SetType"), QStringLiteral("Bait")})
        list << QStringLiteral("SELECT %1 AS Season, %2 AS Item, CASE WHEN DateSet GLOB '[0-9][0-9][0-9][0-9]-[0-9]"
                               "[0-9]-[0-9][0-9]*' AND DatePulled GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' "
                               "THEN CAST(julianday(substr(DatePulled, 1, 10)) - julianday(substr(DateSet, 1, 10)) AS "
                               "INTEGER) END AS Nights, COUNT(*) AS Sets FROM tblCatch WHERE %3 GROUP BY Season, Item, "
                               "Nights;")
                    .arg(s, item, w);
    const QString ps = kSeasonExpr.arg(QStringLiteral("DateSold"));
    const QString pw = where(QStringLiteral("DateSold"));
    // IFNULL turns the SUM of an empty group into 0, and TOTAL already gives 0.0 for one.
    for (const QString& item : {QStringLiteral("Animal"), QStringLiteral("Grade"), QStringLiteral("Buyer")})
        list << QStringLiteral("SELECT %1 AS Season, %2 AS Item, IFNULL(SUM(Qty), 0) AS Pelts, TOTAL(Price) AS "
                               "Income, CAST(MIN(Price) AS REAL) AS LowestPrice, CAST(MAX(Price) AS REAL) AS "
                               "HighestPrice, COUNT(*) AS Sales FROM tblPelts WHERE %3 GROUP BY Season, Item;")
                    .arg(ps, item, pw);
    // The inventory has no season and no parameters, so nothing is bound to it.
    list << QStringLiteral("SELECT TrapType, TrapSize, IFNULL(SUM(Qty), 0) AS Traps FROM tblTraps GROUP BY TrapType, "
                           "TrapSize ORDER BY TrapType, TrapSize;");
    return list;
}

void bindBounds(sqlite3_stmt* statement)
{
    // Binds only the parameters the statement declares, up to three: ?1 is the season start, and
    // ?2 and ?3 are the season's bounds.
    const int count = sqlite3_bind_parameter_count(statement);
    const QByteArray values[] = {kStart.toLatin1(), "2023-10-01", "2024-10-01"};
    for (int i = 0; i < count && i < 3; ++i)
        sqlite3_bind_text(statement, i + 1, values[i].constData(), -1, SQLITE_TRANSIENT);
}

void Bare_EveryStatisticOfOneSeason(benchmark::State& state)
{
    // The statements are built once; each pass then prepares, binds and finalizes them again, so
    // preparing them is part of the time.
    const QStringList statements = bareStatements();
    for (auto _ : state) {
        qint64 rows = 0;
        for (const QString& sql : statements) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(g_bare, sql.toUtf8().constData(), -1, &statement, nullptr);
            bindBounds(statement);
            while (sqlite3_step(statement) == SQLITE_ROW)
                ++rows;
            sqlite3_finalize(statement);
        }
        // The row count is kept alive so the steps are not optimized away.
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(Bare_EveryStatisticOfOneSeason)->Unit(benchmark::kMillisecond);

void Corvane_EveryStatisticOfOneSeason(benchmark::State& state)
{
    for (auto _ : state) {
        // A new Trap for each pass, so its construction is timed along with the reads.
        Trap trap;
        int rows = 0;
        for (const QString& group :
             {QStringLiteral("Animal"), QStringLiteral("SetType"), QStringLiteral("Bait"), QStringLiteral("Location"),
              QStringLiteral("TrapTypeSize"), QStringLiteral("Week")})
            rows += trap.CatchesBy(group, kStart, kSeason)->RecordCount();
        for (const QString& group : {QStringLiteral("SetType"), QStringLiteral("Bait")})
            rows += trap.NightsOutBy(group, kStart, kSeason)->RecordCount();
        for (const QString& group : {QStringLiteral("Animal"), QStringLiteral("Grade"), QStringLiteral("Buyer")})
            rows += trap.FurSalesBy(group, kStart, kSeason)->RecordCount();
        rows += trap.TrapInventoryBy()->RecordCount();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(Corvane_EveryStatisticOfOneSeason)->Unit(benchmark::kMillisecond);

// Runs `statements` on the bare connection, as the window's reads would: the baseline of the
// window's cases below.
void runBare(benchmark::State& state, const QStringList& statements, const QByteArray& from, const QByteArray& to)
{
    for (auto _ : state) {
        qint64 rows = 0;
        for (const QString& sql : statements) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(g_bare, sql.toUtf8().constData(), -1, &statement, nullptr);
            // The first-tab statements use only ?1, so the empty from and to that they are given
            // are never bound.
            const QByteArray values[] = {kStart.toLatin1(), from, to};
            for (int i = 0; i < sqlite3_bind_parameter_count(statement) && i < 3; ++i)
                sqlite3_bind_text(statement, i + 1, values[i].constData(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(statement) == SQLITE_ROW)
                ++rows;
            sqlite3_finalize(statement);
        }
        benchmark::DoNotOptimize(rows);
    }
}

// What the window reads for its first tab, every season at once (a season's figures are taken
// from them): catches by animal and by week in one statement, and the sales by animal that,
// with the catches, name the seasons there are.
QStringList firstTabStatements()
{
    // Both statements use only ?1, in the season expression, and WHERE 1 keeps every row of every
    // season.
    const QString s = kSeasonExpr.arg(QStringLiteral("DateSet"));
    const QString ps = kSeasonExpr.arg(QStringLiteral("DateSold"));
    // The catches are read one by one and counted by the component (the engine would sort them).
    return {QStringLiteral("SELECT %1 AS Season, Animal AS Item, (CAST((julianday(substr(DateSet, 1, 10)) - "
                           "julianday(printf('%04d-', %1) || ?1)) / 7 AS INTEGER) + 1) AS Week "
                           "FROM tblCatch WHERE 1;")
                .arg(s),
            QStringLiteral("SELECT %1 AS Season, Animal AS Item, IFNULL(SUM(Qty), 0) AS Pelts, TOTAL(Price) AS Income, "
                           "CAST(MIN(Price) AS REAL), CAST(MAX(Price) AS REAL), COUNT(*) FROM tblPelts WHERE 1 GROUP "
                           "BY Season, Item;")
                .arg(ps)};
}

// The window's first tab, and what choosing "All seasons" would cost were it read again.
void Bare_FirstTabStatements(benchmark::State& state)
{
    // No season bounds are passed: the statements cover every season.
    runBare(state, firstTabStatements(), "", "");
}
BENCHMARK(Bare_FirstTabStatements)->Unit(benchmark::kMillisecond);

void drawFirstTab(stats::frmSeasonStats& window)
{
    // Each chart of tab 0 is rendered into a pixmap, and any queued events run after that.
    for (QChartView* view : window.chartViews(0))
        view->grab(); // draws the chart as the screen would
    QApplication::processEvents();
}

// The window from construction until its first tab's table and charts are drawn.
void Window_ReadyWithTablesAndCharts(benchmark::State& state)
{
    for (auto _ : state) {
        // Built and destroyed in each pass, so the construction, the reads for season 2023 and the
        // drawing are all timed.
        stats::frmSeasonStats window;
        window.setSeason(kSeason);
        window.show();
        drawFirstTab(window);
    }
}
BENCHMARK(Window_ReadyWithTablesAndCharts)->Unit(benchmark::kMillisecond)->Iterations(5);

// From choosing "All seasons" until the first tab's table and charts are drawn again.
void Window_SwitchToEverySeason(benchmark::State& state)
{
    for (auto _ : state) {
        // Building the window and drawing it for one season is left out of the timing; only the
        // change below is measured.
        state.PauseTiming();
        auto window = std::make_unique<stats::frmSeasonStats>();
        window->setSeason(kSeason);
        window->show();
        drawFirstTab(*window);
        state.ResumeTiming();
        // Season 0 is the "All seasons" choice named in the comment above.
        window->setSeason(0);
        drawFirstTab(*window);
        // Destroying the window is also left out of the timing.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Window_SwitchToEverySeason)->Unit(benchmark::kMillisecond)->Iterations(5);

void Read_TablesToExport(benchmark::State& state)
{
    for (auto _ : state) {
        // Reads the four tables that the export writes, as a baseline for Export_EveryTableAsCsv.
        Trap trap;
        qint64 rows = trap.LoadTraps()->RecordCount() + trap.LoadCatch()->RecordCount() +
                      trap.LoadPelts()->RecordCount() + trap.LoadNames()->RecordCount();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(Read_TablesToExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void Export_EveryTableAsCsv(benchmark::State& state)
{
    // One temporary folder serves every pass, and it is removed when the benchmark returns.
    QTemporaryDir out;
    for (auto _ : state) {
        const durable::Outcome done = stats::writeExport(out.path());
        // A failed export marks the benchmark as skipped, with the outcome's text as the reason.
        if (!done)
            state.SkipWithError(done.failureText().toUtf8().constData());
    }
}
BENCHMARK(Export_EveryTableAsCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform unless the caller has chosen one, so windows can be
    // built and drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestAppFolder folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot make the application folder (build the app_settings target first)\n");
        return 1;
    }
    const QByteArray path = folder.databaseFile().toUtf8();
    const QByteArray password = corvane::databasePassword().toUtf8();
    // Without SQLITE_OPEN_CREATE, the open fails when the folder's database file is missing; the
    // key is applied before any read.
    if (sqlite3_open_v2(path.constData(), &g_bare, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        keyBare(g_bare, password) != SQLITE_OK)
        return 1;
    QElapsedTimer filling;
    filling.start();
    // The rows are added to the folder's database on every run, before any timing starts.
    fill();
    std::fprintf(stderr, "filled in %lld ms\n", filling.elapsed());
    // The baselines run on the open connection with the engine's usual page cache, as the
    // component's own connections have it.
    exec("PRAGMA cache_size = 2000");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed only after every benchmark has finished with it.
    sqlite3_close(g_bare);
    return 0;
}
