#pragma once

#include <QIODevice>
#include <QString>

// Recursive copy of a folder's contents. Returns the outcome of the last
// entry handled (false for an empty source folder). With overWriteFiles false
// an existing target file is kept and counts as copied.
bool CopyDir(const QString &sourceDir, const QString &targetDir, bool stopIfNotAllCopied,
             bool overWriteFiles);

// Recursive removal. With removeRoot false the folder is emptied and kept;
// with deleteAllFilesAndFolders read-only entries are made writable first.
bool FullRemoveDir(const QString &dir, bool deleteAllFilesAndFolders, bool stopIfNotAllDeleted,
                   bool removeRoot);

// R + G * 256 + B * 65536.
quint32 RGBToColor(quint8 red, quint8 green, quint8 blue);

// "file:///C:/My%20Skins/Blue" -> "C:\My Skins\Blue\"; anything else unchanged.
QString FileUrlToPath(const QString &location);

// Opens the file manager at the file's folder with the file selected where
// the desktop offers that. False (nothing started) when the file is missing.
bool ShowInExplorer(const QString &fileName);

// Two bytes, high byte first.
quint16 ReadWordBE(QIODevice &stream);

// The size from a PNG header; a file that is not a PNG leaves both alone.
void GetPngSize(const QString &fileName, quint16 &width, quint16 &height);

// Size in bytes, -1 when there is no such file.
qint64 FileSizeOf(const QString &fileName);

// True for a bare file or folder name that stays inside its folder: no path
// separator, no drive, not "." or "..", not empty.
bool IsBareFileName(const QString &name);

// The folder with a trailing separator.
QString IncludeTrailingPathDelimiter(const QString &folder);
