#pragma once

#include "CsvWriter.h"
#include "DurableFile.h"

#include <QString>
#include <QStringList>

class QWidget;

// Export Records: the trap inventory, catches, fur sales and addresses, each as a CSV file
// with the column headings of its list, into a folder the user picks.
namespace stats {

struct ExportColumn
{
    QString heading;
    QString field;
    CsvKind kind;
};

struct ExportTable
{
    QString fileName; // traps.csv …
    QList<ExportColumn> columns;
};

// The four tables, in the order they are written.
QList<ExportTable> exportTables();

// Reads every table and writes the four files into `folder` as one group: all are replaced or
// none is. On failure the outcome names the file and the reason; nothing is left behind then.
durable::Outcome writeExport(const QString& folder, QStringList* written = nullptr);

// The Utilities menu's command: picks the folder, asks before replacing files, writes, and
// tells the user how it went.
void ExportRecords(QWidget* parent);

} // namespace stats
