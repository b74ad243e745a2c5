// Opening a record window on 1,000, 10,000 and 100,000 stored records (the component's load
// and filling the list), a header-click sort and a save on the longest list. Each window kind
// is one entry of kinds(): add the other record windows there.

#include "AppFolder.h"
#include "BoxResponder.h"
#include "Connection.h"
#include "frmEditCatch.h"
#include "frmAddressBook.h"
#include "frmPelts.h"
#include "frmTrap.h"
#include "modGlobal.h"
#include "RecordList.h"
#include "RecordWindow.h"
#include "TestAppFolder.h"
#include "Trap.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

struct WindowKind
{
    QString name;
    QString listName;
    // Inserts row `i` (1-based) of the seeded table.
    std::function<void(Connection&, int)> seedRow;
    std::function<std::unique_ptr<Recordset>(Trap&)> load;
    std::function<RecordWindow*()> open;
    // Types a valid new record into the window's add area (none: an update-only window).
    std::function<void(RecordWindow*)> enterRecord;
};

const QDateTime kDate(QDate(2024, 10, 15), QTime(0, 0));

QList<WindowKind> kinds()
{
    WindowKind trap;
    trap.name = QStringLiteral("frmTrap");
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

// One application folder per window kind and size, seeded once.
std::map<QString, std::unique_ptr<TestAppFolder>>& folders()
{
    static std::map<QString, std::unique_ptr<TestAppFolder>> map;
    return map;
}

void useFolder(const WindowKind& kind, int rows)
{
    const QString key = kind.name + QString::number(rows);
    auto& folder = folders()[key];
    if (!folder) {
        folder = std::make_unique<TestAppFolder>();
        Trap trap;
        Connection db(trap.strConnect());
        if (!folder->isValid() || !db.Open() || !db.BeginTrans()) {
            std::fprintf(stderr, "cannot seed %s\n", qPrintable(key));
            std::abort();
        }
        for (int i = 1; i <= rows; ++i)
            kind.seedRow(db, i);
        db.CommitTrans();
    }
    corvane::setApplicationFolder(folder->path());
    modGlobal::NewCurrentTrap();
}

void Load(benchmark::State& state, WindowKind kind)
{
    useFolder(kind, int(state.range(0)));
    for (auto _ : state) {
        Trap trap;
        auto records = kind.load(trap);
        benchmark::DoNotOptimize(records->RecordCount());
    }
}

void Fill(benchmark::State& state, WindowKind kind)
{
    useFolder(kind, int(state.range(0)));
    std::unique_ptr<RecordWindow> window(kind.open());
    auto* list = window->findChild<RecordList*>(kind.listName);
    Trap trap;
    auto records = kind.load(trap);
    for (auto _ : state)
        list->refill(records.get());
}

void Open(benchmark::State& state, WindowKind kind)
{
    useFolder(kind, int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<RecordWindow> window(kind.open());
        benchmark::DoNotOptimize(window.get());
    }
}

void Sort(benchmark::State& state, WindowKind kind)
{
    useFolder(kind, int(state.range(0)));
    std::unique_ptr<RecordWindow> window(kind.open());
    auto* list = window->findChild<RecordList*>(kind.listName);
    int column = 0;
    for (auto _ : state)
        list->sortByHeader(column++ % 2);
}

void Save(benchmark::State& state, WindowKind kind)
{
    useFolder(kind, int(state.range(0)));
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folders().clear();
    return 0;
}
