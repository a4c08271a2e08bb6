#pragma once

#include <QString>

// Where the program finds its own read-only data, keeps its settings and puts
// its work folders.
//
// Two layouts exist. A portable copy (the build folder, or the program carried
// on a stick) keeps everything beside the program: "Resource/", "Lang/",
// "Settings.ops" and "WorkDir/". An installed copy finds its data in
// "../share/tavrelle" beside the program folder, which it never writes: the
// settings go to the user's configuration folder and the work folders to the
// user's data folder.

// The read-only data folder (holds "Resource/" and "Lang/") of a program in
// `programDir`, with a trailing "/": the program's own folder when the data
// lies beside it, else the installed "../share/tavrelle" when that exists,
// else the program's own folder.
QString DataDirOf(const QString &programDir);
// True when the program in `programDir` is an installed copy: no data beside
// it, and the installed data folder exists.
bool IsInstalledLayout(const QString &programDir);

// Where the settings file and the work folders live.
struct TSettingsLocations
{
    QString SettingsFile; // full path of "Settings.ops"
    QString WorkDir; // the folder the work folders live under; trailing "/"
    bool Portable = true; // both beside the program
};

// Portable when a writable "Settings.ops" sits beside the program, or when
// none does, the program folder can be written and is not an installed layout
// (the build folder, a copy on a stick). Otherwise "Settings.ops" goes to the
// application's configuration folder (made when missing) and "WorkDir/" to its
// local data folder.
TSettingsLocations DecideSettingsLocations(const QString &programDir);

// When the program does not run portable, an older "Settings.ops" beside it
// is copied into the configuration folder, once: only while no settings file
// is there yet. True when it was copied.
bool TakeOverOldSettings(const QString &programDir, const TSettingsLocations &locations);

// The running program -------------------------------------------------------

// DataDirOf the running program's folder.
QString DataDir();
// The settings file of the running program, after TakeOverOldSettings.
QString SettingsFilePath();
// The folder the running editor's work folders live under, trailing "/".
QString WorkFoldersRoot();
