#pragma once

#include "ConnectionString.h"
#include "corvane_export.h"
#include "Recordset.h"

#include <memory>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// A connection to the encrypted database, described by its pieces (corvane::ConnectionString) or
// by a connection string written out ("...;Data Source=<file>;Jet OLEDB:Database Password=
// <password>;...", taken apart once when it is given). It is closed until
// Open() and closes itself when destroyed, so an operation that returns early never leaves
// the file open. Every value from outside is bound as a parameter.
class CORVANE_EXPORT Connection
{
public:
    enum class Mode { ReadWrite, ReadOnly };

    explicit Connection(const QString& connectionString = QString());
    explicit Connection(const corvane::ConnectionString& pieces);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString ConnectionString() const { return m_connectionString; }
    void setConnectionString(const QString& connectionString);
    void setConnectionString(const corvane::ConnectionString& pieces);
    // The database file the connection opens.
    QString dataSource() const { return m_pieces.dataSource; }

    // Opens the file (never creates it) and applies the key; false with the error set on failure.
    bool Open(Mode mode = Mode::ReadWrite);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    bool inTransaction() const { return m_inTransaction; }

    // Runs a query and copies every row into a detached record set; null on failure.
    std::unique_ptr<Recordset> Execute(const QString& sql, const QVariantList& params = {});
    // Runs a statement that returns no rows; false on failure.
    bool ExecuteNonQuery(const QString& sql, const QVariantList& params = {});

    // Many rows added in one transaction: the statement is prepared once by PrepareRepeated and
    // run by ExecuteRepeated for each row's values, until the next PrepareRepeated or Close.
    bool PrepareRepeated(const QString& sql);
    bool ExecuteRepeated(const QVariantList& params);
    // The automatic row number of the row added last on this connection.
    qint64 LastInsertId() const;

    // The last failure: number and description (never containing the password).
    int errorNumber() const { return m_errorNumber; }
    QString errorDescription() const { return m_errorDescription; }
    void clearErrors();

private:
    bool fail(int number, const QString& description);
    // Binds `params` to the prepared statement and steps it to its end.
    bool run(sqlite3_stmt* statement, const QVariantList& params);

    QString m_connectionString;
    corvane::ConnectionString m_pieces;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_repeated = nullptr;
    bool m_inTransaction = false;
    int m_errorNumber = 0;
    QString m_errorDescription;
};
