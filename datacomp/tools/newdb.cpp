// corvane-newdb <application folder>
// Makes the empty encrypted database traps/corvane.mgr in the application folder, protected by
// the password of the folder's brackwen.ini. An existing database is never touched.

#include "AppFolder.h"
#include "Database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: corvane-newdb <application folder>\n";
        return 2;
    }
    corvane::setApplicationFolder(args.at(1));
    const QString path = corvane::databasePath();
    if (QFileInfo::exists(path))
        return 0;
    if (!QFileInfo::exists(corvane::settingsPath())) {
        err << "corvane-newdb: no settings file " << corvane::settingsPath() << '\n';
        return 1;
    }
    QString error;
    if (!corvane::createEmptyDatabase(path, corvane::databasePassword(), &error)) {
        err << "corvane-newdb: " << error << '\n';
        return 1;
    }
    return 0;
}
