#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

// Recursive copy of a folder's contents, entries in name order. Returns the
// outcome of the last entry handled (false for an empty source folder, whose
// target is still created). With overWriteFiles false an existing target file
// is kept and counts as copied. Links are never followed: a link to a folder,
// and a link to a file outside the source folder, is skipped (it counts as
// not copied and is added to `skippedLinks` when given); a link to a file
// inside the source folder is copied as that file. A file copied onto itself
// is left alone; a target inside the source is not copied into itself.
bool CopyDir(const QString &sourceDir,
             const QString &targetDir,
             bool stopIfNotAllCopied,
             bool overWriteFiles,
             QStringList *skippedLinks = nullptr);

// True when `path` is a symbolic link (or junction) that does not lead to a
// file inside `folder`: a broken link, a link to a folder, a link elsewhere.
bool LinkLeadsOutside(const QString &path, const QString &folder);

// Copies one file over whatever is at the target (a link there is replaced,
// never written through) and checks that the copy is complete. False, with
// the reason when asked, when the copy failed; no partial copy is left.
bool CopyFileChecked(const QString &source, const QString &target, QString *reason = nullptr);

// Recursive removal. With removeRoot false the folder is emptied and kept;
// with deleteAllFilesAndFolders read-only entries are made writable first.
// A link is removed as a link, never followed. False for an empty name, a
// missing folder, a link given as the folder, and the root of a drive.
bool FullRemoveDir(const QString &dir,
                   bool deleteAllFilesAndFolders,
                   bool stopIfNotAllDeleted,
                   bool removeRoot);

// R + G * 256 + B * 65536.
quint32 RGBToColor(quint8 red, quint8 green, quint8 blue);

// "file:///C:/My%20Skins/Blue" -> "C:\My Skins\Blue\" (a location with a
// drive letter, in Windows form); "file:///home/x/My%20Skins" ->
// "/home/x/My Skins/" (any other location). Every %xx escape is decoded.
// Anything that does not begin with "file:///" comes back unchanged.
QString FileUrlToPath(const QString &location);

// Opens the file manager at the file's folder with the file selected where
// the desktop offers that (explorer.exe /select on Windows, the freedesktop
// FileManager1 ShowItems call elsewhere, falling back to opening the folder).
// False (nothing started) when the file is missing. Does not wait.
bool ShowInExplorer(const QString &fileName);

// Two bytes, high byte first; a byte past the end reads as 0.
quint16 ReadWordBE(QIODevice &stream);

// The size from a PNG header (the low 16 bits of width and height); a file
// that is not a PNG, is too short or cannot be read leaves both alone.
void GetPngSize(const QString &fileName, quint16 &width, quint16 &height);

// Whether anything is at the path, a broken link included.
bool EntryExists(const QString &path);

// Whether two files hold the same bytes; false when either cannot be read.
bool SameFileBytes(const QString &a, const QString &b);

// Size in bytes, -1 when there is no such file (a folder is no file).
qint64 FileSizeOf(const QString &fileName);

// True for a bare file or folder name that stays inside its folder: no path
// separator ('/' or '\\'), no ':' (drive or stream), no NUL, not "." or "..",
// not empty.
bool IsBareFileName(const QString &name);

// The folder with a trailing separator ("/" unless it already ends with '/'
// or '\\'). An empty name stays empty, so it never becomes the root.
QString IncludeTrailingPathDelimiter(const QString &folder);
