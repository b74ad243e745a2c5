// Each data-component operation (open, key, transaction, one statement, close) against the
// same statement on a bare SQLCipher connection that stays open, with 10,000 rows per table.

#define SQLITE_HAS_CODEC 1
#include "BareKey.h"
#include "AppFolder.h"
#include "CorvaneBox.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// Rows put into each of the five tables before any case runs; the load cases abort when fewer trap
// rows than this come back, so a short fill cannot pass for a fast read.
constexpr int kRows = 10000;

// Set by main to the folder whose database every Reopened connection opens; the folder lives on
// main's stack for the whole run.
TestAppFolder* g_folder = nullptr;
// The one bare connection that stays open from main until after the last case; every Bare_ case,
// the fill and the delete set-up use it.
sqlite3* g_bare = nullptr;
QByteArray g_rawKey; // the derived key in raw form, for the reopening baselines
// Shared by the delete and add cases of both kinds, so every id they make (BN-D1, BN-D2, … and
// BN-A…) is new for the whole run and no two inserts share a TrapID.
int g_serial = 0;

// The treated date each trap statement binds; the fill shifts it by up to 299 days per row.
const QDateTime kDate(QDate(2024, 10, 15), QTime(8, 30, 0));

// Six texts in the order both paths read them: index 0 is the TrapID, 1 to 4 the type, brand, size
// and treatment, and 5 the notes.
QStringList trapText(const QString& id)
{
    return {id,
            QStringLiteral("Coil Spring"),
            QStringLiteral("Duke"),
            QStringLiteral("1.5"),
            QStringLiteral("Dyed and waxed"),
            QStringLiteral("Checked before the season")};
}

// Runs a statement on the kept-open connection and ends the process with the engine's message on
// any failure, so a broken baseline never reports a time.
void exec(const char* sql)
{
    if (sqlite3_exec(g_bare, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(g_bare));
        std::abort();
    }
}

// SQLITE_TRANSIENT makes the engine copy the bytes at once, which is needed because `bytes` is
// destroyed when this returns.
void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// One statement with the trap columns bound as the component binds them, in its own transaction.
void bareTrapStatement(const char* sql, const QStringList& text, bool idLast)
{
    exec("BEGIN");
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(g_bare, sql, -1, &statement, nullptr);
    // Binding follows the statement: with idLast false (INSERT) the id is ?1, the four texts ?2 to
    // ?5, the date ?6, the quantity 12 ?7 and the notes ?8; with idLast true (UPDATE) the same
    // values fill ?1 to ?7 and the id comes last as ?8 for the WHERE clause.
    int index = 1;
    if (!idLast)
        bindText(statement, index++, text[0]);
    for (int i = 1; i <= 4; ++i)
        bindText(statement, index++, text[i].trimmed());
    // The date is bound as text in the form yyyy-MM-dd HH:mm:ss.
    bindText(statement, index++, kDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    sqlite3_bind_int64(statement, index++, 12);
    bindText(statement, index++, text[5].trimmed());
    if (idLast)
        bindText(statement, index++, text[0]);
    // Anything but SQLITE_DONE, such as a constraint failure, ends the run instead of timing a
    // failed statement.
    if (sqlite3_step(statement) != SQLITE_DONE)
        std::abort();
    sqlite3_finalize(statement);
    exec("COMMIT");
}

// Prepares, binds one text as ?1, steps and finalizes with no transaction of its own; the caller
// supplies BEGIN and COMMIT.
void bareSingleText(const char* sql, const QString& value)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(g_bare, sql, -1, &statement, nullptr);
    bindText(statement, 1, value);
    if (sqlite3_step(statement) != SQLITE_DONE)
        std::abort();
    sqlite3_finalize(statement);
}

// Pick-list values the fill cycles through; the lists hold 6, 7 and 4 entries, so the combination
// of type, brand and size keeps shifting from row to row.
const QString kTypes[] = {QStringLiteral("Coil Spring"), QStringLiteral("Long Spring"), QStringLiteral("Body Grip"),
                          QStringLiteral("Jump"),        QStringLiteral("Snare"),       QStringLiteral("Cage")};
const QString kBrands[] = {QStringLiteral("Duke"),   QStringLiteral("Bridger"),      QStringLiteral("Montana"),
                           QStringLiteral("Victor"), QStringLiteral("Sleepy Creek"), QStringLiteral("Minnesota"),
                           QStringLiteral("Belisle")};
const QString kSizes[] = {QStringLiteral("1.5"), QStringLiteral("#2"), QStringLiteral("220"), QStringLiteral("330")};

// Fills all five tables in one transaction on the bare connection, preparing and finalizing each
// row's statements afresh.
void fillTables()
{
    exec("BEGIN");
    for (int i = 1; i <= kRows; ++i) {
        const QString n = QString::number(i);
        // The row's date as UTF-8 text, the fixed date moved by i mod 300 days, bound to every
        // table's date column for that row.
        const QByteArray date = kDate.addDays(i % 300).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_stmt* s = nullptr;
        // Pick-list texts vary from row to row; notes are each their own.
        sqlite3_prepare_v2(g_bare,
                           "INSERT INTO tblTraps (TrapID, TrapType, TrapBrand, TrapSize, Treatment, TreatedDate, Qty, "
                           "Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &s, nullptr);
        bindText(s, 1, QStringLiteral("BN-") + n);
        // Worked example for i = 14: type kTypes[2] (Body Grip), brand kBrands[0] (Duke), size
        // kSizes[2] (220), treatment Dyed and waxed because 14 mod 3 is 2, Qty 14, and empty notes
        // because 14 is even.
        bindText(s, 2, kTypes[i % 6]);
        bindText(s, 3, kBrands[i % 7]);
        bindText(s, 4, kSizes[i % 4]);
        bindText(s, 5, i % 3 ? QStringLiteral("Dyed and waxed") : QString());
        // Length -1 lets the engine read up to the terminating zero, which QByteArray keeps after
        // its data.
        sqlite3_bind_text(s, 6, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 7, i % 24);
        bindText(s, 8, i % 2 ? QStringLiteral("Checked before season %1").arg(i) : QString());
        sqlite3_step(s);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(g_bare,
                           "INSERT INTO tblCatch (CatchID, TrapType, TrapBrand, TrapSize, Location, SetType, DateSet, "
                           "Bait, Animal, DatePulled, Notes) VALUES (?, 'Coil Spring', 'Duke', '1.5', 'Creek', "
                           "'Dirt hole', ?, 'Lure', 'Red Fox', ?, '')",
                           -1, &s, nullptr);
        bindText(s, 1, QStringLiteral("C-") + n);
        sqlite3_bind_text(s, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(g_bare,
                           "INSERT INTO tblPelts (PeltID, Animal, Grade, Buyer, Qty, Price, DateSold, Notes) "
                           "VALUES (?, 'Beaver', 'XL', 'Fur Harvesters', 3, 42.5, ?, '')",
                           -1, &s, nullptr);
        bindText(s, 1, QStringLiteral("P-") + n);
        sqlite3_bind_text(s, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(g_bare,
                           "INSERT INTO tblAddress (AddressID, FName, LName, Address, City, State, Zip, HPhone, "
                           "WPhone, CPhone, Email, FullName, AddDate) VALUES (?, 'Ann', 'Lee', '1 Main St', "
                           "'Bangor', 'ME', '04401', '555-0100', '', '', 'ann@example.com', 'Ann Lee', ?)",
                           -1, &s, nullptr);
        bindText(s, 1, QStringLiteral("A-") + n);
        sqlite3_bind_text(s, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(g_bare,
                           "INSERT INTO tblOwner (OwnerID, LName, FName, Address, City, State, Zip, Email, FullName, "
                           "AddDate) VALUES ('Lee - 371', 'Lee', 'Ann', '', '', '', '', '', 'Ann Lee', ?)",
                           -1, &s, nullptr);
        sqlite3_bind_text(s, 1, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_finalize(s);
    }
    // The rows become visible to the cases only after this commit, which comes before main derives
    // the raw key and starts the benchmarks.
    exec("COMMIT");
}

// A bare connection opened for one statement and closed again, keyed with the raw key: what any
// open-per-operation design pays, without the component's own work.
struct Reopened
{
    // Opened in the constructor and closed in the destructor, so declaring one inside a loop
    // iteration times a full open, key and close.
    sqlite3* db = nullptr;
    Reopened()
    {
        const QByteArray path = g_folder->databaseFile().toUtf8();
        // SQLITE_OPEN_READWRITE without CREATE opens only the existing database of the folder.
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Keying with the raw key leaves the derivation of a key from the password out of this
        // baseline.
        keyBare(db, g_rawKey);
    }
    ~Reopened() { sqlite3_close(db); }
};

// ---- new number ----

void Corvane_GetNewTrapID(benchmark::State& state)
{
    // One Trap for the whole loop, so only its per-call work is timed, not its construction.
    Trap trap;
    for (auto _ : state) {
        auto records = trap.GetNewTrapID();
        // Reading the field keeps the call and its result from being optimised away.
        benchmark::DoNotOptimize(records->Fields(QStringLiteral("NewTrapID")));
    }
}

// Reads the same maximum as the component, on the kept-open connection, inside BEGIN and COMMIT.
void Bare_GetNewTrapID(benchmark::State& state)
{
    for (auto _ : state) {
        exec("BEGIN");
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(g_bare, "SELECT MAX(ID) AS [NewTrapID] FROM tblTraps", -1, &statement, nullptr);
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
        exec("COMMIT");
    }
}

void Reopen_GetNewTrapID(benchmark::State& state)
{
    for (auto _ : state) {
        // Declared inside the loop so every iteration opens, keys and closes a fresh connection
        // around the statement.
        Reopened bare;
        sqlite3_exec(bare.db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(bare.db, "SELECT MAX(ID) AS [NewTrapID] FROM tblTraps", -1, &statement, nullptr);
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_exec(bare.db, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// ---- load ----

void Corvane_LoadTraps(benchmark::State& state)
{
    Trap trap;
    for (auto _ : state) {
        auto records = trap.LoadTraps();
        // A RecordCount below the filled row count aborts the run, so a load that returns too
        // little never counts.
        if (records->RecordCount() < kRows)
            std::abort();
        benchmark::DoNotOptimize(records.get());
    }
}

// One tblTraps row in column order: the integer ID first and Qty as the eighth column.
struct TrapRow
{
    qint64 id;
    QString trapId, type, brand, size, treatment, treatedDate;
    qint64 qty;
    QString notes;
};

// Takes the text pointer before the byte count, the order in which the count matches the text; a
// NULL column gives a null pointer with 0 bytes and so an empty QString.
QString bareText(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// Reads every trap row on `db` into memory inside its own transaction; Reopen_LoadTraps calls it
// with a freshly opened connection.
std::vector<TrapRow> bareLoad(sqlite3* db)
{
    std::vector<TrapRow> rows;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM tblTraps;", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.push_back({sqlite3_column_int64(statement, 0), bareText(statement, 1), bareText(statement, 2),
                        bareText(statement, 3), bareText(statement, 4), bareText(statement, 5), bareText(statement, 6),
                        sqlite3_column_int64(statement, 7), bareText(statement, 8)});
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Aborts on fewer rows than were filled, since a failed prepare or step would otherwise look
    // like a quick load.
    if (rows.size() < size_t(kRows))
        std::abort();
    return rows;
}

void Reopen_LoadTraps(benchmark::State& state)
{
    for (auto _ : state) {
        Reopened bare;
        auto rows = bareLoad(bare.db);
        benchmark::DoNotOptimize(rows.data());
    }
}

// Builds the same TrapRow vector as bareLoad, but on the kept-open connection and with exec, which
// aborts if BEGIN or COMMIT fail.
void Bare_LoadTraps(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<TrapRow> rows;
        exec("BEGIN");
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(g_bare, "SELECT * FROM tblTraps;", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            rows.push_back({sqlite3_column_int64(statement, 0), bareText(statement, 1), bareText(statement, 2),
                            bareText(statement, 3), bareText(statement, 4), bareText(statement, 5),
                            bareText(statement, 6), sqlite3_column_int64(statement, 7), bareText(statement, 8)});
        }
        sqlite3_finalize(statement);
        exec("COMMIT");
        if (rows.size() < size_t(kRows))
            std::abort();
        benchmark::DoNotOptimize(rows.data());
    }
}

// ---- update ----

void Corvane_UpdateTrap(benchmark::State& state)
{
    Trap trap;
    // Every iteration updates the same row, BN-5000 from the fill, with the same values.
    const QStringList text = trapText(QStringLiteral("BN-5000"));
    for (auto _ : state) {
        // A false return stops the run, so a failed update is never timed as a fast one.
        if (!trap.UpdateTrap(text, kDate, 12))
            std::abort();
    }
}

void Bare_UpdateTrap(benchmark::State& state)
{
    const QStringList text = trapText(QStringLiteral("BN-5000"));
    for (auto _ : state) {
        bareTrapStatement("UPDATE tblTraps SET TrapType = ?, TrapBrand = ?, TrapSize = ?, Treatment = ?, "
                          "TreatedDate = ?, Qty = ?, Notes = ? WHERE TrapID = ?",
                          text, true);
    }
}

// ---- delete (answered Yes) ----

void addForDelete(const QString& id)
{
    bareTrapStatement("INSERT INTO tblTraps (TrapID, TrapType, TrapBrand, TrapSize, Treatment, TreatedDate, Qty, "
                      "Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      trapText(id), false);
}

void Corvane_DeleteTrap(benchmark::State& state)
{
    Trap trap;
    for (auto _ : state) {
        // The row to delete is added with timing paused, so only the delete is measured.
        state.PauseTiming();
        const QString id = QStringLiteral("BN-D%1").arg(++g_serial);
        addForDelete(id);
        state.ResumeTiming();
        // With every box answered Yes by main's hook, a false return means the delete did not
        // happen and ends the run.
        if (!trap.DeleteTrap(id))
            std::abort();
    }
}

void Bare_DeleteTrap(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = QStringLiteral("BN-D%1").arg(++g_serial);
        addForDelete(id);
        state.ResumeTiming();
        exec("BEGIN");
        // The bare delete binds the id once and wraps the statement in its own transaction.
        bareSingleText("DELETE FROM tblTraps WHERE TrapID = ?", id);
        exec("COMMIT");
    }
}

// ---- add ----

void Corvane_AddTrap(benchmark::State& state)
{
    Trap trap;
    for (auto _ : state) {
        // Each iteration adds a new row, BN-A1, BN-A2 and so on, so tblTraps grows by one row per
        // iteration during this case.
        if (!trap.AddTrap(trapText(QStringLiteral("BN-A%1").arg(++g_serial)), kDate, 12))
            std::abort();
    }
}

void Bare_AddTrap(benchmark::State& state)
{
    for (auto _ : state) {
        bareTrapStatement("INSERT INTO tblTraps (TrapID, TrapType, TrapBrand, TrapSize, Treatment, TreatedDate, Qty, "
                          "Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                          trapText(QStringLiteral("BN-A%1").arg(++g_serial)), false);
    }
}

} // namespace

// Registered in this order, each baseline runs before the component case it is compared with; the
// load cases report in milliseconds.
BENCHMARK(Bare_GetNewTrapID);
BENCHMARK(Reopen_GetNewTrapID);
BENCHMARK(Corvane_GetNewTrapID);
BENCHMARK(Bare_LoadTraps)->Unit(benchmark::kMillisecond);
BENCHMARK(Reopen_LoadTraps)->Unit(benchmark::kMillisecond);
BENCHMARK(Corvane_LoadTraps)->Unit(benchmark::kMillisecond);
BENCHMARK(Bare_UpdateTrap);
BENCHMARK(Corvane_UpdateTrap);
BENCHMARK(Bare_DeleteTrap);
BENCHMARK(Corvane_DeleteTrap);
BENCHMARK(Bare_AddTrap);
BENCHMARK(Corvane_AddTrap);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestAppFolder folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot make the application folder (build the app_settings target first)\n");
        return 1;
    }
    g_folder = &folder;
    // Answers Yes to every box the component shows, so no confirmation waits for input; main
    // removes the hook before returning.
    corvane::setBoxHook([](const corvane::BoxRequest&) { return corvane::BoxResult::Yes; });

    const QByteArray path = folder.databaseFile().toUtf8();
    const QByteArray password = corvane::databasePassword().toUtf8();
    if (sqlite3_open_v2(path.constData(), &g_bare, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        keyBare(g_bare, password) != SQLITE_OK)
        return 1;
    // The first read checks the key: with a wrong key this statement fails and exec aborts before
    // any row is written.
    exec("SELECT count(*) FROM sqlite_master");
    // Filled before any case runs, so every case sees 10,000 rows per table.
    fillTables();
    {
        // The raw form of the key, derived as the engine derives it from the password and the file's salt.
        QFile file(folder.databaseFile());
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        // The first 16 bytes of the database file are taken as the salt.
        const QByteArray salt = file.read(16);
        unsigned char derived[32];
        // PBKDF2 with HMAC-SHA1 over 64000 iterations, giving a 32-byte key.
        PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), 64000, 32,
                               derived);
        // Hex-encoded between x' and ', the form each Reopened connection passes to keyBare; the
        // 32 bytes become 64 hex digits.
        g_rawKey = "x'" + QByteArray(reinterpret_cast<const char*>(derived), 32).toHex() + "'";
    }

    // Initialize takes the library's own options out of argc and argv before the cases run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed only after every case, since the Bare_ cases and the delete set-up use it throughout.
    sqlite3_close(g_bare);
    corvane::setBoxHook({});
    return 0;
}
