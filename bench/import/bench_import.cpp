// Importing 100,000 catches from a CSV file (reading and checking it for the preview, the backup,
// then adding every row in one transaction) beside the same inserts as one bare transaction on an
// open connection with one prepared statement. Each run starts from an empty database. Prints
// wall and processor times and their ratios; the best of `runs` (default 3) of each counts.
// `bench_import scan FILE…` times only the preview's reading of the given files.

#define SQLITE_HAS_CODEC 1
#include "BareKey.h"
#include "AppFolder.h"
#include "RecordImport.h"
#include "TestAppFolder.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// Catches generated, written to the CSV and expected back from both the scan and the import; a run
// with any other count fails.
constexpr int kRows = 100000;

struct Catch
{
    QByteArray type, brand, size, location, setType, set, bait, animal, pulled, notes;
};

QList<Catch> catches()
{
    // Lists the rows cycle through by row number.
    const char* animals[] = {"Beaver", "Muskrat", "Mink", "Red Fox", "Coyote", "Raccoon", "Otter", "Marten"};
    const char* sets[] = {"Dirt Hole", "Cubby", "Pocket", "Blind", "Flat"};
    const char* baits[] = {"Lure A", "Lure B", "Fish Oil", "Castor", "None"};
    const QDate first(2019, 10, 1);
    QList<Catch> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        // The set date moves (i × 7919) mod 1825 days from the first date; for i = 1 that is 619
        // days.
        const QDate set = first.addDays((i * 7919) % (5 * 365));
        rows.append({i % 3 ? "Coil" : "Body Grip", "Duke", i % 2 ? "1.5" : "220", "Line " + QByteArray::number(i % 12),
                     sets[i % 5], set.toString(Qt::ISODate).toLatin1(), baits[(i / 5) % 5], animals[i % 8],
                     i % 10 ? set.addDays(1 + i % 6).toString(Qt::ISODate).toLatin1() : QByteArray(),
                     i % 4 ? QByteArray() : "checked at dawn, \"wet\""});
    }
    return rows;
}

bool writeCsv(const QString& path, const QList<Catch>& rows)
{
    // The header names the columns in the order each row below writes them; every line ends with
    // CR LF.
    QByteArray text = "\xEF\xBB\xBF"
                      "Control,Animal,Trap Type,Trap Brand,Trap Size,Set Location,Set Type,Date Set,"
                      "Bait / Scent,Date Pulled,Notes\r\n";
    int n = 0;
    for (const Catch& c : rows) {
        QByteArray notes = c.notes;
        // A note is wrapped in quotes with each inner quote doubled, so checked at dawn, "wet"
        // becomes "checked at dawn, ""wet""", and its comma stays inside the field.
        if (!notes.isEmpty())
            notes = '"' + notes.replace("\"", "\"\"") + '"';
        // Control numbers run C-1 to C-100000, the same ids bareInserts makes.
        text += "C-" + QByteArray::number(++n) + ',' + c.animal + ',' + c.type + ',' + c.brand + ',' + c.size + ',' +
                c.location + ',' + c.setType + ',' + c.set + ',' + c.bait + ',' + c.pulled + ',' + notes + "\r\n";
    }
    QFile file(path);
    // Fails when the file cannot be opened or not every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

struct Times
{
    // Starts at 1e300 so the first measurement always replaces it; the wall and cpu minimums are
    // kept apart and may come from different runs.
    double wall = 1e300;
    double cpu = 1e300;
    void keepBest(double w, double c)
    {
        wall = std::min(wall, w);
        cpu = std::min(cpu, c);
    }
};

// The same rows as the component stores them, on a connection opened (and keyed) beforehand.
bool bareInserts(const QList<Catch>& rows, Times& times)
{
    // A fresh folder per call, so each run's database starts without the previous run's rows.
    TestAppFolder folder;
    sqlite3* db = nullptr;
    const QByteArray path = folder.databaseFile().toUtf8();
    const QByteArray password = corvane::databasePassword().toUtf8();
    // Opening, keying and the first read that checks the key all happen before the clocks start.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        keyBare(db, password) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    QElapsedTimer wall;
    wall.start();
    // std::clock counts the processor time of the whole process.
    const std::clock_t cpu = std::clock();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tblCatch (CatchID, TrapType, TrapBrand, TrapSize, Location, SetType, DateSet, "
                       "Bait, Animal, DatePulled, Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    int n = 0;
    for (const Catch& c : rows) {
        const QByteArray id = "C-" + QByteArray::number(++n);
        // Each date gains a space and 00:00:00, the form the rows are stored in.
        const QByteArray set = c.set + " 00:00:00";
        const QByteArray pulled = c.pulled.isEmpty() ? QByteArray() : c.pulled + " 00:00:00";
        const QByteArray* texts[] = {&id,  &c.type, &c.brand,  &c.size, &c.location, &c.setType,
                                     &set, &c.bait, &c.animal, &pulled, &c.notes};
        for (int i = 0; i < 11; ++i) {
            // Index 9 is DatePulled; an empty one is bound as NULL, while empty notes are bound as
            // empty text.
            if (i == 9 && pulled.isEmpty())
                sqlite3_bind_null(insert, i + 1);
            else
                sqlite3_bind_text(insert, i + 1, texts[i]->constData(), int(texts[i]->size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            return false;
        // Reset lets the one prepared statement run again; all 11 values are rebound for each row,
        // so no old binding carries over.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Timing stops after COMMIT, so writing the transaction counts but closing the connection does
    // not.
    times.keepBest(wall.elapsed() / 1000.0, double(std::clock() - cpu) / CLOCKS_PER_SEC);
    sqlite3_close(db);
    return ok;
}

bool import(const QString& csv, Times& whole, Times& adding)
{
    // Its own folder, as in bareInserts, so the component imports into a database of its own.
    TestAppFolder folder;
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpu = std::clock();
    // The whole time starts before the scan, so it includes reading and checking the file; the
    // adding time starts only after it.
    const recordimport::ImportScan scan = recordimport::scanFiles({csv});
    // A scan with problems or with a count other than kRows fails the run rather than timing a
    // partial import.
    if (!scan.clean() || scan.toAdd(false) != kRows)
        return false;
    QElapsedTimer addWall;
    addWall.start();
    const std::clock_t addCpu = std::clock();
    const recordimport::ImportResult result = recordimport::importFiles(scan, false);
    const std::clock_t end = std::clock();
    adding.keepBest(addWall.elapsed() / 1000.0, double(end - addCpu) / CLOCKS_PER_SEC);
    whole.keepBest(wall.elapsed() / 1000.0, double(end - cpu) / CLOCKS_PER_SEC);
    // Succeeds only when the outcome is Added and every row was added.
    return result.outcome == recordimport::ImportResult::Outcome::Added && result.total() == kRows;
}

} // namespace

// `bench_import scan FILE…`: only the preview's reading of the given files (a very large one, say),
// with its time and the process's peak memory.
int scanOnly(const QStringList& files)
{
    TestAppFolder folder;
    QElapsedTimer wall;
    wall.start();
    const recordimport::ImportScan scan = recordimport::scanFiles(files);
    // ru_maxrss is read as kibibytes, the unit Linux uses, and divided by 1024 for MiB.
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("read in %.3f s, peak memory %ld MiB, %lld records without problems, %lld problems\n",
                wall.elapsed() / 1000.0, usage.ru_maxrss / 1024, scan.toAdd(true), scan.problemCount);
    // Shows at most the first five problems, each reason cut to 120 characters.
    for (const recordimport::Problem& problem : scan.problems.mid(0, 5))
        std::printf("  %s line %lld %s: %s\n", qPrintable(problem.file), problem.line, qPrintable(problem.column),
                    qPrintable(problem.reason.left(120)));
    return 0;
}

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so QApplication starts without a display; a non-empty
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Scan mode needs at least one file after scan; bench_import scan alone falls through, and
    // atoi of scan gives 0, raised to 1 run.
    if (argc > 2 && QByteArray(argv[1]) == "scan")
        return scanOnly(app.arguments().mid(2));
    // A first argument of 5 gives five runs; no argument gives 3.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("catches.csv"));
    const QList<Catch> rows = catches();
    if (!writeCsv(csv, rows)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(csv));
        return 1;
    }
    Times bare, whole, adding;
    for (int run = 0; run < runs; ++run) {
        // Each run times the bare inserts and then the import, so both meet similar machine load;
        // the first failure ends the program.
        if (!bareInserts(rows, bare) || !import(csv, whole, adding)) {
            std::fprintf(stderr, "a run failed (build the app_settings target first)\n");
            return 1;
        }
    }
    std::printf("%d catches, best of %d runs\n", kRows, runs);
    std::printf("bare transaction:            %7.3f s wall %7.3f s cpu\n", bare.wall, bare.cpu);
    // A ratio above 1 means the import took longer than the bare transaction.
    std::printf("import, adding only:         %7.3f s wall %7.3f s cpu  ratio %.2f wall %.2f cpu\n", adding.wall,
                adding.cpu, adding.wall / bare.wall, adding.cpu / bare.cpu);
    std::printf("import, preview read + add:  %7.3f s wall %7.3f s cpu  ratio %.2f wall %.2f cpu\n", whole.wall,
                whole.cpu, whole.wall / bare.wall, whole.cpu / bare.cpu);
    return 0;
}
