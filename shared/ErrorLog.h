#pragma once

#include <QString>

class QDateTime;

// The shared error log, error.log in the application folder. Both the program and the data
// component append entries; the file is opened and closed for each entry and a failure to
// write is swallowed. Lines end in CR LF.
namespace errorlog {

// Who writes the entry; it decides the banner of a new file and the form of the date line.
enum class Writer {
    Component,       // the data component (creation and most operations): banner after 14 blanks
    ComponentUpdate, // UpdateAddress and UpdateOwner: banner after 13 blanks
    StartRoutine,    // the program's start routine: banner after 11 blanks
};

// A failed add or update of `operation` ("AddTrap"); the entry names it "<operation> - DLL Function".
void writeOperationEntry(const QString& folder, Writer writer, const QString& operation, qint64 number,
                         const QString& description);
// A failed creation of the data component object ("Initialize Database Connection").
void writeCreationEntry(const QString& folder, qint64 number, const QString& description);
// A failed start-up ("SubMain Load Procedure").
void writeStartupEntry(const QString& folder, qint64 number, const QString& description);
// Another unexpected failure of the program, in the start routine's form, naming its procedure
// ("Export Records Procedure").
void writeProcedureEntry(const QString& folder, qint64 number, const QString& procedure, const QString& description);

// The date and time items of an entry's date line: the short date and the time, one blank apart.
QString stampText(const QDateTime& when);

} // namespace errorlog
