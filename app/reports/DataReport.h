#pragma once

#include "Connection.h"
#include "ReportCommands.h"
#include "ReportDefinition.h"

#include <array>
#include <memory>
#include <QString>

// The reports' data source: a read-only connection of its own to the database file and one
// fixed query per report, each with the record set of its last run.
class DataReport
{
public:
    // The connection names the database relative to the current folder (the application
    // folder once the program has started), matched without regard to letter case.
    DataReport();
    ~DataReport();
    DataReport(const DataReport&) = delete;
    DataReport& operator=(const DataReport&) = delete;

    Connection& conReport() { return m_conReport; }

    // cmdTraps, cmdCatch, cmdPelts, cmdAddress.
    static QString commandName(reports::Report report);
    static QString commandText(reports::Report report);

    // Runs the report's command, opening the connection first when it is closed, and keeps its
    // record set. False (and no record set) when the database cannot be read.
    bool Execute(reports::Report report);
    // The record set of the report's last run (rscmdTraps ...), or null.
    Recordset* recordset(reports::Report report) const;
    bool isOpen(reports::Report report) const;
    void closeRecordset(reports::Report report);

    // The rows of the report's record set, for laying the report out. The address list comes
    // by last name, then first name, in the order the windows' lists use.
    reports::ReportRows rows(reports::Report report) const;

private:
    static void sortByName(reports::ReportRows& rows);
    static corvane::ConnectionString connectionString();

    Connection m_conReport;
    std::array<std::unique_ptr<Recordset>, 4> m_recordsets;
};
