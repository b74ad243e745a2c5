/*
 * Exports four database tables as CSV files. exportTables lists each file with its columns
 * (heading, field name and kind). writeExport loads each table through Trap by its position in
 * that list, turns it into a document, and commits all the files together through
 * durable::FileGroup. ExportRecords is the menu path: it picks the folder, confirms replacing
 * files, writes under a busy pointer and reports the outcome. The table order in exportTables has
 * to match the numbers that load switches on.
 */
#include "RecordExport.h"

#include "BusyPointer.h"
#include "MsgBox.h"
#include "Trap.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace stats {

namespace {

const QString kTitle = QStringLiteral("Export Records");

ExportColumn text(const char* heading, const char* field)
{
    return {QString::fromUtf8(heading), QString::fromLatin1(field), CsvKind::Text};
}
ExportColumn date(const char* heading, const char* field)
{
    return {QString::fromUtf8(heading), QString::fromLatin1(field), CsvKind::Date};
}
ExportColumn number(const char* heading, const char* field)
{
    return {QString::fromUtf8(heading), QString::fromLatin1(field), CsvKind::Number};
}

// The number is a position in exportTables: 0 is traps, 1 is catches and 2 is pelts. Any other
// number loads the names, which feed addresses.csv.
std::unique_ptr<Recordset> load(Trap& trap, int table)
{
    switch (table) {
    case 0:
        return trap.LoadTraps();
    case 1:
        return trap.LoadCatch();
    case 2:
        return trap.LoadPelts();
    default:
        return trap.LoadNames();
    }
}

QByteArray document(const ExportTable& table, const Recordset& set)
{
    QStringList headings;
    QList<int> fields;
    for (const ExportColumn& column : table.columns) {
        headings.append(column.heading);
        // Field positions are looked up once per table rather than once per row. A field missing
        // from the recordset gives a negative index here.
        fields.append(set.fieldIndex(column.field));
    }
    QList<QStringList> rows;
    rows.reserve(set.RecordCount());
    for (int row = 0; row < set.RecordCount(); ++row) {
        const QVariantList& values = set.rowAt(row);
        QStringList cells;
        cells.reserve(table.columns.size());
        for (int c = 0; c < table.columns.size(); ++c)
            cells.append(
                csvText(fields.at(c) >= 0 ? values.value(fields.at(c)) : QVariant(), table.columns.at(c).kind));
        rows.append(cells);
    }
    return csvDocument(headings, rows);
}

} // namespace

QList<ExportTable> exportTables()
{
    return {
        {QStringLiteral("traps.csv"),
         {text("Control", "TrapID"), text("Trap Type", "TrapType"), text("Trap Brand", "TrapBrand"),
          text("Size", "TrapSize"), text("Treatment", "Treatment"), date("Date Treated", "TreatedDate"),
          number("Qty", "Qty"), text("Notes", "Notes")}},
        {QStringLiteral("catches.csv"),
         {text("Control", "CatchID"), text("Animal", "Animal"), text("Trap Type", "TrapType"),
          text("Trap Brand", "TrapBrand"), text("Trap Size", "TrapSize"), text("Set Location", "Location"),
          text("Set Type", "SetType"), date("Date Set", "DateSet"), text("Bait / Scent", "Bait"),
          date("Date Pulled", "DatePulled"), text("Notes", "Notes")}},
        {QStringLiteral("fur-sales.csv"),
         {text("Control", "PeltID"),
          text("Animal", "Animal"),
          text("Grade", "Grade"),
          text("Buyer", "Buyer"),
          number("Qty", "Qty"),
          {QStringLiteral("Price"), QStringLiteral("Price"), CsvKind::Price},
          date("Date Sold", "DateSold"),
          text("Notes", "Notes")}},
        {QStringLiteral("addresses.csv"),
         {text("ID #", "AddressID"), text("Full Name", "FullName"), text("First Name", "FName"),
          text("Last Name", "LName"), text("Address", "Address"), text("City", "City"), text("State/Prov", "State"),
          text("Zip Code", "Zip"), text("Home", "HPhone"), text("Work", "WPhone"), text("Cell", "CPhone"),
          text("Email", "Email")}},
    };
}

durable::Outcome writeExport(const QString& folder, QStringList* written)
{
    const QList<ExportTable> tables = exportTables();
    durable::FileGroup files;
    Trap trap;
    for (int i = 0; i < tables.size(); ++i) {
        const QString path = QDir(folder).filePath(tables.at(i).fileName);
        const std::unique_ptr<Recordset> set = load(trap, i);
        // The first table that cannot be loaded ends the export, and the outcome names its file.
        // Files already added to the group are never committed.
        if (!set)
            return {path, QStringLiteral("The records could not be read from the database")};
        files.add(path, document(tables.at(i), *set));
        if (written)
            written->append(QStringLiteral("%1 (%2 records)").arg(tables.at(i).fileName).arg(set->RecordCount()));
    }
    // The write happens only here, after every document has been built, so all four files are
    // replaced together or none is.
    return files.commit();
}

void ExportRecords(QWidget* parent)
{
    const QString folder =
        shell::GetExistingDirectory(parent, QStringLiteral("Export Records to Folder"),
                                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // An empty folder means the user cancelled the picker.
    if (folder.isEmpty())
        return;
    QStringList existing;
    for (const ExportTable& table : exportTables())
        if (QFileInfo::exists(QDir(folder).filePath(table.fileName)))
            existing.append(table.fileName);
    // Any answer but Yes leaves the folder untouched.
    if (!existing.isEmpty() &&
        shell::MsgBox(QStringLiteral("These files already exist in the folder:\n%1\n\nReplace them?")
                          .arg(existing.join(QLatin1Char('\n'))),
                      shell::BoxIcon::Question, shell::BoxButtons::YesNo, kTitle) != shell::BoxResult::Yes)
        return;
    QStringList written;
    durable::Outcome done;
    {
        // The busy pointer is scoped to the write alone, so it is gone before either message box
        // appears.
        BusyPointer busy(parent);
        done = writeExport(folder, &written);
    }
    // The outcome converts to true on success. On failure it carries the file and the reason
    // passed to ReportWriteFailure.
    if (done)
        shell::MsgBox(QStringLiteral("The records were exported to\n%1\n\n%2")
                          .arg(QDir::toNativeSeparators(folder), written.join(QLatin1Char('\n'))),
                      shell::BoxIcon::Information, shell::BoxButtons::Ok, kTitle);
    else
        shell::ReportWriteFailure(done, kTitle, QStringLiteral("Export Records Procedure"));
}

} // namespace stats
