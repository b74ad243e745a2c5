// Wraps one SQLite handle and runs statements on it for a single caller. Open takes the file from
// the parsed connection pieces, builds a key when a password is set and opens the file through the
// engine helpers. Execute, ExecuteNonQuery and the PrepareRepeated/ExecuteRepeated pair prepare or
// reuse a statement, bind the QVariant parameters by position through bindValue and step the
// statement to its end. Execute copies each row into a Recordset, converting each value by its
// column's declared type. Failures are recorded by fail, not thrown, and every statement or
// transaction call fails with SQLITE_MISUSE until Open succeeds.
#define SQLITE_HAS_CODEC 1
#include "Connection.h"

#include "Engine.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTime>

#include <sqlite3.h>

using corvane::engine::StatementPtr;

namespace {

// How a column's values come back, chosen from the column's declared type.
enum class ColumnKind { Dynamic, Text, Integer, Single, Date };

// Upper-cased substrings are tested in a fixed order and the first match wins: "DATETIME" gives
// Date, "SMALLINT" gives Integer, "SINGLE" gives Single and "TEXT" gives Text. A null declaration,
// as for an expression column, or an unmatched type such as "BLOB" or "REAL" gives Dynamic.
// Because Date is tested first, any type containing "TIME" is read as a date.
ColumnKind columnKind(const char* declared)
{
    if (declared == nullptr)
        return ColumnKind::Dynamic;
    const QByteArray type = QByteArray(declared).toUpper();
    if (type.contains("DATE") || type.contains("TIME"))
        return ColumnKind::Date;
    if (type.contains("INT"))
        return ColumnKind::Integer;
    if (type.contains("SINGLE") || type.contains("FLOAT4"))
        return ColumnKind::Single;
    if (type.contains("CHAR") || type.contains("TEXT") || type.contains("CLOB"))
        return ColumnKind::Text;
    return ColumnKind::Dynamic;
}

// Reads exactly `count` ASCII digits as a decimal number, so "0512" gives 512, but returns -1 as
// soon as one character is not a digit, as in "5a". The caller has already checked the length, so
// each read stays inside the text.
int digits(const char* text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "yyyy-MM-dd HH:mm:ss" (or a bare "yyyy-MM-dd"), read without the general date parser: true
// with the Julian day and the seconds since midnight.
bool parseStoredDate(const char* text, int length, qint64* julianDay, int* seconds)
{
    // Only the two fixed layouts are accepted, checked by length and separator positions before
    // any digit is read; text that fails here is not lost, because appendColumn then tries the
    // general ISO parser.
    if ((length != 19 && length != 10) || text[4] != '-' || text[7] != '-')
        return false;
    const int year = digits(text, 4);
    const int month = digits(text + 5, 2);
    const int day = digits(text + 8, 2);
    // A non-digit field gives -1, so a bad year, month or day all fail here; the day's upper bound
    // depends on the month and is checked next.
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule: 2000 and 2024 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDaysIn[month - 1] + (month == 2 && leap ? 1 : 0))
        return false;
    // The Gregorian calendar's day number, counted as the date classes count it.
    const int a = (14 - month) / 12;
    // a is 1 for January and February, which are counted as months 13 and 14 of the year before.
    // Tracing 2000-01-01: a = 1, y = 6799, m = 10, and the sum 1 + 306 + 2481635 + 1699 - 67 + 16
    // - 32045 gives 2451545.
    const qint64 y = qint64(year) + 4800 - a;
    const int m = month + 12 * a - 3;
    *julianDay = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    *seconds = 0;
    // A bare date stands for midnight, so seconds stays 0.
    if (length == 10)
        return true;
    // The 19-character form needs a space and then colons at fixed places, so an ISO value with a
    // "T" fails here and goes to the ISO parser.
    if (text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    const int hour = digits(text + 11, 2);
    const int minute = digits(text + 14, 2);
    const int second = digits(text + 17, 2);
    // digits returns -1 for a non-digit, so the lower bounds also reject letters; a second of 60
    // is refused.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    *seconds = hour * 3600 + minute * 60 + second;
    return true;
}

// The values are read through the row's own value objects (sqlite3_column_value): each
// connection is used by one thread at a time (it is opened without the engine's locks), which is
// what reading them directly asks for, and it saves the statement's checks for every value.
void appendText(Recordset& records, sqlite3_value* value)
{
    // The text is asked for first, so that the byte count read afterwards is the length of that
    // UTF-8 text and not of some earlier form of the value.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    records.appendText(text, sqlite3_value_bytes(value));
}

// Keeps the value's own storage class: integers and reals as numbers, text as text, a blob as a
// byte copy, and NULL as null.
void appendDynamic(Recordset& records, sqlite3_value* value, int storage)
{
    switch (storage) {
    case SQLITE_INTEGER:
        records.appendInteger(sqlite3_value_int64(value));
        return;
    case SQLITE_FLOAT:
        records.appendReal(sqlite3_value_double(value));
        return;
    case SQLITE_TEXT:
        appendText(records, value);
        return;
    case SQLITE_BLOB:
        records.appendValue(
            QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
        return;
    default:
        records.appendNull();
    }
}

// Adds one stored value to the record set in the form its column's declared type asks for.
void appendColumn(Recordset& records, sqlite3_stmt* statement, int column, ColumnKind kind)
{
    // The value belongs to the current row and is used up here, before Execute steps the statement
    // to the next row.
    sqlite3_value* value = sqlite3_column_value(statement, column);
    if (kind == ColumnKind::Text) {
        // Any stored value comes back as its text; only an empty one gives no text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        // The text pointer can be null for a NULL value and also for some non-NULL values, so the
        // storage type decides the result. Any value that is not NULL becomes text, empty when no
        // pointer came back; only NULL is appended as null.
        if (text != nullptr || sqlite3_value_type(value) != SQLITE_NULL) {
            records.appendText(text ? text : "", text ? sqlite3_value_bytes(value) : 0);
            return;
        }
        records.appendNull();
        return;
    }
    // For every other kind, a NULL stays null whatever the declared type.
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL) {
        records.appendNull();
        return;
    }
    switch (kind) {
    case ColumnKind::Integer:
        // A real in an integer column is truncated by sqlite3_value_int64, so 3.9 becomes 3. Text
        // or a blob in such a column falls through to appendDynamic unchanged.
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            records.appendInteger(sqlite3_value_int64(value));
            return;
        }
        break;
    case ColumnKind::Single:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            // Passing the value through float keeps the precision of a SINGLE column, so 0.1 comes
            // back as 0.100000001490116..., the same value a float would hold.
            records.appendReal(double(float(sqlite3_value_double(value))));
            return;
        }
        break;
    case ColumnKind::Date:
        if (storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const int length = sqlite3_value_bytes(value);
            // An empty string in a date column reads as null, the same as a missing date.
            if (length == 0) {
                records.appendNull();
                return;
            }
            qint64 day = 0;
            int seconds = 0;
            // This fast path handles the layout that storedDate writes. For example, "2000-01-01
            // 12:30:00" gives day 2451545 and 45000 seconds.
            if (parseStoredDate(text, length, &day, &seconds)) {
                records.appendDateTime(day, seconds);
                return;
            }
            // Any other text, such as an ISO value with a "T" or a time zone, goes through Qt's
            // ISO parser.
            const QDateTime parsed = QDateTime::fromString(QString::fromUtf8(text, length), Qt::ISODate);
            // Never lose what is stored: text that is not a date comes back as text.
            if (parsed.isValid())
                records.appendValue(parsed);
            else
                records.appendText(text, length);
            return;
        }
        break;
    case ColumnKind::Text: // read above, before its kind was asked for
    case ColumnKind::Dynamic:
        break;
    }
    // Reached for Dynamic columns, and for typed columns holding a storage class their branch does
    // not take, such as text in an INTEGER column.
    appendDynamic(records, value, storage);
}

// Dates are stored as local wall time without a zone, in the layout parseStoredDate reads back. A
// value in another zone is converted first, so its stored text depends on the machine's time zone.
QByteArray storedDate(const QDateTime& value)
{
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}

// Binds one QVariant to the 1-based placeholder `index` according to its type and returns SQLite's
// result code. SQLITE_TRANSIENT makes SQLite copy text and blobs, because each QByteArray here is
// destroyed when its case returns.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        // A null or invalid QVariant binds SQL NULL.
        return sqlite3_bind_null(statement, index);
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        // An invalid date binds NULL, never empty text.
        if (!date.isValid())
            return sqlite3_bind_null(statement, index);
        const QByteArray text = storedDate(date);
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid())
            return sqlite3_bind_null(statement, index);
        // A QDate is stored as its local midnight, with the time part "00:00:00".
        const QByteArray text = storedDate(date.startOfDay());
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Float:
        // A float is widened to double, so it keeps the float's value and not the decimal it was
        // written from.
        return sqlite3_bind_double(statement, index, double(value.toFloat()));
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Every integer type and bool is bound as a 64-bit integer; true goes in as 1.
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        // Any other type is bound as its QVariant::toString text, which is empty for a type with
        // no string conversion.
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// The string is parsed once here; dataSource and the password come from the parsed pieces, not
// from m_connectionString.
Connection::Connection(const QString& connectionString)
    : m_connectionString(connectionString), m_pieces(corvane::ConnectionString::parse(connectionString))
{
}

// The text form is built from the pieces, so ConnectionString() returns that joined form.
Connection::Connection(const corvane::ConnectionString& pieces) : m_connectionString(pieces.text()), m_pieces(pieces) {}

Connection::~Connection()
{
    // Closing on destruction rolls back any transaction left open and finalizes the repeated
    // statement.
    Close();
}

// Changing the string does not reopen; an open handle keeps using its file until the next Open.
void Connection::setConnectionString(const QString& connectionString)
{
    m_connectionString = connectionString;
    m_pieces = corvane::ConnectionString::parse(connectionString);
}

void Connection::setConnectionString(const corvane::ConnectionString& pieces)
{
    m_connectionString = pieces.text();
    m_pieces = pieces;
}

bool Connection::Open(Mode mode)
{
    // Any current handle is closed first, so reopening, even in another mode, drops its open
    // transaction and its repeated statement.
    Close();
    const QString path = dataSource();
    if (path.isEmpty())
        return fail(SQLITE_CANTOPEN, QStringLiteral("The connection names no database file"));
    // An empty path, a missing file or a folder fails here with a message naming the path, before
    // the engine is asked.
    if (!QFileInfo(path).isFile())
        return fail(SQLITE_CANTOPEN, QStringLiteral("unable to open database file: ") + path);

    // A connection lives within one operation on one thread: the engine's own locking around
    // every call (taken for each value of each row read) is not needed.
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    QByteArray key;
    const QString& password = m_pieces.password;
    // With no password an empty key is passed on. With a password but no salt read from the file,
    // the password bytes themselves are the key; otherwise the key is derived from the password
    // and the salt, and an empty result is a failure.
    if (!password.isEmpty()) {
        const QByteArray salt = corvane::engine::readSalt(path);
        key = salt.isEmpty() ? password.toUtf8() : corvane::engine::rawKey(password, salt);
        if (key.isEmpty())
            return fail(SQLITE_AUTH, QStringLiteral("The database key could not be applied"));
    }
    sqlite3* db = nullptr;
    QString message;
    const int opened = corvane::engine::openKeyed(path, flags, key, &db, &message);
    // Only an open failure gets the path added; any other error keeps the engine's message alone.
    if (opened != SQLITE_OK)
        return fail(opened, opened == SQLITE_CANTOPEN ? message + QStringLiteral(": ") + path : message);

    // A commit returns only once the journal's removal is on the disk, so a change that was
    // acknowledged survives a power cut as well as a killed process.
    sqlite3_exec(db, "PRAGMA synchronous = EXTRA", nullptr, nullptr, nullptr);

    m_db = db;
    m_inTransaction = false;
    return true;
}

void Connection::Close()
{
    // Closing a closed connection does nothing, so the destructor may safely follow an explicit
    // Close.
    if (m_db == nullptr)
        return;
    // The repeated statement is finalized before the handle is closed; finalizing a null statement
    // does nothing.
    sqlite3_finalize(m_repeated);
    m_repeated = nullptr;
    // sqlite3_get_autocommit is zero while a transaction is open, so uncommitted work is rolled
    // back, not kept.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_inTransaction = false;
}

bool Connection::BeginTrans()
{
    // The flag is set only after BEGIN succeeds. A BEGIN inside an open transaction fails and
    // leaves the flag as it was.
    if (!ExecuteNonQuery(QStringLiteral("BEGIN")))
        return false;
    m_inTransaction = true;
    return true;
}

bool Connection::CommitTrans()
{
    const bool committed = ExecuteNonQuery(QStringLiteral("COMMIT"));
    // The flag is read back from the engine. A failed COMMIT that leaves the transaction open
    // still counts as open, and one the engine ended counts as ended.
    m_inTransaction = m_db != nullptr && !sqlite3_get_autocommit(m_db);
    return committed;
}

bool Connection::RollbackTrans()
{
    if (m_db == nullptr)
        return fail(SQLITE_MISUSE, QStringLiteral("The connection is not open"));
    // The flag is cleared even if the ROLLBACK below fails.
    m_inTransaction = false;
    if (sqlite3_get_autocommit(m_db))
        return true; // the engine has rolled back already
    if (sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errcode(m_db), corvane::engine::lastMessage(m_db));
    return true;
}

std::unique_ptr<Recordset> Connection::Execute(const QString& sql, const QVariantList& params)
{
    if (m_db == nullptr) {
        fail(SQLITE_MISUSE, QStringLiteral("The connection is not open"));
        return nullptr;
    }
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    // SQL with no statement in it, only spaces or comments, gives a null statement; Execute treats
    // that as a failure, unlike ExecuteNonQuery.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK || raw == nullptr) {
        fail(sqlite3_errcode(m_db), corvane::engine::lastMessage(m_db));
        return nullptr;
    }
    // From here on, raw is held by `statement` on every return, including the failures below.
    StatementPtr statement(raw);
    // Parameters bind by position: params[0] goes to the first "?", which is index 1. Too many
    // parameters make a bind fail, and too few leave the remaining placeholders NULL.
    for (int i = 0; i < params.size(); ++i) {
        if (bindValue(raw, i + 1, params.at(i)) != SQLITE_OK) {
            fail(sqlite3_errcode(m_db), corvane::engine::lastMessage(m_db));
            return nullptr;
        }
    }

    // Names and kinds are read once, before any row is stepped; an expression column has no
    // declared type and is read as Dynamic.
    const int columns = sqlite3_column_count(raw);
    QStringList names;
    QList<ColumnKind> kinds;
    names.reserve(columns);
    kinds.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        names.append(QString::fromUtf8(sqlite3_column_name(raw, i)));
        kinds.append(columnKind(sqlite3_column_decltype(raw, i)));
    }
    auto records = std::make_unique<Recordset>(std::move(names));
    int step;
    // appendColumn appends exactly one value on each of its paths, so every row ends with
    // `columns` values before endRow.
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            appendColumn(*records, raw, i, kinds.at(i));
        records->endRow();
    }
    // An error partway through, such as a busy or constraint error, drops every row already read;
    // the caller gets null, never a partial set.
    if (step != SQLITE_DONE) {
        fail(sqlite3_errcode(m_db), corvane::engine::lastMessage(m_db));
        return nullptr;
    }
    return records;
}

bool Connection::ExecuteNonQuery(const QString& sql, const QVariantList& params)
{
    if (m_db == nullptr)
        return fail(SQLITE_MISUSE, QStringLiteral("The connection is not open"));
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    // Only the first statement in `sql` is compiled; any text after it is ignored.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        return fail(sqlite3_errcode(m_db), corvane::engine::lastMessage(m_db));
    if (raw == nullptr)
        return true; // an empty statement
    StatementPtr statement(raw);
    // Any rows the statement returns are stepped through and dropped, so a SELECT run here
    // succeeds with no result.
    return run(raw, params);
}

// Leaves the statement stepped to its end; ExecuteRepeated resets it before the next use.
bool Connection::run(sqlite3_stmt* statement, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        if (bindValue(statement, i + 1, params.at(i)) != SQLITE_OK)
            return fail(sqlite3_errcode(m_db), corvane::engine::lastMessage(m_db));
    }
    int step;
    // Rows are ignored; only reaching SQLITE_DONE counts as success.
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (step != SQLITE_DONE)
        return fail(sqlite3_errcode(m_db), corvane::engine::lastMessage(m_db));
    return true;
}

bool Connection::PrepareRepeated(const QString& sql)
{
    // Any earlier repeated statement is dropped first, even when the connection is closed or the
    // new SQL fails to prepare.
    sqlite3_finalize(m_repeated);
    m_repeated = nullptr;
    if (m_db == nullptr)
        return fail(SQLITE_MISUSE, QStringLiteral("The connection is not open"));
    const QByteArray text = sql.toUtf8();
    // Empty SQL leaves m_repeated null and is treated as a failure, so ExecuteRepeated then fails
    // with SQLITE_MISUSE.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_repeated, nullptr) != SQLITE_OK ||
        m_repeated == nullptr) {
        sqlite3_finalize(m_repeated);
        m_repeated = nullptr;
        return fail(sqlite3_errcode(m_db), corvane::engine::lastMessage(m_db));
    }
    return true;
}

bool Connection::ExecuteRepeated(const QVariantList& params)
{
    if (m_db == nullptr || m_repeated == nullptr)
        return fail(SQLITE_MISUSE, QStringLiteral("No statement is prepared"));
    // The statement is reset and its bindings cleared before each run. A row given fewer values
    // than there are placeholders therefore gets NULL for the rest, not the previous row's values.
    sqlite3_reset(m_repeated);
    sqlite3_clear_bindings(m_repeated);
    return run(m_repeated, params);
}

qint64 Connection::LastInsertId() const
{
    // Returns 0 while the connection is closed, and also before any INSERT on the handle.
    return m_db ? qint64(sqlite3_last_insert_rowid(m_db)) : 0;
}

// A later success does not clear errors, so a caller clears them to tell a new failure from an old
// one.
void Connection::clearErrors()
{
    m_errorNumber = 0;
    m_errorDescription.clear();
}

// Returns false so that a caller can write `return fail(...)`; each failure replaces the one
// before it.
bool Connection::fail(int number, const QString& description)
{
    m_errorNumber = number;
    m_errorDescription = description;
    return false;
}
