/*
 * Runs before the start routine. It sets a umask of 077, so everything created later is readable
 * and writable by the user alone, and it names the desktop entry. It then either shows a launcher
 * error and stops, or tightens two data folders and hands argc and argv to modMain::Main.
 */
#include "ProgramStart.h"

#include "AppFolder.h"
#include "AppInfo.h"
#include "MsgBox.h"
#include "modMain.h"

#include <QApplication>
#include <QFile>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

int ShowLaunchError(int argc, char* argv[])
{
    // Read before the toolkit looks at the arguments: the text is never taken for an option.
    const QString text = QString::fromLocal8Bit(argv[2]);
    // MsgBox needs an application object before it can show a window. This one exists only for the
    // length of this call.
    QApplication application(argc, argv);
    QApplication::setApplicationName(app::AppTitle());
    MsgBox(text, BoxIcon::Critical, BoxButtons::Ok);
    return 1;
}

} // namespace

void KeepDataFoldersPrivate()
{
    for (const char* name : {"traps", "backups"}) {
        const QByteArray path = QFile::encodeName(corvane::appPath(QLatin1String(name)));
        struct stat info {};
        // Only a directory owned by the effective user with some group or other bit set is
        // changed. Masking with 0700 keeps the owner bits and drops the rest, so 0755 becomes
        // 0700. A failed stat or chmod is passed over.
        if (::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
            && (info.st_mode & 077) != 0)
            ::chmod(path.constData(), info.st_mode & 0700);
    }
}

int ProgramMain(int argc, char* argv[])
{
    ::umask(077);
    QGuiApplication::setDesktopFileName(QStringLiteral("example.velmoor.brackwen"));
    // The error mode needs exactly three arguments with the flag first. Any other form goes to the
    // normal start.
    if (argc == 3 && std::strcmp(argv[1], "--launch-error") == 0)
        return ShowLaunchError(argc, argv);
    KeepDataFoldersPrivate();
    return modMain::Main(argc, argv);
}

} // namespace shell
