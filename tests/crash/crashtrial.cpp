// Kills a writer at random moments and checks what it left: the file passes the integrity
// check, every row the writer was told had been stored is there, whole, and only once.
//
//   crashtrial run <application folder> <kills> <seed>
//       Makes the database if there is none, then <kills> times starts a writer, lets it work
//       for a random moment and kills it, checking the file after each kill. Prints the figures;
//       exits 0 when nothing acknowledged was lost and no file was damaged.
//   crashtrial write <application folder> <generation>
//       The writer: adds and updates traps through the component without end, printing one line
//       per acknowledged write ("A <n>" added, "U <n> <version>" updated).

#include "AppFolder.h"
#include "Connection.h"
#include "Database.h"
#include "DatabaseCheck.h"
#include "Trap.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>

#include <unistd.h>

namespace {

// The notes of a trap at a version: the version, then a run of letters whose length follows
// from it, so that a row cut short or mixed up shows.
QString notesFor(qint64 version)
{
    return QStringLiteral("v%1-").arg(version) + QString(int(version % 200) + 20, QLatin1Char('a' + version % 26));
}

bool notesWhole(const QString& notes, qint64* version)
{
    const int dash = notes.indexOf(QLatin1Char('-'));
    if (!notes.startsWith(QLatin1Char('v')) || dash < 0)
        return false;
    bool ok = false;
    *version = notes.mid(1, dash - 1).toLongLong(&ok);
    return ok && notes == notesFor(*version);
}

QStringList fields(qint64 n, qint64 version)
{
    return {QStringLiteral("BN-%1").arg(n),
            QStringLiteral("T%1").arg(n),
            QStringLiteral("Brand %1").arg(n % 7),
            QStringLiteral("No. %1").arg(n % 5),
            QStringLiteral("Dyed"),
            notesFor(version),
            QString()};
}

void acknowledge(const QByteArray& line)
{
    // Straight to the descriptor: what is printed has been acknowledged, nothing is buffered.
    const QByteArray out = line + '\n';
    qint64 written = 0;
    while (written < out.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, out.constData() + written, size_t(out.size() - written));
        if (n <= 0)
            return;
        written += n;
    }
}

int write(qint64 generation)
{
    Trap trap;
    qint64 next = 1;
    auto largest = trap.GetNewTrapID();
    if (!largest)
        return 2;
    largest->MoveFirst();
    next = largest->Fields(QStringLiteral("NewTrapID")).toLongLong() + 1;
    QRandomGenerator random{quint32(generation)};
    // Versions grow from one writer to the next, so the newest acknowledged update is the largest.
    qint64 version = generation << 20;
    const QDateTime date(QDate(2026, 11, 1), QTime(0, 0));
    acknowledge("ready");
    for (;;) {
        if (next == 1 || random.bounded(10) < 7) {
            if (!trap.AddTrap(fields(next, 0), date, qint16(next % 1000)))
                return 3;
            acknowledge("A " + QByteArray::number(next));
            ++next;
        } else {
            const qint64 n = 1 + random.bounded(next - 1);
            ++version;
            if (!trap.UpdateTrap(fields(n, version), date, qint16(n % 1000)))
                return 4;
            acknowledge("U " + QByteArray::number(n) + ' ' + QByteArray::number(version));
        }
    }
}

struct Figures
{
    int kills = 0;
    qint64 added = 0;
    qint64 updated = 0;
    qint64 lost = 0;
    qint64 broken = 0;
    qint64 duplicates = 0;
    int damaged = 0;
};

// Compares the file with what was acknowledged; returns false when the file itself is damaged.
bool verify(const QString& database, const QHash<qint64, qint64>& acknowledged, Figures& figures, QTextStream& err)
{
    const QString password = corvane::databasePassword();
    const corvane::DatabaseCheck check = corvane::checkDatabase(database, password);
    if (check.state != corvane::DatabaseState::Good) {
        ++figures.damaged;
        err << "damaged after kill " << figures.kills << ": " << check.detail << '\n';
        return false;
    }
    Connection connection(QStringLiteral("Data Source=") + database + QStringLiteral(";Jet OLEDB:Database Password=") +
                          password + QStringLiteral(";User ID=;"));
    std::unique_ptr<Recordset> rows;
    if (connection.Open(Connection::Mode::ReadOnly))
        rows = connection.Execute(QStringLiteral("SELECT TrapID, TrapType, Notes FROM tblTraps"));
    if (!rows) {
        ++figures.damaged;
        err << "unreadable after kill " << figures.kills << '\n';
        return false;
    }
    QHash<qint64, qint64> stored;
    qint64 duplicates = 0;
    qint64 broken = 0;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        const qint64 n = rows->Fields(QStringLiteral("TrapID")).toString().mid(3).toLongLong();
        qint64 version = -1;
        if (rows->Fields(QStringLiteral("TrapType")).toString() != QStringLiteral("T%1").arg(n) ||
            !notesWhole(rows->Fields(QStringLiteral("Notes")).toString(), &version))
            ++broken;
        if (stored.contains(n))
            ++duplicates;
        stored.insert(n, version);
    }
    qint64 lost = 0;
    for (auto it = acknowledged.cbegin(); it != acknowledged.cend(); ++it) {
        const auto found = stored.constFind(it.key());
        if (found == stored.cend() || *found < it.value())
            ++lost;
    }
    figures.lost = lost;
    figures.broken = broken;
    figures.duplicates = duplicates;
    return true;
}

int run(const QString& folder, int kills, quint32 seed)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString database = corvane::databasePath();
    if (!QFileInfo::exists(database) && !corvane::createEmptyDatabase(database, corvane::databasePassword())) {
        err << "cannot make the database in " << folder << '\n';
        return 2;
    }
    QRandomGenerator random(seed);
    QHash<qint64, qint64> acknowledged; // trap number → newest acknowledged version
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    for (int kill = 0; kill < kills; ++kill) {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("write"), folder, QString::number(qint64(seed) * 100000 + kill + 1)});
        if (!writer.waitForStarted(10000)) {
            err << "the writer did not start\n";
            return 2;
        }
        QByteArray output;
        while (!output.contains("ready\n") && writer.waitForReadyRead(10000))
            output += writer.readAllStandardOutput();
        // A random moment of work: from at once to a few dozen writes in.
        const int moment = int(random.bounded(250));
        QElapsedTimer working;
        working.start();
        while (working.elapsed() < moment && writer.state() == QProcess::Running)
            writer.waitForReadyRead(moment - int(working.elapsed()) + 1);
        writer.kill();
        writer.waitForFinished(10000);
        output += writer.readAllStandardOutput();
        if (writer.exitStatus() == QProcess::NormalExit) {
            err << "the writer stopped by itself with status " << writer.exitCode() << '\n';
            return 2;
        }
        // Only whole lines were acknowledged.
        const QList<QByteArray> lines = output.left(output.lastIndexOf('\n') + 1).split('\n');
        for (const QByteArray& line : lines) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.value(0) == "A") {
                acknowledged.insert(parts.value(1).toLongLong(), 0);
                ++figures.added;
            } else if (parts.value(0) == "U") {
                qint64& version = acknowledged[parts.value(1).toLongLong()];
                version = qMax(version, parts.value(2).toLongLong());
                ++figures.updated;
            }
        }
        ++figures.kills;
        if (!verify(database, acknowledged, figures, err))
            break;
        if (figures.lost || figures.broken || figures.duplicates)
            break;
    }
    out << "kills " << figures.kills << ", acknowledged adds " << figures.added << ", acknowledged updates "
        << figures.updated << ", rows now " << acknowledged.size() << ", acknowledged rows lost or stale "
        << figures.lost << ", rows not whole " << figures.broken << ", duplicates " << figures.duplicates
        << ", damaged files " << figures.damaged << ", seconds " << clock.elapsed() / 1000.0 << '\n';
    return figures.lost || figures.broken || figures.duplicates || figures.damaged ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 4) {
        QTextStream(stderr) << "usage: crashtrial run <folder> <kills> <seed> | write <folder> <generation>\n";
        return 2;
    }
    corvane::setApplicationFolder(args.at(2));
    if (args.at(1) == QLatin1String("write"))
        return write(args.at(3).toLongLong());
    if (args.at(1) == QLatin1String("run") && args.size() >= 5)
        return run(args.at(2), args.at(3).toInt(), args.at(4).toUInt());
    return 2;
}
