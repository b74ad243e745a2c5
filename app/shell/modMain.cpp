#include "modMain.h"

#include "AppFolder.h"
#include "AppInfo.h"
#include "BusyPointer.h"
#include "ErrorLog.h"
#include "frmAddOwner.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "modGlobal.h"
#include "MsgBox.h"
#include "ProgramLook.h"
#include "StartupSafety.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QScreen>

#include <exception>
#include <new>
#include <system_error>

namespace modMain {

namespace {

constexpr int FileNotFound = 53;
constexpr int PathFileAccessError = 75;
constexpr int OutOfMemory = 7;

void busyPointer()
{
    BusyPointer::showForApplication();
}

// Steps 1 to 5 skip what fails: the lock is taken when it can be, and only a lock held by a
// running copy stops the start. A folder we may not write to does not keep the program from
// starting.
bool anotherCopyIsRunning()
{
    auto lock = std::make_unique<QLockFile>(corvane::applicationFolder() + QLatin1Char('/') + InstanceLockName());
    // Only a lock whose owner is gone is stale; a long-running copy keeps its lock.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        modGlobal::setInstanceLock(std::move(lock));
        return false;
    }
    return lock->error() == QLockFile::LockFailedError;
}

void reportStartupFailure(int number, const QString& description)
{
    busyPointer();
    errorlog::writeStartupEntry(corvane::applicationFolder(), number, description);
    modGlobal::NormalPointer();
    shell::MsgBox(QStringLiteral("ERROR #") + QString::number(number) + QStringLiteral("\n\n") + description +
                      QStringLiteral("\nIn the: ModMain code module\nProcedure: SubMain Load Procedure"),
                  shell::BoxIcon::Critical, shell::BoxButtons::Ok, app::AppTitle());
    // Start-up stops here: what it set up goes with it.
    modGlobal::ReleaseCurrentTrap();
    modGlobal::setInstanceLock(nullptr);
}

} // namespace

QString InstanceLockName()
{
    return QStringLiteral("brackwen.lock");
}

bool DatabaseExists()
{
    BusyPointer busy(nullptr); // no window yet
    const QString folder = corvane::applicationFolder();
    if (QDir::currentPath() != QDir(folder).absolutePath())
        QDir::setCurrent(folder);
    // Anything at that name counts as present: what is wrong with it is the database check's to say.
    return QFileInfo::exists(corvane::databasePath());
}

void LoadOwnerName()
{
    try {
        Trap* trap = modGlobal::CurrentTrap();
        auto& rs = modGlobal::SharedRecordset();
        rs = trap ? trap->LoadOwner() : nullptr;
        if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) {
            modGlobal::CloseRecordset();
            frmAddOwner window;
            window.ShowModal();
            modGlobal::CloseRecordset();
            return;
        }
        rs->MoveFirst();
        const QString fullName = rs->Fields(QStringLiteral("FullName")).toString();
        if (!fullName.isEmpty())
            modGlobal::SetOwnerName(fullName);
        modGlobal::CloseRecordset();
    } catch (...) {
        modGlobal::CloseRecordset();
    }
    modGlobal::NormalPointer();
}

StartResult Start(frmMain** window)
{
    if (window)
        *window = nullptr;

    // 1 to 3: ready the process.
    busyPointer();
    modGlobal::SetHelpFile(corvane::appPath(QStringLiteral("help/brackwen.hlp")));
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();

    // 4: one copy per computer.
    if (anotherCopyIsRunning()) {
        modGlobal::NormalPointer();
        shell::MsgBox(app::AppTitle() + QStringLiteral(" is already running on this computer! "),
                      shell::BoxIcon::Exclamation, shell::BoxButtons::Ok, app::AppTitle());
        return StartResult::Refused;
    }
    // 5: nothing to register; the component is linked and found beside the program.

    std::unique_ptr<frmMain> mainWindow;
    bool ended = false;
    const QList<std::function<void()>> steps = {
        // 6: the settings first, since the component needs the password.
        [&ended] {
            if (!backup::SettingsReady()) {
                ended = true;
                modGlobal::EndProgram();
                return;
            }
            modGlobal::NewCurrentTrap();
        },
        // 7
        [&ended] {
            // Good backups beside a missing database are offered before the start gives up.
            const backup::MissingDatabase missing =
                DatabaseExists() ? backup::MissingDatabase::InPlace : backup::RecoverMissingDatabase();
            if (missing == backup::MissingDatabase::Exit) {
                ended = true;
                modGlobal::EndProgram();
                return;
            }
            if (missing == backup::MissingDatabase::NoBackups) {
                modGlobal::NormalPointer();
                shell::MsgBox(QStringLiteral("Database Not Found.") + QStringLiteral("\n\n") +
                                  QStringLiteral("The database must reside in the folder where it was originally "
                                                 "installed."),
                              shell::BoxIcon::Critical, shell::BoxButtons::Ok,
                              QStringLiteral(" ERROR - DATABASE NOT FOUND"));
                ended = true;
                modGlobal::EndProgram();
                return;
            }
            // Damage is told apart from a first start before the profile is read, and a copy is
            // kept before anything is written.
            int schemaVersion = 0;
            if (!backup::DatabaseReady() || !backup::SchemaVersionKnown(&schemaVersion)) {
                ended = true;
                modGlobal::EndProgram();
                return;
            }
            backup::BackupAtStart();
            if (!backup::SchemaUpToDate(schemaVersion)) {
                ended = true;
                modGlobal::EndProgram();
                return;
            }
        },
        // 8
        [] { LoadOwnerName(); },
        // 9: loaded, not shown.
        [&mainWindow] { mainWindow = std::make_unique<frmMain>(); },
        // 10
        [] { frmSplash::Run(); },
        // 11: the splash has closed itself.
        [] { busyPointer(); },
        // 12
        [&mainWindow] {
            modGlobal::NormalPointer();
            if (mainWindow) {
                // Without a window manager to maximise it, the window still fills the screen.
                if (QScreen* screen = mainWindow->screen())
                    mainWindow->setGeometry(screen->availableGeometry());
                mainWindow->showMaximized();
            }
        },
    };

    // From here on a failure stops the start, except a missing file or a path that cannot be
    // reached, which only costs the step that met it.
    for (const auto& run : steps) {
        try {
            run();
        } catch (const modGlobal::ComponentError& error) {
            if (error.number == FileNotFound || error.number == PathFileAccessError) {
                modGlobal::NormalPointer();
            } else {
                reportStartupFailure(error.number, error.description);
                return StartResult::Failed;
            }
        } catch (const std::bad_alloc&) {
            reportStartupFailure(OutOfMemory, QStringLiteral("Out of memory"));
            return StartResult::Failed;
        } catch (const std::system_error& error) {
            reportStartupFailure(error.code().value(), QString::fromLocal8Bit(error.what()));
            return StartResult::Failed;
        } catch (const std::exception& error) {
            reportStartupFailure(0, QString::fromLocal8Bit(error.what()));
            return StartResult::Failed;
        }
        if (ended)
            return StartResult::Ended;
    }

    if (window)
        *window = mainWindow.release();
    else
        mainWindow.release(); // lives until the process ends
    return StartResult::Running;
}

int Main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(app::AppTitle());
    QApplication::setApplicationVersion(app::VersionText());
    // Closing the main window ends the program through EndProgram, not by leaving the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    ProgramLook::apply();

    frmMain* window = nullptr;
    switch (Start(&window)) {
    case StartResult::Running:
        break;
    case StartResult::Refused:
    case StartResult::Ended:
        return 0;
    case StartResult::Failed:
        return 1;
    }
    const int status = QApplication::exec();
    modGlobal::EndProgram();
    return status;
}

} // namespace modMain
