#pragma once

#include "Connection.h"
#include "Recordset.h"
#include "corvane_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

// The data component's one class. Every read and write of the record tables goes through a
// Trap. An object keeps no data between calls: each operation opens the database, runs one
// statement in a transaction of its own and closes the database before it returns. Add and
// update failures are logged (and, for some, shown in an error box), reads fail silently with
// a null record set, and deletes ask the user to confirm first.
class CORVANE_EXPORT Trap
{
public:
    Trap();
    ~Trap();
    Trap(const Trap&) = delete;
    Trap& operator=(const Trap&) = delete;

    // Properties, in the interface's order.
    std::shared_ptr<Connection> conDataBase() const { return m_conDataBase; }
    void setConDataBase(std::shared_ptr<Connection> connection) { m_conDataBase = std::move(connection); }
    QString strFunction() const { return m_strFunction; }
    void setStrFunction(const QString& name) { m_strFunction = name; }
    QString strConnect() const { return m_strConnect; }
    void setStrConnect(const QString& connectionString) { m_strConnect = connectionString; }

    // Address list (tblAddress). The control number is element 11.
    std::unique_ptr<Recordset> RefreshAddress();
    bool AddAddress(const QStringList& strText);
    std::unique_ptr<Recordset> GetNewNameID();
    bool UpdateAddress(const QStringList& strText);
    bool DeleteAddress(const QString& strID);
    std::unique_ptr<Recordset> LoadNames();

    // Catch records (tblCatch). datDate: element 0 date set, element 1 date pulled.
    std::unique_ptr<Recordset> LoadCatch();
    std::unique_ptr<Recordset> LoadCatchReport(const QString& strID);
    std::unique_ptr<Recordset> RefreshCatch();
    bool AddCatch(const QStringList& strText, const QList<QDateTime>& datDate);
    bool DeleteCatch(const QString& strID);
    bool UpdateCatch(const QStringList& strText, const QList<QDateTime>& datDate);
    std::unique_ptr<Recordset> GetNewCatchID();

    // Trap inventory (tblTraps).
    bool AddTrap(const QStringList& strText, const QDateTime& datDate, qint16 intQty);
    bool UpdateTrap(const QStringList& strText, const QDateTime& datDate, qint16 intQty);
    std::unique_ptr<Recordset> GetNewTrapID();
    bool DeleteTrap(const QString& strID);
    std::unique_ptr<Recordset> LoadTraps();
    std::unique_ptr<Recordset> LoadTrapReport(const QString& strID);
    std::unique_ptr<Recordset> RefreshTraps();

    // Fur sales (tblPelts).
    bool AddPelt(const QStringList& strText, const QDateTime& datDate, qint16 intQty, float sngPrice);
    std::unique_ptr<Recordset> RefreshPelts();
    std::unique_ptr<Recordset> GetNewPeltID();
    bool DeletePelt(const QString& strID);
    bool UpdatePelt(const QStringList& strText, const QDateTime& datDate, qint16 intQty, float sngPrice);
    std::unique_ptr<Recordset> LoadPelts();

    // Owner profile (tblOwner).
    std::unique_ptr<Recordset> LoadOwner();
    bool AddOwner(const QStringList& strText);
    bool UpdateOwner(const QStringList& strText);

    // The text as it is stored: NUL characters removed, leading and trailing blanks removed.
    QString Clean(const QString& strText) const;

    // True when the last read operation of this object returned no record set because the read
    // failed (the file could not be opened or read), as opposed to a table with no rows.
    bool LastReadFailed() const { return m_lastReadFailed; }
    // The database engine's number and text for that failed read.
    int LastReadErrorNumber() const { return m_lastReadNumber; }
    QString LastReadErrorDescription() const { return m_lastReadDescription; }

    // Season statistics, counted by the database. A season starts on the day strSeasonStart
    // ("MM-dd") of the year intSeason and ends the day before the next start; intSeason 0 asks
    // for every season. Catches belong to the season of their date set, sales to that of their
    // date sold. Each set starts with a Season column (the year the season starts in) followed
    // by Item, the group's value, and is ordered by season. A group name that is not one listed
    // gives a null set, as does a database that cannot be read.
    // Season: the seasons that have catches or sales.
    std::unique_ptr<Recordset> LoadSeasons(const QString& strSeasonStart);
    // Catches by Animal, SetType, Bait, Location, TrapTypeSize or Week (1 for the season's first
    // seven days): Season, Item, Catches.
    std::unique_ptr<Recordset> CatchesBy(const QString& strGroup, const QString& strSeasonStart, int intSeason);
    // Nights from set to pull by SetType or Bait, over the catches that have a pull date:
    // Season, Item, Sets, Average, Median, Lowest, Highest.
    std::unique_ptr<Recordset> NightsOutBy(const QString& strGroup, const QString& strSeasonStart, int intSeason);
    // Fur sales by Animal, Grade or Buyer: Season, Item, Pelts (sum of quantities), Income (sum
    // of prices), AveragePrice (income per pelt, null without pelts), LowestPrice, HighestPrice.
    std::unique_ptr<Recordset> FurSalesBy(const QString& strGroup, const QString& strSeasonStart, int intSeason);
    // The trap inventory by type and size: TrapType, TrapSize, Traps (sum of quantities).
    std::unique_ptr<Recordset> TrapInventoryBy();

private:
    // The four ways an operation runs: add/update (W), new number (N), read (R), delete (D).
    enum class ErrorBox { Show, None };
    bool runWrite(const QString& operation, const QString& sql, const QVariantList& params, ErrorBox box,
                  bool updateBanner = false);
    std::unique_ptr<Recordset> runNewNumber(const QString& operation, const QString& sql);
    std::unique_ptr<Recordset> runRead(const QString& sql, const QVariantList& params = {});
    bool runDelete(const QString& sql, const QString& strID, const QString& question);
    void showErrorBox(int number, const QString& description);

    std::shared_ptr<Connection> m_conDataBase;
    QString m_strFunction;
    QString m_strConnect;
    bool m_lastReadFailed = false;
    int m_lastReadNumber = 0;
    QString m_lastReadDescription;
};
