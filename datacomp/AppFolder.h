#pragma once

#include "corvane_export.h"

#include <QString>

// Where the program's files live. Everything is addressed relative to the application
// folder: the folder that holds libcorvane.so, which lies beside the program, or, when that
// folder says so in its folder.ini, a folder of each user's own (see applicationFolderFor).
namespace corvane {

// The application folder, without a trailing separator.
CORVANE_EXPORT QString applicationFolder();
// The application folder of a program whose files lie in `programFolder`: that folder itself,
// unless a folder.ini there holds [Application] Folder=user, as in a system-wide installation
// that users cannot write to. Then it is each user's own folder, brackwen/ under the user's data
// folder: $XDG_DATA_HOME when that is an absolute path, otherwise ~/.local/share.
CORVANE_EXPORT QString applicationFolderFor(const QString& programFolder);
// Points the component at another application folder (tests, tools). Empty restores the default.
CORVANE_EXPORT void setApplicationFolder(const QString& folder);

// Resolves `relative` ("Traps/corvane.mgr", "images/Trap_05.jpg", with / or \ separators)
// against `folder`, matching each name without regard to letter case. When no entry matches,
// the path is returned as written (joined to `folder`), so callers can still test for it.
CORVANE_EXPORT QString resolvePath(const QString& folder, const QString& relative);
// resolvePath(applicationFolder(), relative)
CORVANE_EXPORT QString appPath(const QString& relative);

// The database file, traps/corvane.mgr under the application folder.
CORVANE_EXPORT QString databasePath();

// Settings from brackwen.ini in the application folder.
CORVANE_EXPORT QString settingsPath();
CORVANE_EXPORT QString databasePassword();
CORVANE_EXPORT QString makerWebAddress();

} // namespace corvane
