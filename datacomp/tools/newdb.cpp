// corvane-newdb [--settings WEB-ADDRESS] [--no-database] <application folder>
// Makes the empty encrypted database traps/corvane.mgr in the application folder, protected by
// the password of the folder's brackwen.ini. An existing database is never touched.
//
// With --settings, a folder that has neither a database nor a brackwen.ini first gets a
// brackwen.ini with a fresh random password of its own and the maker's web address; with
// --no-database that is all it does. Everything is made owner-only: files 0600, folders 0700.

#include "AppFolder.h"
#include "Database.h"
#include "DurableFile.h"
#include "NewPassword.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sys/stat.h>

namespace {

// Writes the new settings file, owner-only, through the durable writer: a complete file or none.
bool writeSettings(const QString& path, const QString& webAddress, QString* error)
{
    const QString password = corvane::newPassword();
    if (password.isEmpty()) {
        *error = QStringLiteral("the system gives no random bytes for a password");
        return false;
    }
    const QByteArray text = "[Database]\nPassword=" + password.toLatin1() + "\n\n[Maker]\nWebAddress="
        + webAddress.toUtf8() + "\n";
    const durable::Outcome done = durable::writeFile(path, text, 0600);
    if (!done) {
        *error = done.failureText();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    ::umask(077);
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);

    QCommandLineParser parser;
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
        QStringLiteral("When the folder has no database and no brackwen.ini, write one first with a fresh "
                       "random password and this web address."),
        QStringLiteral("web-address"));
    const QCommandLineOption noDatabaseOption(QStringLiteral("no-database"),
        QStringLiteral("Write only the settings file; make no database."));
    parser.addOption(settingsOption);
    parser.addOption(noDatabaseOption);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The application folder."));
    if (!parser.parse(QCoreApplication::arguments()) || parser.positionalArguments().size() != 1
        || parser.positionalArguments().constFirst().isEmpty()) {
        err << "usage: corvane-newdb [--settings <web address>] [--no-database] <application folder>\n";
        return 2;
    }
    const QString folder = parser.positionalArguments().constFirst();
    corvane::setApplicationFolder(folder);
    const QString path = corvane::databasePath();
    if (QFileInfo::exists(path))
        return 0;
    if (!QFileInfo::exists(corvane::settingsPath())) {
        QString error;
        if (!parser.isSet(settingsOption)) {
            err << "corvane-newdb: no settings file " << corvane::settingsPath() << '\n';
            return 1;
        }
        if (!QDir().mkpath(folder) || !writeSettings(corvane::settingsPath(), parser.value(settingsOption), &error)) {
            err << "corvane-newdb: " << (error.isEmpty() ? QStringLiteral("cannot make %1").arg(folder) : error)
                << '\n';
            return 1;
        }
    }
    if (parser.isSet(noDatabaseOption))
        return 0;
    QString error;
    if (!corvane::createEmptyDatabase(path, corvane::databasePassword(), &error)) {
        err << "corvane-newdb: " << error << '\n';
        return 1;
    }
    return 0;
}
