// Costs of the reports: lay out and write a PDF, against reading the rows from the data
// component and drawing the same texts at fixed places with no layout at all.
#include "AppFolder.h"
#include "Connection.h"
#include "Database.h"
#include "ReportDefinitions.h"
#include "ReportFormat.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportPdf.h"
#include "Trap.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

using namespace reports;

namespace {

const QString Web = QStringLiteral("https://www.example.org/");

// One temporary folder for the whole run, made on first use; every benchmark writes its PDF over
// the same out.pdf in it.
QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString pdfPath()
{
    return workDir().filePath(QStringLiteral("out.pdf"));
}

// Builds `count` sales whose nine values line up with `columns`. Dates repeat every 365 rows and
// prices every 997, e.g. i = 2 gives Qty 3, price 5.5 and 3 Jan 2013. The price goes through
// float, so the rows hold the same values that SalesDatabase stores as float.
ReportRows peltRows(int count)
{
    ReportRows rows;
    rows.columns = {QStringLiteral("ID"),    QStringLiteral("PeltID"),   QStringLiteral("Animal"),
                    QStringLiteral("Grade"), QStringLiteral("Buyer"),    QStringLiteral("Qty"),
                    QStringLiteral("Price"), QStringLiteral("DateSold"), QStringLiteral("Notes")};
    rows.rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.rows.append({qlonglong(i + 1), QStringLiteral("P-%1").arg(i + 1), QStringLiteral("Muskrat"),
                          QStringLiteral("Large"), QStringLiteral("North Fur Co."), qlonglong(1 + i % 40),
                          double(float(5 + (i % 997) * 0.25)),
                          QDateTime(QDate(2013, 1, 1).addDays(i % 365), QTime(0, 0)), QString()});
    return rows;
}

// Every catch row is the same apart from ID and CatchID, with a long note that the layout has to
// fit into its column.
ReportRows catchRows(int count)
{
    ReportRows rows;
    rows.columns = {QStringLiteral("ID"),        QStringLiteral("CatchID"),    QStringLiteral("TrapType"),
                    QStringLiteral("TrapBrand"), QStringLiteral("TrapSize"),   QStringLiteral("Location"),
                    QStringLiteral("SetType"),   QStringLiteral("DateSet"),    QStringLiteral("Bait"),
                    QStringLiteral("Animal"),    QStringLiteral("DatePulled"), QStringLiteral("Notes")};
    rows.rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.rows.append({qlonglong(i + 1), QStringLiteral("C-%1").arg(i + 1), QStringLiteral("Body Grip"),
                          QStringLiteral("Duke"), QStringLiteral("220"), QStringLiteral("Mill Creek bend"),
                          QStringLiteral("Dam crossover"), QDateTime(QDate(2013, 3, 1), QTime(0, 0)),
                          QStringLiteral("Castor"), QStringLiteral("Beaver"), QDateTime(QDate(2013, 3, 7), QTime(0, 0)),
                          QStringLiteral("Set in 2 ft of water by the old beaver lodge; checked daily.")});
    return rows;
}

// Each iteration lays out and writes the whole report. The pages counter keeps the last
// iteration's count.
void layoutAndWrite(benchmark::State& state, const ReportDefinition& def, const ReportRows& rows)
{
    LayoutContext context;
    context.title = QStringLiteral("Ann Trapper");
    int pages = 0;
    for (auto _ : state) {
        const LaidOutReport report = layoutReport(def, rows, context);
        pages = report.pageCount();
        if (!writePdf(report, pdfPath()))
            state.SkipWithError("PDF not written");
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = double(rows.rows.size());
}

void BM_PeltsLayoutPdf(benchmark::State& state)
{
    const ReportRows rows = peltRows(int(state.range(0)));
    layoutAndWrite(state, rptPelts(Web), rows);
}

void BM_CatchesLayoutPdf(benchmark::State& state)
{
    const ReportRows rows = catchRows(int(state.range(0)));
    layoutAndWrite(state, rptCatches(Web), rows);
}

// Lays out only, with no PDF written and a default context, so the write's share can be read off
// against BM_PeltsLayoutPdf.
void BM_PeltsLayoutOnly(benchmark::State& state)
{
    const ReportRows rows = peltRows(int(state.range(0)));
    const ReportDefinition def = rptPelts(Web);
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutReport(def, rows, LayoutContext{}).pageCount());
}

// An application folder whose database holds `count` sales, for reading through the component.
class SalesDatabase
{
public:
    // Seeds a fresh database in the temporary folder inside one transaction. Columns 0 (ID) and 8
    // (Notes) of the generated rows are not inserted, and the price is bound as float.
    explicit SalesDatabase(int count)
    {
        QFile::copy(QStringLiteral(BRACKWEN_BUILD_APP_DIR "/brackwen.ini"),
                    m_dir.filePath(QStringLiteral("brackwen.ini")));
        corvane::setApplicationFolder(m_dir.path());
        QDir(m_dir.path()).mkpath(QStringLiteral("traps"));
        const QString file = m_dir.filePath(QStringLiteral("traps/corvane.mgr"));
        corvane::createEmptyDatabase(file, corvane::databasePassword());
        Connection c(QStringLiteral("Data Source=") + file + QStringLiteral(";Jet OLEDB:Database Password=") +
                     corvane::databasePassword() + QStringLiteral(";"));
        c.Open(Connection::Mode::ReadWrite);
        c.BeginTrans();
        const ReportRows rows = peltRows(count);
        for (const QVariantList& r : rows.rows)
            c.ExecuteNonQuery(QStringLiteral("INSERT INTO tblPelts (PeltID,Animal,Grade,Buyer,Qty,Price,DateSold) "
                                             "VALUES (?,?,?,?,?,?,?)"),
                              {r[1], r[2], r[3], r[4], r[5], float(r[6].toDouble()), r[7]});
        c.CommitTrans();
    }
    // Runs before m_dir is destroyed, so the application folder is cleared while the folder it
    // pointed to still exists.
    ~SalesDatabase() { corvane::setApplicationFolder(QString()); }

private:
    QTemporaryDir m_dir;
};

// The baseline: the component's read, then the same texts drawn at fixed places, as many
// rows to a page as the report puts there, with no measuring, clipping or bands.
void BM_PeltsReadAndDraw(benchmark::State& state)
{
    const int count = int(state.range(0));
    SalesDatabase database(count);
    Trap trap;
    const ReportDefinition def = rptPelts(Web);
    // 15840 is the Letter height of 11 inches at the writer's 1440 units per inch. With example
    // bands (margins 720 each, header 2000, footer 500, detail 444), (15840 − 1440 − 2500) / 444
    // gives 26 rows per page.
    const int perPage =
        (15840 - def.margins.top() - def.margins.bottom() - def.pageHeader.height - def.pageFooter.height) /
        def.detail.height;
    const QFont font = reportFont(FontSpec{});
    // Three parallel arrays of seven: the field read, the pattern given to formatValue and the
    // left edge in 1440ths of an inch.
    const char* fields[] = {"PeltID", "Animal", "Grade", "Qty", "Price", "Buyer", "DateSold"};
    const char* patterns[] = {"", "", "", "0", "\"$\"#,##0.00", "", "M/d/yyyy"};
    const int lefts[] = {144, 1008, 3168, 4896, 5760, 6624, 9072};
    for (auto _ : state) {
        std::unique_ptr<Recordset> rs = trap.LoadPelts();
        // A short or failed read would make the baseline cheaper than it really is, so the
        // benchmark stops instead of timing it.
        if (!rs || rs->RecordCount() != count) {
            state.SkipWithError("read failed");
            break;
        }
        // A new writer each iteration, so the cost of starting a PDF is counted just as writePdf's
        // is.
        QPdfWriter writer(pdfPath());
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setFont(font);
        int onPage = 0;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            if (onPage == perPage) {
                writer.newPage();
                onPage = 0;
            }
            // Fixed pitch of 444 from a top of 2740, plus 300 to the baseline. The second row on a
            // page (onPage = 1) is drawn at 2740 + 444 + 300 = 3484.
            const int y = 2740 + onPage * 444 + 300;
            for (int i = 0; i < 7; ++i)
                painter.drawText(QPointF(500 + lefts[i], y),
                                 formatValue(rs->Fields(QLatin1String(fields[i])), QLatin1String(patterns[i])));
            ++onPage;
        }
        // Ending the painter finishes the PDF inside the timed iteration rather than when the
        // writer is destroyed.
        painter.end();
    }
    state.counters["rows"] = count;
}

// The program's whole path: the report data source's query, then layout and PDF.
void BM_PeltsQueryLayoutPdf(benchmark::State& state)
{
    const int count = int(state.range(0));
    SalesDatabase database(count);
    const ReportDefinition def = rptPelts(Web);
    for (auto _ : state) {
        // Trap and the query are inside the loop, so the component's open and read are timed
        // together with layout and write.
        Trap trap;
        std::unique_ptr<Recordset> rs = trap.LoadPelts();
        ReportRows rows;
        rows.columns = rs->FieldNames();
        // Copies every record into ReportRows, the same form the generated-row benchmarks hand to
        // layoutReport.
        for (int r = 0; r < rs->RecordCount(); ++r)
            rows.rows.append(rs->rowAt(r));
        const LaidOutReport report = layoutReport(def, rows, LayoutContext{});
        writePdf(report, pdfPath());
    }
    state.counters["rows"] = count;
}

} // namespace

BENCHMARK(BM_PeltsLayoutPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeltsReadAndDraw)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeltsQueryLayoutPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeltsLayoutOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The catch report runs only to 10,000 rows.
BENCHMARK(BM_CatchesLayoutPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Runs without a display unless a platform is already set. QGuiApplication must exist before
    // fonts and QPdfWriter are used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
