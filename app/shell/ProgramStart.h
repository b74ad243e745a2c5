#pragma once

// The program's entry point, before the start routine: what holds for every run of the program.
namespace shell {

// Makes everything the program writes the user's alone (files 0600, folders 0700), ties the
// windows to the desktop's menu entry, tightens a traps/ or backups/ folder that others can
// read, then runs the start routine.
//
// `brackwen --launch-error TEXT` only shows TEXT in an error box and ends: the launcher's way
// of telling a user who started Brackwen from the desktop's menu why it cannot start.
int ProgramMain(int argc, char* argv[]);

// Takes the group's and others' permissions off the application folder's traps/ and backups/
// when the user owns them. Nothing is said: a folder that cannot be changed is left as it is.
void KeepDataFoldersPrivate();

} // namespace shell
