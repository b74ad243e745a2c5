// Opening a record window on 1,000, 10,000 and 100,000 stored records (the component's load
// and filling the list), a header-click sort and a save on the longest list. Each window kind
// is one entry of kinds(): add the other record windows there.
//
// `bench_records --windows` measures from outside instead: each window opened in a process of
// its own, its CPU time (the scheduler's count for the process) against a bare read of the same
// rows in another process, and its peak memory against the process's size before it opened and
// the bytes the rows hold. The seeded databases are kept in bench-data/ beside the program and
// used again by the next run (delete the folder to seed them afresh). `--show <window> <rows>`
// opens one window on those rows and leaves it open, to look at.

#define SQLITE_HAS_CODEC 1
#include "BareKey.h"
#include "AppFolder.h"
#include "BenchRatios.h"
#include "BoxResponder.h"
#include "ChildWindows.h"
#include "Connection.h"
#include "Database.h"
#include "frmEditCatch.h"
#include "frmAddressBook.h"
#include "frmPelts.h"
#include "frmTrap.h"
#include "modGlobal.h"
#include "ProgramLook.h"
#include "RecordList.h"
#include "RecordWindow.h"
#include "TestAppFolder.h"
#include "Trap.h"

// Under callgrind (`valgrind --tool=callgrind --instr-atstart=no bench_records --window <window>
// <rows>`) only the measured open is counted: instruction counts do not move with the machine.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>

namespace {

struct WindowKind
{
    QString name;
    QString listName;
    QString table;
    // Inserts row `i` (1-based) of the seeded table.
    std::function<void(Connection&, int)> seedRow;
    std::function<std::unique_ptr<Recordset>(Trap&)> load;
    std::function<RecordWindow*()> open;
    // Types a valid new record into the window's add area (none: an update-only window).
    std::function<void(RecordWindow*)> enterRecord;
};

// The rows of the database a window is first opened on, before it is measured.
constexpr int kFewRows = 10;

const QDateTime kDate(QDate(2024, 10, 15), QTime(0, 0));

QList<WindowKind> kinds()
{
    WindowKind trap;
    trap.name = QStringLiteral("frmTrap");
    trap.table = QStringLiteral("tblTraps");
    trap.listName = QStringLiteral("lvTraps");
    trap.seedRow = [](Connection& db, int i) {
        static const QString types[] = {QStringLiteral("Coil Spring"), QStringLiteral("Bodygrip"),
                                        QStringLiteral("Snare"), QStringLiteral("Cage")};
        static const QString brands[] = {QStringLiteral("Duke"), QStringLiteral("Bridger"), QStringLiteral("Victor")};
        db.ExecuteNonQuery(QStringLiteral("INSERT INTO tblTraps (TrapID, TrapType, TrapBrand, TrapSize, Treatment, "
                                          "TreatedDate, Qty, Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("BN-%1").arg(i), types[i % 4], brands[i % 3], QStringLiteral("1.5"),
                            i % 3 ? QStringLiteral("Dyed and waxed") : QString(),
                            kDate.addDays(-(i % 900)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), i % 24,
                            i % 2 ? QStringLiteral("Checked before season %1").arg(i) : QString()});
    };
    trap.load = [](Trap& t) { return t.LoadTraps(); };
    trap.open = [] { return new frmTrap; };
    trap.enterRecord = [](RecordWindow* w) {
        w->findChild<QComboBox*>(QStringLiteral("cboAdd[0]"))->setEditText(QStringLiteral("Cage"));
        w->findChild<QComboBox*>(QStringLiteral("cboAdd[1]"))->setEditText(QStringLiteral("Havahart"));
        w->findChild<QComboBox*>(QStringLiteral("cboAdd[2]"))->setEditText(QStringLiteral("Large"));
        w->findChild<QLineEdit*>(QStringLiteral("txtAdd[1]"))->setText(QStringLiteral("2"));
    };

    WindowKind editCatch;
    editCatch.name = QStringLiteral("frmEditCatch");
    editCatch.table = QStringLiteral("tblCatch");
    editCatch.listName = QStringLiteral("lvCatch");
    editCatch.seedRow = [](Connection& db, int i) {
        static const QString animals[] = {QStringLiteral("Muskrat"), QStringLiteral("Red Fox"),
                                          QStringLiteral("Beaver"), QStringLiteral("Mink"), QStringLiteral("Coyote")};
        const QDateTime set = kDate.addDays(-(i % 900));
        db.ExecuteNonQuery(QStringLiteral("INSERT INTO tblCatch (CatchID, TrapType, TrapBrand, TrapSize, Location, "
                                          "SetType, DateSet, Bait, Animal, DatePulled, Notes) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("C-%1").arg(i), QStringLiteral("Bodygrip"), QStringLiteral("Belisle"),
                            QStringLiteral("330 - Mag"), QStringLiteral("Creek bend %1").arg(i % 40),
                            QStringLiteral("Pocket set"), set.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                            i % 2 ? QStringLiteral("Castor mound") : QString(), animals[i % 5],
                            i % 7 ? set.addDays(3).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QVariant(),
                            i % 3 ? QStringLiteral("Pulled after the freeze %1").arg(i) : QString()});
    };
    editCatch.load = [](Trap& t) { return t.LoadCatch(); };
    editCatch.open = [] { return new frmEditCatch; };

    WindowKind pelts;
    pelts.name = QStringLiteral("frmPelts");
    pelts.table = QStringLiteral("tblPelts");
    pelts.listName = QStringLiteral("lvPelts");
    pelts.seedRow = [](Connection& db, int i) {
        static const QString animals[] = {QStringLiteral("Muskrat"), QStringLiteral("Red Fox"),
                                          QStringLiteral("Beaver"), QStringLiteral("Mink")};
        static const QString grades[] = {QStringLiteral("One"), QStringLiteral("One-Two"), QStringLiteral("Two")};
        db.ExecuteNonQuery(QStringLiteral("INSERT INTO tblPelts (PeltID, Animal, Grade, Buyer, Qty, Price, DateSold, "
                                          "Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("P-%1").arg(i), animals[i % 4], grades[i % 3],
                            QStringLiteral("Buyer %1").arg(i % 50), i % 40, 4.5 + (i % 300) / 4.0,
                            kDate.addDays(-(i % 900)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                            i % 2 ? QStringLiteral("Sold at the spring sale %1").arg(i) : QString()});
    };
    pelts.load = [](Trap& t) { return t.LoadPelts(); };
    pelts.open = [] { return new frmPelts; };
    pelts.enterRecord = [](RecordWindow* w) {
        w->findChild<QComboBox*>(QStringLiteral("cboAdd[0]"))->setEditText(QStringLiteral("Otter"));
        w->findChild<QComboBox*>(QStringLiteral("cboAdd[1]"))->setEditText(QStringLiteral("Two"));
        w->findChild<QLineEdit*>(QStringLiteral("txtAdd[0]"))->setText(QStringLiteral("North Fur Co"));
        w->findChild<QLineEdit*>(QStringLiteral("txtAdd[1]"))->setText(QStringLiteral("3"));
        w->findChild<QLineEdit*>(QStringLiteral("txtAdd[2]"))->setText(QStringLiteral("42.5"));
    };

    WindowKind addresses;
    addresses.name = QStringLiteral("frmAddressBook");
    addresses.table = QStringLiteral("tblAddress");
    addresses.listName = QStringLiteral("lvNames");
    addresses.seedRow = [](Connection& db, int i) {
        static const QString last[] = {QStringLiteral("Young"), QStringLiteral("Adams"), QStringLiteral("Miller"),
                                       QStringLiteral("O'Neill"), QStringLiteral("Berg")};
        const QString first = QStringLiteral("Name%1").arg(i);
        const QString lastName = last[i % 5] + QString::number(i % 997);
        db.ExecuteNonQuery(QStringLiteral("INSERT INTO tblAddress (AddressID, FName, LName, Address, City, State, Zip, "
                                          "HPhone, WPhone, CPhone, Email, FullName, AddDate) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("A-%1").arg(i), first, lastName, QStringLiteral("%1 Lake Road").arg(i),
                            QStringLiteral("Town %1").arg(i % 120), QStringLiteral("MN"), QStringLiteral("55604"),
                            QStringLiteral("218-555-0100"), QString(), QStringLiteral("218-555-0199"),
                            QStringLiteral("name%1@example.org").arg(i), QString(first + QLatin1Char(' ') + lastName),
                            kDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    };
    addresses.load = [](Trap& t) { return t.LoadNames(); };
    addresses.open = [] { return new frmAddressBook; };
    addresses.enterRecord = [](RecordWindow* w) {
        w->findChild<QLineEdit*>(QStringLiteral("txtBox[0]"))->setText(QStringLiteral("Ann"));
        w->findChild<QLineEdit*>(QStringLiteral("txtBox[1]"))->setText(QStringLiteral("Hale"));
        w->findChild<QLineEdit*>(QStringLiteral("txtBox[3]"))->setText(QStringLiteral("Ely"));
        w->findChild<QLineEdit*>(QStringLiteral("txtBox[4]"))->setText(QStringLiteral("MN"));
    };
    return {trap, editCatch, pelts, addresses};
}

// One application folder per size, every table seeded with that many rows, kept between runs.
QString dataFolder(int rows)
{
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data/rows-") + QString::number(rows);
    const QString marker = folder + QStringLiteral("/seeded");
    if (QFile::exists(marker))
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/traps"));
    QFile::copy(QStringLiteral(BRACKWEN_BUILD_APP_DIR "/brackwen.ini"), folder + QStringLiteral("/brackwen.ini"));
    corvane::setApplicationFolder(folder);
    const QString database = folder + QStringLiteral("/traps/corvane.mgr");
    if (!corvane::createEmptyDatabase(database, corvane::databasePassword())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(database));
        std::abort();
    }
    Trap trap;
    Connection db(trap.strConnect());
    if (!db.Open() || !db.BeginTrans()) {
        std::fprintf(stderr, "cannot seed %s\n", qPrintable(database));
        std::abort();
    }
    for (const WindowKind& kind : kinds()) {
        for (int i = 1; i <= rows; ++i)
            kind.seedRow(db, i);
    }
    db.CommitTrans();
    QFile done(marker);
    done.open(QIODevice::WriteOnly);
    return folder;
}

void useFolder(int rows)
{
    corvane::setApplicationFolder(dataFolder(rows));
    modGlobal::NewCurrentTrap();
}

// A throwaway copy of the seeded folder, for the cases that write.
std::unique_ptr<TestAppFolder> copyOfData(int rows)
{
    const QString seeded = dataFolder(rows) + QStringLiteral("/traps/corvane.mgr");
    auto folder = std::make_unique<TestAppFolder>();
    if (!folder->isValid() || !QFile::remove(folder->databaseFile()) || !QFile::copy(seeded, folder->databaseFile())) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(seeded));
        std::abort();
    }
    modGlobal::NewCurrentTrap();
    return folder;
}

void Load(benchmark::State& state, WindowKind kind)
{
    useFolder(int(state.range(0)));
    for (auto _ : state) {
        Trap trap;
        auto records = kind.load(trap);
        benchmark::DoNotOptimize(records->RecordCount());
    }
}

void Fill(benchmark::State& state, WindowKind kind)
{
    useFolder(int(state.range(0)));
    std::unique_ptr<RecordWindow> window(kind.open());
    auto* list = window->findChild<RecordList*>(kind.listName);
    Trap trap;
    auto records = kind.load(trap);
    for (auto _ : state)
        list->refill(records.get());
}

void Open(benchmark::State& state, WindowKind kind)
{
    useFolder(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<RecordWindow> window(kind.open());
        benchmark::DoNotOptimize(window.get());
    }
}

void Sort(benchmark::State& state, WindowKind kind)
{
    useFolder(int(state.range(0)));
    std::unique_ptr<RecordWindow> window(kind.open());
    auto* list = window->findChild<RecordList*>(kind.listName);
    int column = 0;
    for (auto _ : state)
        list->sortByHeader(column++ % 2);
}

void Save(benchmark::State& state, WindowKind kind)
{
    const auto folder = copyOfData(int(state.range(0)));
    std::unique_ptr<RecordWindow> window(kind.open());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    BoxResponder boxes;
    for (auto _ : state) {
        state.PauseTiming();
        kind.enterRecord(window.get());
        boxes.answerYes();
        state.ResumeTiming();
        window->saveRecord();
    }
}

// The process's CPU time so far, as the scheduler counts it, in milliseconds.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A line of /proc/self/status in kB (VmRSS now, VmHWM the peak so far).
qint64 statusKilobytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

const WindowKind* kindNamed(const QString& name)
{
    static const QList<WindowKind> all = kinds();
    for (const WindowKind& kind : all) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

// Child: every row of the window's table read through SQLCipher alone, each value taken as
// text or number; prints the CPU time of the read and the bytes the values hold. The key is
// derived before the clock starts, as the program has done long before a window opens.
int bareRead(const WindowKind& kind, int rows)
{
    const QByteArray file = QFile::encodeName(dataFolder(rows) + QStringLiteral("/traps/corvane.mgr"));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;
    const QByteArray key = corvane::databasePassword().toUtf8();
    keyBare(db, key);
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    const double start = cpuMilliseconds();
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = "SELECT * FROM " + kind.table.toLatin1();
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    qint64 bytes = 0;
    qint64 count = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, c));
                bytes += 8;
                break;
            case SQLITE_NULL:
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                bytes += sqlite3_column_bytes(statement, c);
            }
        }
        ++count;
    }
    sqlite3_finalize(statement);
    const double cpu = cpuMilliseconds() - start;
    sqlite3_close(db);
    std::printf("cpu=%.3f bytes=%lld rows=%lld\n", cpu, qlonglong(bytes), qlonglong(count));
    return count == rows ? 0 : 1;
}

// Child: the window opened and drawn once, as the program opens it: inside the main window's
// area of child windows, already on the screen. Prints its CPU time, the process's size before it
// opened and the peak after. What does not depend on the rows is made ready first, as in the
// program by the time a window opens: the key derived, and the same window opened and closed
// once on a database of a few rows (its widgets, pictures, fonts and the text order's tables;
// that first open's CPU time is printed as well).
int openWindow(const WindowKind& kind, int rows)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1280, 800);
    ChildWindows::setArea(area);
    main.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const auto open = [&kind] {
        QWidget* window = ChildWindows::show(kind.name, [&kind] { return kind.open(); });
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return window;
    };

    useFolder(kFewRows);
    double start = cpuMilliseconds();
    open()->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const double fixed = cpuMilliseconds() - start;
    useFolder(rows);
    Trap().LoadOwner();
    const qint64 idle = statusKilobytes("VmRSS:");
    start = cpuMilliseconds();
    CALLGRIND_START_INSTRUMENTATION;
    QWidget* window = open();
    CALLGRIND_STOP_INSTRUMENTATION;
    const double cpu = cpuMilliseconds() - start;
    const int listed = window->findChild<RecordList*>(kind.listName)->records()->rowCount();
    std::printf("cpu=%.3f idle=%lld peak=%lld rows=%d fixed=%.3f\n", cpu, qlonglong(idle),
                qlonglong(statusKilobytes("VmHWM:")), listed, fixed);
    return listed == rows ? 0 : 1;
}

// Child: one save on the window opened on a copy of the data; prints its CPU time.
int saveOnce(const WindowKind& kind, int rows)
{
    const auto folder = copyOfData(rows);
    std::unique_ptr<RecordWindow> window(kind.open());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QCoreApplication::processEvents();
    BoxResponder boxes;
    kind.enterRecord(window.get());
    boxes.answerYes();
    const double start = cpuMilliseconds();
    window->saveRecord();
    QCoreApplication::processEvents();
    const double cpu = cpuMilliseconds() - start;
    std::printf("cpu=%.3f\n", cpu);
    return 0;
}

// Each measurement from outside is taken this many times, each in a fresh process, and the
// median kept: on a shared machine one run can take half as long again as the next.
constexpr int kRuns = 7;

QMap<QString, double> runChildOnce(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    QMap<QString, double> values;
    for (const QByteArray& pair : child.readAllStandardOutput().trimmed().split(' ')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0)
            values.insert(QString::fromLatin1(pair.left(equals)), pair.mid(equals + 1).toDouble());
    }
    if (child.exitCode() != 0 || values.isEmpty())
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
    return values;
}

// The median of kRuns runs of each command, value by value. The commands take turns, so that a
// stretch of time when the machine runs slower falls on all of them alike.
QList<QMap<QString, double>> runChildren(const QList<QStringList>& commands)
{
    QList<QMap<QString, QList<double>>> runs(commands.size());
    for (int run = 0; run < kRuns; ++run) {
        for (qsizetype i = 0; i < commands.size(); ++i) {
            const auto values = runChildOnce(commands.at(i));
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                runs[i][it.key()].append(it.value());
        }
    }
    QList<QMap<QString, double>> medians;
    for (auto& values : runs) {
        QMap<QString, double> median;
        for (auto it = values.begin(); it != values.end(); ++it) {
            std::sort(it->begin(), it->end());
            median.insert(it.key(), it->at(it->size() / 2));
        }
        medians.append(median);
    }
    return medians;
}

// Parent of the measurements from outside.
int measureWindows()
{
    std::printf("Each figure is the median of %d runs, each in a process of its own; in each round every window\n"
                "and its baseline run in turn.\n",
                kRuns);
    std::printf("CPU: the scheduler's count for the process; open: the window on the rows, inside a main window\n"
                "on the screen as in the program, after the same window was opened once on a database of 10 rows\n"
                "(first open: that one); read: bare SQLCipher read of the rows.\n"
                "Memory: idle = resident size just before the open, peak = the process's high-water mark after it;\n"
                "limit = idle + 2 x the bytes the rows hold.\n\n");
    std::printf("%-15s %7s | %10s %9s %9s %7s | %8s %8s %8s %9s\n", "window", "rows", "first open", "open ms",
                "read ms", "ratio", "idle MB", "peak MB", "read MB", "limit MB");
    // Every window at every size and its baseline are commands of one call, so they all take turns.
    dataFolder(kFewRows);
    QList<std::pair<const WindowKind*, int>> cases;
    QList<QStringList> commands;
    static const QList<WindowKind> all = kinds();
    for (const int rows : {10000, 100000}) {
        dataFolder(rows);
        for (const WindowKind& kind : all) {
            const QString size = QString::number(rows);
            cases.append({&kind, rows});
            commands.append({QStringLiteral("--bare"), kind.name, size});
            commands.append({QStringLiteral("--window"), kind.name, size});
        }
    }
    const auto medians = runChildren(commands);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const WindowKind& kind = *cases.at(i).first;
        const int rows = cases.at(i).second;
        const auto& bare = medians.at(2 * i);
        const auto& open = medians.at(2 * i + 1);
        const double idle = open.value(QStringLiteral("idle")) / 1024;
        const double peak = open.value(QStringLiteral("peak")) / 1024;
        const double read = bare.value(QStringLiteral("bytes")) / (1024 * 1024);
        std::printf("%-15s %7d | %10.1f %9.1f %9.1f %6.2fx | %8.1f %8.1f %8.1f %9.1f%s\n", qPrintable(kind.name), rows,
                    open.value(QStringLiteral("fixed")), open.value(QStringLiteral("cpu")),
                    bare.value(QStringLiteral("cpu")),
                    open.value(QStringLiteral("cpu")) / qMax(0.001, bare.value(QStringLiteral("cpu"))), idle, peak,
                    read, idle + 2 * read, peak > idle + 2 * read ? "  over" : "");
    }
    std::fflush(stdout);
    const WindowKind& trap = *kindNamed(QStringLiteral("frmTrap"));
    const auto both = runChildren({{QStringLiteral("--bare"), trap.name, QStringLiteral("100000")},
                                   {QStringLiteral("--save"), trap.name, QStringLiteral("100000")}});
    const auto& bare = both.at(0);
    const auto& save = both.at(1);
    std::printf("\nSave of one trap on the 100,000-trap list, list refreshed: %.1f ms CPU (bare read %.1f ms, %.2fx)\n",
                save.value(QStringLiteral("cpu")), bare.value(QStringLiteral("cpu")),
                save.value(QStringLiteral("cpu")) / qMax(0.001, bare.value(QStringLiteral("cpu"))));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramLook::apply(); // as the program does
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("--windows"))
        return measureWindows();
    if (arguments.size() == 4) {
        const WindowKind* kind = kindNamed(arguments.at(2));
        const int rows = arguments.at(3).toInt();
        if (kind && arguments.at(1) == QLatin1String("--bare"))
            return bareRead(*kind, rows);
        if (kind && arguments.at(1) == QLatin1String("--window"))
            return openWindow(*kind, rows);
        if (kind && kind->enterRecord && arguments.at(1) == QLatin1String("--save"))
            return saveOnce(*kind, rows);
        if (kind && arguments.at(1) == QLatin1String("--show")) {
            // To look at a long list: the window stays open until it is closed.
            useFolder(rows);
            RecordWindow* window = kind->open();
            window->resize(1000, 700);
            window->show();
            QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
            return app.exec();
        }
    }
    for (const WindowKind& kind : kinds()) {
        const std::string name = kind.name.toStdString();
        for (auto [label, fn] : {std::pair{"Load", &Load}, std::pair{"Fill", &Fill}, std::pair{"Open", &Open}}) {
            benchmark::RegisterBenchmark((name + "/" + label).c_str(), fn, kind)
                ->Arg(1000)
                ->Arg(10000)
                ->Arg(100000)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((name + "/Sort").c_str(), &Sort, kind)->Arg(100000)->Unit(benchmark::kMillisecond);
        if (kind.enterRecord)
            benchmark::RegisterBenchmark((name + "/Save").c_str(), &Save, kind)->Arg(100000)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const WindowKind& kind : kinds()) {
        const std::string name = kind.name.toStdString();
        for (const char* rows : {"/1000", "/10000", "/100000"})
            pairs.emplace_back(name + "/Open" + rows, name + "/Load" + rows);
    }
    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
