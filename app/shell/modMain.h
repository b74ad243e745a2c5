#pragma once

#include <QString>

class frmMain;

// The start routine and its checks.
namespace modMain {

// The program's entry point: readies the process, refuses a second copy, checks the database,
// makes sure an owner profile exists, shows the splash and then the main window, and runs the
// event loop. Returns the process status.
int Main(int argc, char* argv[]);

// How the start routine came out.
enum class StartResult {
    Running, // the main window is shown
    Refused, // another copy is running; this one is to end at once
    Ended,   // start-up ended through EndProgram (missing database, profile given up)
    Failed,  // an unexpected failure, logged and shown; the program is to end
};

// The start routine proper, inside an existing application object, for the application folder
// corvane::applicationFolder(). On Running the main window is in `window` (owned by the caller).
StartResult Start(frmMain** window = nullptr);

// True when traps/corvane.mgr is in the application folder; makes the application folder the
// current folder.
bool DatabaseExists();

// Sets OwnerName from the stored profile, showing the first-use profile window when there is none.
void LoadOwnerName();

// The name of the lock file in the application folder that marks a running copy.
QString InstanceLockName();

} // namespace modMain
