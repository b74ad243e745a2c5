/*
 * Works out the application folder and finds paths under it without regard to letter case.
 * applicationFolder returns the override set by setApplicationFolder when there is one. Otherwise
 * it works the folder out once, from the folder of the loaded library, through
 * applicationFolderFor and its folder.ini. Every other path goes through resolvePath, and each
 * setting is read afresh from brackwen.ini through QSettings on each call. One mutex guards the
 * override and that first computation.
 */
#include "AppFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>

#include <dlfcn.h>

namespace corvane {

namespace {

QMutex& folderMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& folderOverride()
{
    static QString folder;
    return folder;
}

// The folder of the file this code was loaded from: libcorvane.so, beside the program.
QString libraryFolder()
{
    Dl_info info{};
    // dladdr on the address of this function names the shared object that holds it; when that
    // fails, the current working directory is used instead.
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) == 0 || info.dli_fname == nullptr)
        return QDir::currentPath();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// The folder that holds each user's files when the program's own folder is shared.
QString userFolder()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as well as an empty one.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/brackwen"));
}

QString settingValue(const QString& key)
{
    const QString path = settingsPath();
    // A missing settings file gives an empty string for every key.
    if (!QFileInfo::exists(path))
        return {};
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(key).toString();
}

} // namespace

QString applicationFolder()
{
    QMutexLocker lock(&folderMutex());
    // The override is tested before the cached value, so setting or clearing it takes effect on
    // the next call; the static is filled once, under the lock, by the first call made without an
    // override.
    if (!folderOverride().isEmpty())
        return folderOverride();
    static const QString folder = applicationFolderFor(libraryFolder());
    return folder;
}

QString applicationFolderFor(const QString& programFolder)
{
    const QString marker = resolvePath(programFolder, QStringLiteral("folder.ini"));
    if (!QFileInfo(marker).isFile())
        return programFolder;
    const QSettings layout(marker, QSettings::IniFormat);
    const QString folder = layout.value(QStringLiteral("Application/Folder")).toString();
    // Any value other than "user", in any letter case, and an absent key both keep the program
    // folder.
    return folder.compare(QLatin1String("user"), Qt::CaseInsensitive) == 0 ? userFolder() : programFolder;
}

void setApplicationFolder(const QString& folder)
{
    QMutexLocker lock(&folderMutex());
    // Stored as a clean absolute path; an empty argument clears the override.
    QString cleaned = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
    folderOverride() = cleaned;
}

QString resolvePath(const QString& folder, const QString& relative)
{
    QString current = folder;
    const QStringList parts =
        QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool matching = true;
    for (const QString& part : parts) {
        QString name = part;
        // After one part fails to match, the folder no longer exists, so later parts are appended
        // as written; "." and ".." are always appended unchanged.
        if (matching && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QDir dir(current);
            // The exact name is tried first, and the folder is listed only when it fails. For
            // example, "Traps\corvane.mgr" against a folder holding "traps" matches the entry
            // "traps" and gives folder/traps/corvane.mgr.
            if (!dir.exists(part)) {
                matching = false;
                const QStringList entries =
                    dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                for (const QString& entry : entries) {
                    if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                        name = entry;
                        matching = true;
                        break;
                    }
                }
            }
        }
        current += QLatin1Char('/') + name;
    }
    return current;
}

QString appPath(const QString& relative)
{
    return resolvePath(applicationFolder(), relative);
}

QString databasePath()
{
    return appPath(QStringLiteral("traps/corvane.mgr"));
}

QString settingsPath()
{
    return appPath(QStringLiteral("brackwen.ini"));
}

QString databasePassword()
{
    return settingValue(QStringLiteral("Database/Password"));
}

QString makerWebAddress()
{
    return settingValue(QStringLiteral("Maker/WebAddress"));
}

} // namespace corvane
