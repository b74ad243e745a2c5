/*
 * Serves report rows from the database file over a read-only connection that each DataReport owns.
 * Execute runs a report's fixed SELECT and keeps the result in that report's slot of m_recordsets,
 * replacing any earlier one. rows then copies the result out as field names plus row values,
 * re-sorting the address list by name. Nothing is read until Execute succeeds.
 */
#include "DataReport.h"

#include "AppFolder.h"
#include "TextOrder.h"

#include <QDir>

using reports::Report;

namespace {

// Turns a report into its index in m_recordsets: Catches 0, FurSales 1, TrapInventory 2,
// AddressBook 3, which is why the array holds four.
size_t slot(Report report)
{
    return size_t(report);
}

} // namespace

DataReport::DataReport() : m_conReport(connectionString()) {}

DataReport::~DataReport() = default;

corvane::ConnectionString DataReport::connectionString()
{
    const QString file = corvane::resolvePath(QDir::currentPath(), QStringLiteral("Traps/corvane.mgr"));
    return corvane::ConnectionString::forDatabase(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), file);
}

QString DataReport::commandName(Report report)
{
    switch (report) {
    case Report::TrapInventory:
        return QStringLiteral("cmdTraps");
    case Report::Catches:
        return QStringLiteral("cmdCatch");
    case Report::FurSales:
        return QStringLiteral("cmdPelts");
    case Report::AddressBook:
        return QStringLiteral("cmdAddress");
    }
    // Reached only for a value outside the enum.
    return {};
}

QString DataReport::commandText(Report report)
{
    switch (report) {
    case Report::TrapInventory:
        return QStringLiteral("SELECT * FROM tblTraps");
    case Report::Catches:
        return QStringLiteral("SELECT * FROM tblCatch");
    case Report::FurSales:
        return QStringLiteral("SELECT * FROM tblPelts\n");
    case Report::AddressBook:
        return QStringLiteral("SELECT * FROM tblAddress ORDER BY LName,FName");
    }
    return {};
}

bool DataReport::Execute(Report report)
{
    // The report's earlier record set is closed and dropped first, so a failed run leaves the slot
    // empty rather than holding stale rows.
    closeRecordset(report);
    if (!m_conReport.IsOpen() && !m_conReport.Open(Connection::Mode::ReadOnly))
        return false;
    std::unique_ptr<Recordset> rs = m_conReport.Execute(commandText(report));
    if (!rs) {
        // A wrong password or a damaged file shows only here; open afresh next time.
        m_conReport.Close();
        return false;
    }
    m_recordsets[slot(report)] = std::move(rs);
    return true;
}

Recordset* DataReport::recordset(Report report) const
{
    return m_recordsets[slot(report)].get();
}

bool DataReport::isOpen(Report report) const
{
    const Recordset* rs = recordset(report);
    return rs && rs->IsOpen();
}

void DataReport::closeRecordset(Report report)
{
    std::unique_ptr<Recordset>& rs = m_recordsets[slot(report)];
    if (rs && rs->IsOpen())
        rs->Close();
    rs.reset();
}

reports::ReportRows DataReport::rows(Report report) const
{
    reports::ReportRows rows;
    const Recordset* rs = recordset(report);
    if (!rs || !rs->IsOpen())
        return rows;
    rows.columns = rs->FieldNames();
    const int count = rs->RecordCount();
    rows.rows.reserve(count);
    for (int r = 0; r < count; ++r)
        rows.rows.append(rs->rowAt(r));
    if (report == Report::AddressBook)
        sortByName(rows);
    return rows;
}

// The query asks for last name, then first name; the database would compare them byte by byte
// (capitals, then small letters, then accented ones), so the rows are put in the lists' order.
void DataReport::sortByName(reports::ReportRows& rows)
{
    const int last = rows.column(QStringLiteral("LName"));
    const int first = rows.column(QStringLiteral("FName"));
    // Without both name columns the rows stay in the order the query returned them.
    if (last < 0 || first < 0)
        return;
    const int fields[] = {last, first};
    // Level 0 compares last names and level 1 first names, so the first name only decides between
    // equal last names. The result lists old row indices in their new order.
    const std::vector<int> order = TextOrder::sortedRows(int(rows.rows.size()), 2, [&](int row, int level) {
        return rows.rows.at(row).value(fields[level]).toString();
    });
    QList<QVariantList> sorted;
    sorted.reserve(rows.rows.size());
    // For example, an order of 2, 0, 1 builds the new list from old rows 2, 0 and 1 in turn.
    for (const int row : order)
        sorted.append(std::move(rows.rows[row]));
    rows.rows = std::move(sorted);
}
