#pragma once

#include "CsvWriter.h"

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

// Reads every table and writes its file into `folder`, each to a temporary file first and all
// renamed into place only when every one was written. False (and `error` set) when a table
// cannot be read or the folder cannot be written; nothing is left behind then.
bool writeExport(const QString& folder, QString* error = nullptr, QStringList* written = nullptr);

// The Utilities menu's command: picks the folder, asks before replacing files, writes, and
// tells the user how it went.
void ExportRecords(QWidget* parent);

} // namespace stats
