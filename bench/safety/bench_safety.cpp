// The start-up check (open once and the engine's quick integrity check), the start backup and
// counting a backup's records at 100,000 rows per table; and what a durable commit costs per
// add, the synchronous modes side by side on a connection kept open. The check of an unchanged
// file is set against the full check, the start backup against a plain copy with fsync of the
// same file; the ratios are printed at the end. The filled database is kept in bench-data/
// beside the program and copied from there by the next run (delete it to fill afresh).

#define SQLITE_HAS_CODEC 1
#include "AppFolder.h"
#include "BackupStore.h"
#include "BenchRatios.h"
#include "Connection.h"
#include "DatabaseCheck.h"
#include "StartCheck.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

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

// A start on a file that passed its full check before and has not changed since.
void StartCheckUnchanged_100k(benchmark::State& state)
{
    const QString file = g_folder->databaseFile();
    if (!backup::checkAtStart(file, corvane::databasePassword()).full)
        std::abort(); // the first check runs in full and notes the file
    for (auto _ : state) {
        const backup::StartCheck check = backup::checkAtStart(file, corvane::databasePassword());
        if (check.full || check.check.state != corvane::DatabaseState::Good)
            std::abort();
    }
}

// Every start backup of a database that changed in between (one record each time).
void StartBackup_100k(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Trap().AddTrap({QStringLiteral("BN-B%1").arg(++g_serial), QStringLiteral("Cage"), QString(), QString(),
                        QString(), QString(), QString()},
                       QDateTime(QDate(2025, 10, 1), QTime(8, 0)), 1);
        state.ResumeTiming();
        if (backup::takeBackup(true).isEmpty())
            std::abort();
    }
}

// Start backups with nothing changed since the newest one.
void StartBackupUnchanged_100k(benchmark::State& state)
{
    if (backup::takeBackup(true).isEmpty())
        std::abort();
    const int before = int(backup::listBackups().size());
    for (auto _ : state) {
        if (backup::takeBackup(true).isEmpty())
            std::abort();
    }
    if (backup::listBackups().size() != before)
        state.SkipWithError("a copy was made of an unchanged database");
}

// The baseline: the file copied and flushed to the disk, as cp and sync would.
void CopyAndFsync_100k(benchmark::State& state)
{
    const QByteArray from = QFile::encodeName(g_folder->databaseFile());
    const QByteArray to = QFile::encodeName(g_folder->file(QStringLiteral("copy.mgr")));
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        const int in = ::open(from.constData(), O_RDONLY);
        const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ssize_t got;
        while ((got = ::read(in, buffer.data(), buffer.size())) > 0) {
            if (::write(out, buffer.data(), size_t(got)) != got)
                std::abort();
        }
        ::fsync(out);
        ::close(out);
        ::close(in);
    }
    QFile::remove(QFile::decodeName(to));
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
BENCHMARK(StartCheckUnchanged_100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CopyAndFsync_100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StartBackup_100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StartBackupUnchanged_100k)->Unit(benchmark::kMillisecond)->Iterations(3);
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
    const QString kept = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data/safety-100k.mgr");
    if (QFile::exists(kept)) {
        if (!QFile::remove(folder.databaseFile()) || !QFile::copy(kept, folder.databaseFile()))
            return 1;
    } else {
        if (!fill()) {
            std::fprintf(stderr, "cannot fill the tables\n");
            return 1;
        }
        QDir().mkpath(QFileInfo(kept).absolutePath());
        QFile::copy(folder.databaseFile(), kept + QStringLiteral(".part"));
        QFile::rename(kept + QStringLiteral(".part"), kept);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"StartCheckUnchanged_100k/iterations:3", "StartCheck_100k/iterations:3"},
                            {"StartBackup_100k/iterations:3", "CopyAndFsync_100k/iterations:3"},
                            {"StartBackupUnchanged_100k/iterations:3", "CopyAndFsync_100k/iterations:3"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
