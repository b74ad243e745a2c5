#pragma once

#include "corvane_export.h"

#include <QString>

namespace corvane {

// How a connection reaches the database: the provider it names, the database file and the file's
// password. The pieces are kept as they are given; the text form is only written, so a password
// holding ";" or "=" reaches the engine unchanged.
struct CORVANE_EXPORT ConnectionString
{
    QString provider;   // left out of the text when empty
    QString dataSource; // the database file
    QString password;

    // The database file `databaseFile` through `provider`, with the database password from the
    // settings, read once here.
    static ConnectionString forDatabase(const QString& provider, const QString& databaseFile);
    // Takes apart a connection string written out by hand (tools and tests): "Data Source=" up to
    // ";Jet OLEDB:Database Password=" (or the next ";"), the password up to ";User ID=" (or the
    // next ";").
    static ConnectionString parse(const QString& text);

    // "Provider=<provider>;Data Source=<file>;Jet OLEDB:Database Password=<password>;User ID=;
    // Persist Security Info=False;", joined with nothing between the pieces.
    QString text() const;
};

} // namespace corvane
