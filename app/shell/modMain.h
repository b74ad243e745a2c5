#pragma once

// The start routine and its checks.
namespace modMain {

// The program's entry point: readies the process, refuses a second copy, checks the database,
// makes sure an owner profile exists, shows the splash and then the main window, and runs the
// event loop. Returns the process status.
int Main(int argc, char* argv[]);

// True when traps/corvane.mgr is in the application folder; makes the application folder the
// current folder.
bool DatabaseExists();

// Sets OwnerName from the stored profile, showing the first-use profile window when there is none.
void LoadOwnerName();

} // namespace modMain
