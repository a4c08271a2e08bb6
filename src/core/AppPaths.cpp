#include "core/AppPaths.h"

#include "core/ProgramSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// The data folder of an installed copy, relative to the program's folder
// ("../share/tavrelle" unless the build chose other install folders).
#ifndef TAVRELLE_DATA_FROM_PROGRAM
#define TAVRELLE_DATA_FROM_PROGRAM "../share/tavrelle"
#endif

namespace {

const QString SettingsFileName = QStringLiteral("Settings.ops");
const QString WorkDirName = QStringLiteral("WorkDir/");

QString WithSlash(const QString &folder)
{
    QString result = QDir::fromNativeSeparators(folder);
    if (!result.endsWith(u'/'))
        result += u'/';
    return result;
}

bool HasDataBesideIt(const QString &dir)
{
    return QFileInfo(dir + QStringLiteral("Resource")).isDir()
        || QFileInfo(dir + QStringLiteral("Lang")).isDir();
}

QString InstalledDataDir(const QString &dir)
{
    return WithSlash(QDir::cleanPath(dir + QStringLiteral(TAVRELLE_DATA_FROM_PROGRAM)));
}

// A settings file the program may keep writing where it is. The superuser
// can write any file, so the owner's write permission counts as well: a
// "Settings.ops" marked read-only is not meant to be written.
bool IsWritableSettingsFile(const QString &dir)
{
    const QFileInfo file(dir + SettingsFileName);
    return file.isFile() && file.isWritable() && file.permissions().testFlag(QFile::WriteOwner)
        && IsFolderWritable(dir);
}

// The decision alone: nothing is made on disk, so that the command-line tool,
// which only needs the work folders' root, leaves the user's folders alone.
TSettingsLocations Locations(const QString &programDir)
{
    const QString dir = WithSlash(programDir);
    TSettingsLocations locations;
    const bool fresh = !QFileInfo::exists(dir + SettingsFileName);
    if (IsWritableSettingsFile(dir)
        || (fresh && !IsInstalledLayout(dir) && IsFolderWritable(dir))) {
        locations.SettingsFile = dir + SettingsFileName;
        locations.WorkDir = dir + WorkDirName;
        locations.Portable = true;
        return locations;
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    locations.SettingsFile = WithSlash(config) + SettingsFileName;
    locations.WorkDir = WithSlash(data) + WorkDirName;
    locations.Portable = false;
    return locations;
}

void MakeSettingsFolder(const TSettingsLocations &locations)
{
    if (!locations.Portable)
        QDir().mkpath(QFileInfo(locations.SettingsFile).absolutePath());
}

QString RunningProgramDir()
{
    return WithSlash(QCoreApplication::applicationDirPath());
}

const TSettingsLocations &RunningProgramLocations()
{
    static const TSettingsLocations locations = Locations(RunningProgramDir());
    return locations;
}

} // namespace

QString DataDirOf(const QString &programDir)
{
    const QString dir = WithSlash(programDir);
    return IsInstalledLayout(dir) ? InstalledDataDir(dir) : dir;
}

bool IsInstalledLayout(const QString &programDir)
{
    const QString dir = WithSlash(programDir);
    return !HasDataBesideIt(dir) && QFileInfo(InstalledDataDir(dir)).isDir();
}

TSettingsLocations DecideSettingsLocations(const QString &programDir)
{
    const TSettingsLocations locations = Locations(programDir);
    MakeSettingsFolder(locations);
    return locations;
}

bool TakeOverOldSettings(const QString &programDir, const TSettingsLocations &locations)
{
    const QString old = WithSlash(programDir) + SettingsFileName;
    if (locations.Portable || !QFileInfo(old).isFile() || QFileInfo::exists(locations.SettingsFile))
        return false;
    if (!QFile::copy(old, locations.SettingsFile))
        return false;
    // The copy keeps the old file's read-only mark; the new one is the user's.
    QFile::setPermissions(locations.SettingsFile,
                          QFile::permissions(locations.SettingsFile) | QFile::WriteOwner);
    return true;
}

QString DataDir()
{
    return DataDirOf(RunningProgramDir());
}

QString SettingsFilePath()
{
    // Once a run: the configuration folder, and the older settings moved in.
    static const bool takenOver = [] {
        MakeSettingsFolder(RunningProgramLocations());
        return TakeOverOldSettings(RunningProgramDir(), RunningProgramLocations());
    }();
    Q_UNUSED(takenOver);
    return RunningProgramLocations().SettingsFile;
}

QString WorkFoldersRoot()
{
    return RunningProgramLocations().WorkDir;
}
