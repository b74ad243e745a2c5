// The start-up check (open once and the engine's quick integrity check), the start backup and
// counting a backup's records at 100,000 rows per table; and what a durable commit costs per
// add, the synchronous modes side by side on a connection kept open.

#define SQLITE_HAS_CODEC 1
#include "AppFolder.h"
#include "BackupStore.h"
#include "Connection.h"
#include "DatabaseCheck.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kRows = 100000;
TestAppFolder* g_folder = nullptr;
int g_serial = 0;

QString connectionString()
{
    return QStringLiteral("Data Source=") + g_folder->databaseFile() + QStringLiteral(";Jet OLEDB:Database Password=") +
           corvane::databasePassword() + QStringLiteral(";User ID=;");
}

bool fill()
{
    Connection connection(connectionString());
    if (!connection.Open() || !connection.BeginTrans())
        return false;
    const QDateTime date(QDate(2025, 10, 1), QTime(8, 0));
    for (int i = 1; i <= kRows; ++i) {
        const QString n = QString::number(i);
        const bool ok =
            connection.ExecuteNonQuery(
                QStringLiteral("INSERT INTO tblTraps (TrapID, TrapType, TrapBrand, TrapSize, Treatment, TreatedDate, "
                               "Qty, Notes) VALUES (?, 'Coil Spring', 'Duke', '1.5', 'Dyed', ?, ?, ?)"),
                {QString(QStringLiteral("BN-") + n), date, i % 24,
                 QStringLiteral("Checked before season %1").arg(i)}) &&
            connection.ExecuteNonQuery(
                QStringLiteral("INSERT INTO tblCatch (CatchID, TrapType, TrapBrand, TrapSize, Location, SetType, "
                               "DateSet, Bait, Animal, DatePulled, Notes) VALUES (?, 'Coil Spring', 'Duke', '1.5', "
                               "'Creek', 'Dirt hole', ?, 'Lure', 'Red Fox', ?, '')"),
                {QString(QStringLiteral("C-") + n), date, date}) &&
            connection.ExecuteNonQuery(
                QStringLiteral("INSERT INTO tblPelts (PeltID, Animal, Grade, Buyer, Qty, Price, DateSold, Notes) "
                               "VALUES (?, 'Beaver', 'XL', 'Fur Harvesters', 3, 42.5, ?, '')"),
                {QString(QStringLiteral("P-") + n), date}) &&
            connection.ExecuteNonQuery(
                QStringLiteral("INSERT INTO tblAddress (AddressID, FName, LName, Address, City, State, Zip, HPhone, "
                               "WPhone, CPhone, Email, FullName, AddDate) VALUES (?, 'Ann', 'Lee', '1 Main St', "
                               "'Bangor', 'ME', '04401', '555-0100', '', '', 'ann@example.com', 'Ann Lee', ?)"),
                {QString(QStringLiteral("A-") + n), date});
        if (!ok)
            return false;
    }
    return connection.CommitTrans();
}

void StartCheck_100k(benchmark::State& state)
{
    for (auto _ : state) {
        if (corvane::checkDatabase(g_folder->databaseFile(), corvane::databasePassword()).state !=
            corvane::DatabaseState::Good)
            std::abort();
    }
    state.counters["MB"] = double(QFile(g_folder->databaseFile()).size()) / 1e6;
}

void StartBackup_100k(benchmark::State& state)
{
    for (auto _ : state) {
        if (backup::takeBackup(true).isEmpty())
            std::abort();
    }
}

void CountRecords_100k(benchmark::State& state)
{
    for (auto _ : state) {
        if (!corvane::countRecords(g_folder->databaseFile(), corvane::databasePassword()).readable)
            std::abort();
    }
}

// An add through the component: open, key, transaction, insert, durable commit, close.
void Corvane_AddTrap(benchmark::State& state)
{
    Trap trap;
    for (auto _ : state) {
        if (!trap.AddTrap({QStringLiteral("BN-S%1").arg(++g_serial), QStringLiteral("Coil Spring"),
                           QStringLiteral("Duke"), QStringLiteral("1.5"), QString(), QStringLiteral("n"), QString()},
                          QDateTime(QDate(2025, 10, 1), QTime(8, 0)), 1))
            std::abort();
    }
}

// The same insert on a connection kept open, in each synchronous mode: 1 NORMAL, 2 FULL, 3 EXTRA.
void Bare_AddTrap_Synchronous(benchmark::State& state)
{
    Connection connection(connectionString());
    if (!connection.Open() ||
        !connection.ExecuteNonQuery(QStringLiteral("PRAGMA synchronous = %1").arg(state.range(0))))
        std::abort();
    for (auto _ : state) {
        if (!connection.BeginTrans() ||
            !connection.ExecuteNonQuery(QStringLiteral("INSERT INTO tblTraps (TrapID, TrapType) VALUES (?, ?)"),
                                        {QStringLiteral("BN-S%1").arg(++g_serial), QStringLiteral("Coil Spring")}) ||
            !connection.CommitTrans())
            std::abort();
    }
}

} // namespace

BENCHMARK(StartCheck_100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StartBackup_100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CountRecords_100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Bare_AddTrap_Synchronous)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Corvane_AddTrap)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestAppFolder folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot make the application folder (build the app_settings target first)\n");
        return 1;
    }
    g_folder = &folder;
    if (!fill()) {
        std::fprintf(stderr, "cannot fill the tables\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
