/*
 * Wraps one database connection for the record windows. Each public method builds an SQL statement
 * with positional parameters from lists of texts, dates and numbers, and hands it to one of four
 * runners: runWrite for adds and updates, runNewNumber for the MAX(ID) reads, runRead for loads,
 * and runDelete for confirmed deletes. Every runner opens the connection and works inside a
 * transaction, and an OperationScope closes it on leaving, so no connection stays open between
 * calls. Failures go to the error log, may be shown in a box naming the operation, and the
 * connection's errors are cleared afterwards. AddRecords adds records of the four tables in one
 * transaction, numbering each from its table's largest ID.
 */
#include "Trap.h"

#include "AppFolder.h"
#include "CorvaneBox.h"
#include "ErrorLog.h"

#include <QDateTime>
#include <QHash>

namespace {

// Title of every message box shown by this component.
const QString kTitle = QStringLiteral("Corvane");

// Numbers and descriptions for failures that happen before the engine is reached; the
// numbers are the engine's own codes for the same kind of failure.
constexpr int kCannotOpen = 14; // the engine's "unable to open database file"
constexpr int kNotSetUp = 21;   // the engine's "library routine called out of sequence"

// Closes the connection when an operation ends, rolling back what it left open.
class OperationScope
{
public:
    // A null connection makes the scope do nothing when it ends.
    explicit OperationScope(Connection* connection) : m_connection(connection) {}
    // Runs on every way out of the runner's block, including its early success return; a rollback
    // happens only while the connection still reports a transaction, and Close follows either way.
    ~OperationScope()
    {
        if (m_connection == nullptr)
            return;
        if (m_connection->inTransaction())
            m_connection->RollbackTrans();
        m_connection->Close();
    }
    // Not copyable, so each scope closes its connection exactly once.
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    Connection* m_connection;
};

// QList::value gives an empty QString for an index outside the list, so a short list binds empty
// texts instead of failing; for example, element of a 5-item list at index 11 is "".
QString element(const QStringList& strText, int index)
{
    return strText.value(index);
}

// A missing date becomes a default, invalid QDateTime wrapped in a QVariant, which is bound as
// given.
QVariant dateElement(const QList<QDateTime>& datDate, int index)
{
    return datDate.value(index);
}

} // namespace

// The connection text is kept in m_strConnect even when no password is found; in that case
// m_conDataBase stays null, and every runner reports kNotSetUp instead of touching the engine.
Trap::Trap()
{
    const corvane::ConnectionString pieces =
        corvane::ConnectionString::forDatabase(QStringLiteral("SQLCipher"), corvane::databasePath());
    m_strConnect = pieces.text();
    if (pieces.password.isEmpty()) {
        // Without its password the connection cannot be set up: the same outcome for the
        // user as a database that is not where it should be.
        corvane::showBox({QStringLiteral("The database cannot be found!  If the database has been \n"
                                         "moved it must be relocated back to the original folder! "),
                          kTitle, corvane::BoxIcon::Critical, corvane::BoxButtons::Ok, corvane::BoxResult::Ok});
        errorlog::writeCreationEntry(corvane::applicationFolder(), kCannotOpen,
                                     QStringLiteral("No database password is set in ") + corvane::settingsPath());
        return;
    }
    // Starts from a connection with no pending error.
    m_conDataBase = std::make_shared<Connection>(pieces);
    m_conDataBase->clearErrors();
}

// Clears the connection's errors before this object lets go of its share of it.
Trap::~Trap()
{
    if (m_conDataBase)
        m_conDataBase->clearErrors();
    m_conDataBase.reset();
}

// Removes every NUL character anywhere, then trims only plain spaces from both ends; tabs and line
// breaks stay. For example " ab\0c  " loses the NUL to give " abc  ", then trims to "abc"; an
// all-space text becomes empty.
QString Trap::Clean(const QString& strText) const
{
    QString text = strText;
    text.remove(QChar(0));
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// The box names m_strFunction, so callers set it to the operation's name first, as runWrite and
// runNewNumber do.
void Trap::showErrorBox(int number, const QString& description)
{
    corvane::showBox({QStringLiteral("ERROR # ") + QString::number(number) + QStringLiteral("\n\n") + description +
                          QStringLiteral("\nIn the Dynamic Link Library\nFunction: ") + m_strFunction,
                      kTitle, corvane::BoxIcon::Critical, corvane::BoxButtons::Ok, corvane::BoxResult::Ok});
}

// Open, BeginTrans, ExecuteNonQuery and CommitTrans are chained with &&, so the first failure
// stops the chain and the scope rolls back and closes. With no connection the logged error is
// kNotSetUp; updateBanner only picks the log writer kind.
bool Trap::runWrite(const QString& operation, const QString& sql, const QVariantList& params, ErrorBox box,
                    bool updateBanner)
{
    Connection* connection = m_conDataBase.get();
    int number = kNotSetUp;
    QString description = QStringLiteral("The database connection was not set up");
    if (connection) {
        OperationScope scope(connection);
        if (connection->Open() && connection->BeginTrans() && connection->ExecuteNonQuery(sql, params) &&
            connection->CommitTrans())
            return true;
        // Taken before the scope rolls back, whose own outcome does not matter.
        number = connection->errorNumber();
        description = connection->errorDescription();
    }
    errorlog::writeOperationEntry(corvane::applicationFolder(),
                                  updateBanner ? errorlog::Writer::ComponentUpdate : errorlog::Writer::Component,
                                  operation, number, description);
    // With ErrorBox::None a failure is only logged, and the caller learns of it from the false
    // result.
    if (box == ErrorBox::Show) {
        m_strFunction = operation;
        showErrorBox(number, description);
    }
    if (connection)
        connection->clearErrors();
    return false;
}

// Reads the next-number query inside a transaction, and on any failure always shows the error box.
// The result is null when the read itself failed; when the read worked but the commit did not, the
// box is shown and the rows already read are still returned.
std::unique_ptr<Recordset> Trap::runNewNumber(const QString& operation, const QString& sql)
{
    Connection* connection = m_conDataBase.get();
    std::unique_ptr<Recordset> result;
    int number = kNotSetUp;
    QString description = QStringLiteral("The database connection was not set up");
    if (connection) {
        OperationScope scope(connection);
        if (connection->Open() && connection->BeginTrans()) {
            result = connection->Execute(sql);
            if (result && connection->CommitTrans())
                return result;
        }
        number = connection->errorNumber();
        description = connection->errorDescription();
    }
    m_strFunction = operation;
    showErrorBox(number, description);
    if (connection)
        connection->clearErrors();
    return result;
}

// Shows no box; instead it leaves the outcome in m_lastReadFailed, m_lastReadNumber and
// m_lastReadDescription for the caller. These are set to kNotSetUp first, so a missing connection
// returns null with that code.
std::unique_ptr<Recordset> Trap::runRead(const QString& sql, const QVariantList& params)
{
    Connection* connection = m_conDataBase.get();
    m_lastReadFailed = true;
    m_lastReadNumber = kNotSetUp;
    m_lastReadDescription = QStringLiteral("The database connection was not set up");
    if (connection == nullptr)
        return nullptr;
    std::unique_ptr<Recordset> result;
    {
        OperationScope scope(connection);
        if (connection->Open()) {
            // A read passes over its pages once: a small page cache keeps the memory it takes small.
            connection->ExecuteNonQuery(QStringLiteral("PRAGMA cache_size = -256"));
            // The read goes ahead even when no transaction could be begun, and a commit is
            // attempted only for one that was begun.
            const bool began = connection->BeginTrans();
            result = connection->Execute(sql, params);
            if (began)
                connection->CommitTrans();
        }
    }
    m_lastReadFailed = result == nullptr;
    m_lastReadNumber = m_lastReadFailed ? connection->errorNumber() : 0;
    m_lastReadDescription = m_lastReadFailed ? connection->errorDescription() : QString();
    connection->clearErrors();
    return result;
}

// Deletes first and asks afterwards inside the open transaction: Yes commits, No rolls back, and
// the default button is No. The result is true only when the commit succeeded. Nothing is logged
// or shown on failure, and a null connection returns false at once.
bool Trap::runDelete(const QString& sql, const QString& strID, const QString& question)
{
    Connection* connection = m_conDataBase.get();
    if (connection == nullptr)
        return false;
    bool deleted = false;
    {
        OperationScope scope(connection);
        // Nothing to confirm when the rows could not be removed: the answer would not matter.
        if (connection->Open() && connection->BeginTrans() && connection->ExecuteNonQuery(sql, {QVariant(strID)})) {
            const corvane::BoxResult answer = corvane::showBox(
                {question + QStringLiteral("\n\nOnce deleted it can't be recovered!"), QStringLiteral("** WARNING **"),
                 corvane::BoxIcon::Question, corvane::BoxButtons::YesNo, corvane::BoxResult::No});
            if (answer == corvane::BoxResult::Yes)
                deleted = connection->CommitTrans();
            else
                connection->RollbackTrans();
        }
    }
    connection->clearErrors();
    return deleted;
}

// ---- Address list ----

std::unique_ptr<Recordset> Trap::RefreshAddress()
{
    return runRead(QStringLiteral("SELECT AddressID FROM tblAddress;"));
}

namespace {

// Thirteen placeholders, filled by addressValues: the key, eleven cleaned texts, then the add
// time.
const QString kAddAddress = QStringLiteral("INSERT INTO tblAddress (AddressID, FName, LName, Address, City, State, "
                                           "Zip, HPhone, WPhone, CPhone, Email, FullName, AddDate) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// AddressID, FName … FullName, AddDate
QVariantList addressValues(const Trap& trap, const QStringList& strText)
{
    // The key is taken from element 11 and bound as given, not cleaned; elements 0 to 10 fill
    // FName through FullName in order, and the current local time fills AddDate.
    QVariantList params{element(strText, 11)};
    for (int i = 0; i <= 10; ++i)
        params.append(trap.Clean(element(strText, i)));
    params.append(QDateTime::currentDateTime());
    return params;
}

} // namespace

bool Trap::AddAddress(const QStringList& strText)
{
    return runWrite(QStringLiteral("AddAddress"), kAddAddress, addressValues(*this, strText), ErrorBox::Show);
}

// The set has one row whose NewNameID is the largest ID in the table, which is null when the table
// is empty.
std::unique_ptr<Recordset> Trap::GetNewNameID()
{
    return runNewNumber(QStringLiteral("GetNewNameID"),
                        QStringLiteral("SELECT MAX(ID) AS [NewNameID] FROM tblAddress"));
}

bool Trap::UpdateAddress(const QStringList& strText)
{
    // Elements 0 to 10 fill FName through FullName and the current time fills ModDate; the key
    // from element 11 goes last to match the WHERE placeholder.
    QVariantList params;
    for (int i = 0; i <= 10; ++i)
        params.append(Clean(element(strText, i)));
    params.append(QDateTime::currentDateTime());
    params.append(element(strText, 11));
    // The last argument marks the log entry as an update.
    return runWrite(QStringLiteral("UpdateAddress"),
                    QStringLiteral("UPDATE tblAddress SET FName = ?, LName = ?, Address = ?, City = ?, State = ?, "
                                   "Zip = ?, HPhone = ?, WPhone = ?, CPhone = ?, Email = ?, FullName = ?, "
                                   "ModDate = ? WHERE AddressID = ?"),
                    params, ErrorBox::Show, true);
}

bool Trap::DeleteAddress(const QString& strID)
{
    return runDelete(QStringLiteral("DELETE FROM tblAddress WHERE AddressID = ?"), strID,
                     QStringLiteral("Delete this Address Record?"));
}

std::unique_ptr<Recordset> Trap::LoadNames()
{
    return runRead(QStringLiteral("SELECT * FROM tblAddress;"));
}

// ---- Catch records ----

std::unique_ptr<Recordset> Trap::LoadCatch()
{
    return runRead(QStringLiteral("SELECT * FROM tblCatch;"));
}

std::unique_ptr<Recordset> Trap::LoadCatchReport(const QString& strID)
{
    // The key is bound as text for the single placeholder.
    return runRead(QStringLiteral("SELECT * FROM tblCatch WHERE CatchID = ?;"), {strID});
}

std::unique_ptr<Recordset> Trap::RefreshCatch()
{
    return runRead(QStringLiteral("SELECT CatchID FROM tblCatch;"));
}

namespace {

// TrapType, TrapBrand, TrapSize, Location, SetType, DateSet, Bait, Animal, DatePulled, Notes
QVariantList catchValues(const Trap& trap, const QStringList& strText, const QList<QDateTime>& datDate)
{
    // Element 0, the key, is left out so AddCatch can put it first and UpdateCatch last. Texts 1
    // to 8 are cleaned; datDate[0] is DateSet and datDate[1] is DatePulled, each invalid when
    // missing.
    return {trap.Clean(element(strText, 1)), trap.Clean(element(strText, 2)), trap.Clean(element(strText, 3)),
            trap.Clean(element(strText, 4)), trap.Clean(element(strText, 5)), dateElement(datDate, 0),
            trap.Clean(element(strText, 6)), trap.Clean(element(strText, 7)), dateElement(datDate, 1),
            trap.Clean(element(strText, 8))};
}

} // namespace

const QString kAddCatch = QStringLiteral("INSERT INTO tblCatch (CatchID, TrapType, TrapBrand, TrapSize, Location, "
                                         "SetType, DateSet, Bait, Animal, DatePulled, Notes) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

bool Trap::AddCatch(const QStringList& strText, const QList<QDateTime>& datDate)
{
    // The key from element 0 goes first, matching CatchID in kAddCatch.
    return runWrite(QStringLiteral("AddCatch"), kAddCatch,
                    QVariantList{element(strText, 0)} + catchValues(*this, strText, datDate), ErrorBox::Show);
}

bool Trap::DeleteCatch(const QString& strID)
{
    return runDelete(QStringLiteral("DELETE FROM tblCatch WHERE CatchID = ?"), strID,
                     QStringLiteral("Delete this Catch Record?"));
}

bool Trap::UpdateCatch(const QStringList& strText, const QList<QDateTime>& datDate)
{
    // Failures here are only logged; no box is shown.
    return runWrite(QStringLiteral("UpdateCatch"),
                    QStringLiteral("UPDATE tblCatch SET TrapType = ?, TrapBrand = ?, TrapSize = ?, Location = ?, "
                                   "SetType = ?, DateSet = ?, Bait = ?, Animal = ?, DatePulled = ?, Notes = ? "
                                   "WHERE CatchID = ?"),
                    catchValues(*this, strText, datDate) << element(strText, 0), ErrorBox::None);
}

std::unique_ptr<Recordset> Trap::GetNewCatchID()
{
    return runNewNumber(QStringLiteral("GetNewCatchID"),
                        QStringLiteral("SELECT MAX(ID) AS [NewCatchID] FROM tblCatch"));
}

// ---- Trap inventory ----

namespace {

// TrapType, TrapBrand, TrapSize, Treatment, TreatedDate, Qty, Notes
QVariantList trapValues(const Trap& trap, const QStringList& strText, const QDateTime& datDate, qint16 intQty)
{
    // The quantity is bound as a qint16 variant and the treated date as the QDateTime given; texts
    // 1 to 5 are cleaned.
    return {trap.Clean(element(strText, 1)),
            trap.Clean(element(strText, 2)),
            trap.Clean(element(strText, 3)),
            trap.Clean(element(strText, 4)),
            datDate,
            QVariant::fromValue(intQty),
            trap.Clean(element(strText, 5))};
}

} // namespace

const QString kAddTrap = QStringLiteral("INSERT INTO tblTraps (TrapID, TrapType, TrapBrand, TrapSize, Treatment, "
                                        "TreatedDate, Qty, Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

bool Trap::AddTrap(const QStringList& strText, const QDateTime& datDate, qint16 intQty)
{
    // The key from element 0 is bound first and uncleaned, as in the other adds.
    return runWrite(QStringLiteral("AddTrap"), kAddTrap,
                    QVariantList{element(strText, 0)} + trapValues(*this, strText, datDate, intQty), ErrorBox::Show);
}

bool Trap::UpdateTrap(const QStringList& strText, const QDateTime& datDate, qint16 intQty)
{
    return runWrite(QStringLiteral("UpdateTrap"),
                    QStringLiteral("UPDATE tblTraps SET TrapType = ?, TrapBrand = ?, TrapSize = ?, Treatment = ?, "
                                   "TreatedDate = ?, Qty = ?, Notes = ? WHERE TrapID = ?"),
                    trapValues(*this, strText, datDate, intQty) << element(strText, 0), ErrorBox::None);
}

std::unique_ptr<Recordset> Trap::GetNewTrapID()
{
    return runNewNumber(QStringLiteral("GetNewTrapID"), QStringLiteral("SELECT MAX(ID) AS [NewTrapID] FROM tblTraps"));
}

bool Trap::DeleteTrap(const QString& strID)
{
    return runDelete(QStringLiteral("DELETE FROM tblTraps WHERE TrapID = ?"), strID,
                     QStringLiteral("Delete this Trap Record?"));
}

std::unique_ptr<Recordset> Trap::LoadTraps()
{
    return runRead(QStringLiteral("SELECT * FROM tblTraps;"));
}

std::unique_ptr<Recordset> Trap::LoadTrapReport(const QString& strID)
{
    return runRead(QStringLiteral("SELECT * FROM tblTraps WHERE TrapID = ?;"), {strID});
}

std::unique_ptr<Recordset> Trap::RefreshTraps()
{
    return runRead(QStringLiteral("SELECT TrapID FROM tblTraps;"));
}

// ---- Fur sales ----

namespace {

// Animal, Grade, Buyer, Qty, Price, DateSold, Notes
QVariantList peltValues(const Trap& trap, const QStringList& strText, const QDateTime& datDate, qint16 intQty,
                        float sngPrice)
{
    // The price is bound as a float variant, and texts 1 to 4 are cleaned.
    return {trap.Clean(element(strText, 1)), trap.Clean(element(strText, 2)), trap.Clean(element(strText, 3)),
            QVariant::fromValue(intQty),     QVariant::fromValue(sngPrice),   datDate,
            trap.Clean(element(strText, 4))};
}

} // namespace

const QString kAddPelt = QStringLiteral("INSERT INTO tblPelts (PeltID, Animal, Grade, Buyer, Qty, Price, DateSold, "
                                        "Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

bool Trap::AddPelt(const QStringList& strText, const QDateTime& datDate, qint16 intQty, float sngPrice)
{
    // Eight values: the key from element 0, then the seven from peltValues.
    return runWrite(QStringLiteral("AddPelt"), kAddPelt,
                    QVariantList{element(strText, 0)} + peltValues(*this, strText, datDate, intQty, sngPrice),
                    ErrorBox::Show);
}

std::unique_ptr<Recordset> Trap::RefreshPelts()
{
    return runRead(QStringLiteral("SELECT PeltID FROM tblPelts;"));
}

std::unique_ptr<Recordset> Trap::GetNewPeltID()
{
    // Like the other next-number reads: one row holding the table's largest ID.
    return runNewNumber(QStringLiteral("GetNewPeltID"), QStringLiteral("SELECT MAX(ID) AS [NewPeltID] FROM tblPelts"));
}

bool Trap::DeletePelt(const QString& strID)
{
    return runDelete(QStringLiteral("DELETE FROM tblPelts WHERE PeltID = ?"), strID,
                     QStringLiteral("Delete this Fur Sale Record?"));
}

bool Trap::UpdatePelt(const QStringList& strText, const QDateTime& datDate, qint16 intQty, float sngPrice)
{
    return runWrite(QStringLiteral("UpdatePelt"),
                    QStringLiteral("UPDATE tblPelts SET Animal = ?, Grade = ?, Buyer = ?, Qty = ?, Price = ?, "
                                   "DateSold = ?, Notes = ? WHERE PeltID = ?"),
                    peltValues(*this, strText, datDate, intQty, sngPrice) << element(strText, 0), ErrorBox::None);
}

std::unique_ptr<Recordset> Trap::LoadPelts()
{
    return runRead(QStringLiteral("SELECT * FROM tblPelts;"));
}

// ---- Owner profile ----

std::unique_ptr<Recordset> Trap::LoadOwner()
{
    return runRead(QStringLiteral("SELECT * FROM tblOwner;"));
}

bool Trap::AddOwner(const QStringList& strText)
{
    // The key is element 8, bound uncleaned, and elements 0 to 7 fill LName through FullName.
    QVariantList params{element(strText, 8)};
    for (int i = 0; i <= 7; ++i)
        params.append(Clean(element(strText, i)));
    params.append(QDateTime::currentDateTime());
    return runWrite(QStringLiteral("AddOwner"),
                    QStringLiteral("INSERT INTO tblOwner (OwnerID, LName, FName, Address, City, State, Zip, Email, "
                                   "FullName, AddDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    params, ErrorBox::Show);
}

bool Trap::UpdateOwner(const QStringList& strText)
{
    // The same elements 0 to 7 as AddOwner, followed by the ModDate time.
    QVariantList params;
    for (int i = 0; i <= 7; ++i)
        params.append(Clean(element(strText, i)));
    params.append(QDateTime::currentDateTime());
    return runWrite(QStringLiteral("UpdateOwner"),
                    QStringLiteral("UPDATE tblOwner SET LName = ?, FName = ?, Address = ?, City = ?, State = ?, "
                                   "Zip = ?, Email = ?, FullName = ?, ModDate = ?"),
                    params, ErrorBox::Show, true);
}

// ---- Many records in one transaction ----

namespace {

// A count shared by the whole process: zero leaves it off, and n above zero makes the nth record
// of each AddRecords call be refused before it is run.
qint64& failingBatchAdd()
{
    static qint64 n = 0;
    return n;
}

constexpr int kConstraint = 19; // the engine's "constraint failed"

// Which insert text a record uses, the table its next number is read from, and where in strText
// its key belongs.
struct TableAdd
{
    const QString* sql;
    const char* table;
    int keyElement;
};

// Addresses, and any value not listed, use the address insert, whose key lives at element 11
// because addressValues reads it there.
TableAdd tableAdd(corvane::RecordTable table)
{
    switch (table) {
    case corvane::RecordTable::Traps:
        return {&kAddTrap, "tblTraps", 0};
    case corvane::RecordTable::Catches:
        return {&kAddCatch, "tblCatch", 0};
    case corvane::RecordTable::Pelts:
        return {&kAddPelt, "tblPelts", 0};
    case corvane::RecordTable::Addresses:
        break;
    }
    return {&kAddAddress, "tblAddress", 11};
}

// Builds the same parameter lists as the single-record adds, so a record added here binds like one
// added from its window; traps and pelts use only the first date, which is invalid if none is
// given.
QVariantList addValues(const Trap& trap, const corvane::NewRecord& record)
{
    const QStringList& strText = record.strText;
    switch (record.table) {
    case corvane::RecordTable::Traps:
        return QVariantList{element(strText, 0)} + trapValues(trap, strText, record.datDate.value(0), record.intQty);
    case corvane::RecordTable::Catches:
        return QVariantList{element(strText, 0)} + catchValues(trap, strText, record.datDate);
    case corvane::RecordTable::Pelts:
        return QVariantList{element(strText, 0)} +
               peltValues(trap, strText, record.datDate.value(0), record.intQty, record.sngPrice);
    case corvane::RecordTable::Addresses:
        break;
    }
    return addressValues(trap, strText);
}

// A local date-time is stored as its text (yyyy-MM-dd HH:mm:ss); the dates of many records
// repeat, so each one's text is made once and bound as text.
void storeDatesAsText(QVariantList& values, QHash<qint64, QString>& texts)
{
    // Dates that are invalid or not local time are left as QDateTime values.
    for (QVariant& value : values) {
        if (value.typeId() != QMetaType::QDateTime)
            continue;
        const QDateTime date = value.toDateTime();
        if (!date.isValid() || date.timeSpec() != Qt::LocalTime)
            continue;
        // The key counts milliseconds from Julian day zero; for example day 2460000 at 01:00:00
        // gives 2460000 × 86400000 + 3600000, so equal local date-times share one text.
        const qint64 key = date.date().toJulianDay() * 86400000 + date.time().msecsSinceStartOfDay();
        auto known = texts.constFind(key);
        if (known == texts.constEnd())
            known = texts.insert(key, date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        value = *known;
    }
}

} // namespace

// Sets the count that makes AddRecords refuse its nth record; zero turns this off.
void corvane::setFailingBatchAdd(qint64 n)
{
    failingBatchAdd() = n;
}

// next fills record and returns Done to commit, Abandon to roll back quietly, or any other step to
// have the record added. The cache of largest IDs is indexed by the table enum's integer value, so
// those values must lie from 0 to 3. On failure everything added is rolled back, the error is
// logged, and why receives the number and description.
bool Trap::AddRecords(const std::function<corvane::BatchStep(corvane::NewRecord&)>& next, QString* why)
{
    Connection* connection = m_conDataBase.get();
    if (connection == nullptr) {
        if (why)
            *why = QStringLiteral("The database connection was not set up");
        return false;
    }
    int number = 0;
    QString description;
    bool abandoned = false;
    {
        OperationScope scope(connection);
        // When opening or beginning fails, ok is false and the loop is skipped, so the error is
        // taken from the connection.
        bool ok = connection->Open() && connection->BeginTrans();
        // The control number of each record is the table's largest row number plus one, as the
        // record windows make it when they save one record.
        qint64 largest[4] = {-1, -1, -1, -1};
        // -1 means nothing is prepared yet; the insert is prepared again only when the table
        // changes between records, so alternating tables prepare at every switch.
        int prepared = -1;
        qint64 count = 0;
        corvane::NewRecord record;
        QHash<qint64, QString> dateTexts;
        while (ok) {
            const corvane::BatchStep step = next(record);
            if (step == corvane::BatchStep::Done) {
                ok = connection->CommitTrans();
                break;
            }
            if (step == corvane::BatchStep::Abandon) {
                abandoned = true;
                break;
            }
            const int table = int(record.table);
            const TableAdd add = tableAdd(record.table);
            // The first record of each table reads its largest ID once; an empty result counts as
            // 0, and a null MAX also converts to 0.
            if (largest[table] < 0) {
                const auto max =
                    connection->Execute(QStringLiteral("SELECT MAX(ID) AS Largest FROM ") + QLatin1String(add.table));
                if (!max) {
                    ok = false;
                    break;
                }
                max->MoveFirst();
                largest[table] = max->IsEOF() ? 0 : max->Fields(QStringLiteral("Largest")).toLongLong();
            }
            if (prepared != table) {
                if (!(ok = connection->PrepareRepeated(*add.sql)))
                    break;
                prepared = table;
            }
            // Pads strText so the key slot exists; for example an address record with 5 texts
            // grows to 12.
            while (record.strText.size() <= add.keyElement)
                record.strText.append(QString());
            // With prefix "T" and a largest ID of 41, the key becomes "T42".
            record.strText[add.keyElement] = record.prefix + QString::number(largest[table] + 1);
            ++count;
            // The refusal is counted on the record about to be run, so record n itself is never
            // executed and the transaction is rolled back.
            if (failingBatchAdd() > 0 && count == failingBatchAdd()) {
                number = kConstraint;
                description = QStringLiteral("The add of record %1 was refused").arg(count);
                ok = false;
                break;
            }
            QVariantList values = addValues(*this, record);
            // Done after addValues, since dates become texts only in the finished parameter list.
            storeDatesAsText(values, dateTexts);
            if (!(ok = connection->ExecuteRepeated(values)))
                break;
            // The next record of this table is numbered from the row ID this insert was given, not
            // from the earlier MAX.
            largest[table] = connection->LastInsertId();
        }
        // Success returns from inside the block, so the scope closes the connection after the
        // commit.
        if (ok && !abandoned)
            return true;
        // A refusal by the test count keeps its own number and description instead of taking the
        // connection's.
        if (!abandoned && description.isEmpty()) {
            number = connection->errorNumber();
            description = connection->errorDescription();
        }
    } // the scope rolls back what was added
    connection->clearErrors();
    // An abandoned run is rolled back without a log entry, and why is left untouched.
    if (abandoned)
        return false;
    errorlog::writeOperationEntry(corvane::applicationFolder(), errorlog::Writer::Component,
                                  QStringLiteral("AddRecords"), number, description);
    if (why)
        *why = QStringLiteral("Error # %1: %2").arg(number).arg(description);
    return false;
}
