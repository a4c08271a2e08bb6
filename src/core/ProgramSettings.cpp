/*
 * Holds the program's global settings and moves them between the profile file, a TProgramSettings
 * value and those globals. ReadProgramSettings fills each field from its key, or else keeps the
 * struct's default. WriteProgramSettings writes the fields back into the same file without moving
 * its other lines. ApplySettingsToProgramState and SettingsFromProgramState copy the four fields
 * that live in globals. The file also picks the first-start language from the system UI languages,
 * and refuses a work folder that is the root or the home folder before clearing or removing it.
 */
#include "core/ProgramSettings.h"

#include "core/FileServices.h"
#include "core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString WorkDir;
QString GraphEditorPath;
QString CurrentLanguage = BuiltInLanguageName();
bool ShowPropsDialog = true;
bool OfferPreview = true;

namespace {

const QString SectionMain = QStringLiteral("Main");
const QString SectionModern = QStringLiteral("Modern");
const QString SectionTipper = QStringLiteral("Tipper");

// A Boolean key holds a decimal integer; any non-zero value is true.
bool ReadFlag(const TIniFile &ini, const QString &section, const QString &key, bool fallback)
{
    // A missing key, or a value that is not an integer such as "true", yields the fallback as 1 or
    // 0, so the flag keeps its default.
    return ini.ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

QString WithSlash(const QString &folder)
{
    QString result = QDir::fromNativeSeparators(folder);
    // The slash is added only when it is missing: "C:\App" becomes "C:/App/", while "/opt/app/"
    // stays as it is.
    if (!result.endsWith(u'/'))
        result += u'/';
    return result;
}

} // namespace

QString BuiltInLanguageName()
{
    return QStringLiteral(u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439"); // "Русский"
}

namespace {
QStringList g_systemUiLanguages;
} // namespace

QStringList SystemUiLanguages()
{
    // An empty override means the system's list, so SetSystemUiLanguages({}) brings the system's
    // list back.
    return g_systemUiLanguages.isEmpty() ? QLocale::system().uiLanguages() : g_systemUiLanguages;
}

void SetSystemUiLanguages(const QStringList &languages)
{
    g_systemUiLanguages = languages;
}

QString FirstStartLanguage()
{
    const QStringList languages = SystemUiLanguages();
    const QString first = languages.value(0);
    // "ru", "ru-RU" and "ru_RU" pick the built-in language. "rus", "en-US", or an empty list
    // (where value(0) is an empty string) give English.
    const bool russian = first == QLatin1String("ru") || first.startsWith(QLatin1String("ru-"))
        || first.startsWith(QLatin1String("ru_"));
    return russian ? BuiltInLanguageName() : QStringLiteral("English");
}

QString ProgramDir()
{
    return WithSlash(QCoreApplication::applicationDirPath());
}

QString DefaultGraphEditorPath()
{
#ifdef Q_OS_WIN
    wchar_t buffer[290] = {};
    // Only the count of characters that the call returns is taken, so the zeros left in the buffer
    // stay out of the path.
    const UINT length = GetSystemDirectoryW(buffer, 290);
    return QDir::fromNativeSeparators(QString::fromWCharArray(buffer, int(length)))
           + QStringLiteral("/mspaint.exe");
#else
    // No fixed program: the editor pages open pictures with the desktop's
    // default application for them.
    return QString();
#endif
}

QString GraphEditorPathFromSetting(const QString &value)
{
    // Exactly "MSPAINT", case included, stands for the platform default, which is empty off
    // Windows. Any other value is a path used as given.
    return value == QLatin1String("MSPAINT") ? DefaultGraphEditorPath() : value;
}

TProgramSettings ReadProgramSettings(const QString &fileName)
{
    const TIniFile ini(fileName);
    TProgramSettings s;
    // A missing file also leaves a LoadError, so the error is kept only for a file that exists. A
    // first start therefore reads every default without any error.
    if (EntryExists(fileName) && !ini.LoadError().isEmpty())
        s.ReadError = ini.LoadError();
    s.GraphicEditor = ini.ReadString(SectionMain, QStringLiteral("Graphic Editor"), s.GraphicEditor);
    s.AvatarSize = ini.ReadInteger(SectionTipper, QStringLiteral("AvatarSize"), s.AvatarSize);
    s.ShowIcons = ReadFlag(ini, SectionTipper, QStringLiteral("ShowIcons"), s.ShowIcons);
    s.SkinName = ini.ReadString(SectionMain, QStringLiteral("Skin name"), s.SkinName);
    s.ShowPD = ReadFlag(ini, SectionMain, QStringLiteral("Show P.D."), s.ShowPD);
    s.RenderIcons = ReadFlag(ini, SectionModern, QStringLiteral("Render Icons"), s.RenderIcons);
    s.ToolBarIconsPack = ini.ReadString(SectionModern,
                                        QStringLiteral("Tool Bar Icons Pack"),
                                        s.ToolBarIconsPack);
    s.HighRender = ReadFlag(ini, SectionMain, QStringLiteral("High Render"), s.HighRender);
    s.TipperHighRender = ReadFlag(ini, SectionMain, QStringLiteral("High Render"), s.TipperHighRender);
    s.QCPV = ReadFlag(ini, SectionMain, QStringLiteral("QCPV"), s.QCPV);
    // Until the user picks a language, the program speaks the system's.
    s.Language = ini.ReadString(SectionMain, QStringLiteral("Language"), FirstStartLanguage());
    s.BuiltinImage
        = ini.ReadString(SectionModern, QStringLiteral("Built-in Image"), s.BuiltinImage);
    return s;
}

bool WriteProgramSettings(const QString &fileName, const TProgramSettings &s, QString *error)
{
    // The other lines of an existing file stay where they are.
    TIniFile ini(fileName);
    ini.WriteString(SectionMain, QStringLiteral("Graphic Editor"), s.GraphicEditor);
    ini.WriteString(SectionMain, QStringLiteral("Skin name"), s.SkinName);
    ini.WriteString(SectionMain, QStringLiteral("Language"), s.Language);
    ini.WriteBool(SectionMain, QStringLiteral("High Render"), s.HighRender);
    ini.WriteBool(SectionMain, QStringLiteral("Show P.D."), s.ShowPD);
    ini.WriteBool(SectionModern, QStringLiteral("Render Icons"), s.RenderIcons);
    ini.WriteString(SectionModern, QStringLiteral("Tool Bar Icons Pack"), s.ToolBarIconsPack);
    ini.WriteBool(SectionMain, QStringLiteral("QCPV"), s.QCPV);
    ini.WriteInteger(SectionTipper, QStringLiteral("AvatarSize"), s.AvatarSize);
    ini.WriteBool(SectionTipper, QStringLiteral("ShowIcons"), s.ShowIcons);
    // Built-in image: a key of its own, left out while it was never set.
    const QString builtinImage = QStringLiteral("Built-in Image");
    // Once the key exists it is always rewritten, so clearing the image writes an empty value
    // rather than leaving the old one.
    if (!s.BuiltinImage.isEmpty() || ini.ValueExists(SectionModern, builtinImage))
        ini.WriteString(SectionModern, builtinImage, s.BuiltinImage);
    return ini.Save(error);
}

void ApplySettingsToProgramState(const TProgramSettings &settings)
{
    GraphEditorPath = GraphEditorPathFromSetting(settings.GraphicEditor);
    ShowPropsDialog = settings.ShowPD;
    OfferPreview = settings.QCPV;
    CurrentLanguage = settings.Language;
}

TProgramSettings SettingsFromProgramState()
{
    TProgramSettings settings;
    // The resolved path is stored here, not "MSPAINT". Fields that have no global keep the
    // TProgramSettings defaults.
    settings.GraphicEditor = GraphEditorPath;
    settings.Language = CurrentLanguage;
    settings.ShowPD = ShowPropsDialog;
    settings.QCPV = OfferPreview;
    return settings;
}

bool IsFolderWritable(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    // Permission bits do not tell the whole story (access lists, read-only
    // mounts), so a file is really created and removed again.
    QFile probe(dir.filePath(QStringLiteral(".tavrelle-write-test-")
                             + QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // NewOnly fails when the name already exists, so no existing file is ever opened and then
    // removed. The random UUID in the name makes such a clash unlikely.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

bool IsSafeWorkDir(const QString &workDir)
{
    if (workDir.trimmed().isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QDir(workDir).absolutePath());
    // A relative name is first resolved against the current directory. Blank names, a root, and
    // the home folder itself are refused, because PrepareWorkDir and RemoveWorkDir pass the folder
    // to FullRemoveDir.
    return !QDir(clean).isRoot() && clean != QDir::cleanPath(QDir::homePath());
}

bool PrepareWorkDir(const QString &workDir)
{
    if (!IsSafeWorkDir(workDir))
        return false;
    // An existing folder goes through FullRemoveDir before mkpath, and the result is whether a
    // directory stands there afterwards.
    if (QFileInfo::exists(workDir))
        FullRemoveDir(workDir, true, false, true);
    QDir().mkpath(workDir);
    return QFileInfo(workDir).isDir();
}

bool RemoveWorkDir(const QString &workDir)
{
    if (!IsSafeWorkDir(workDir))
        return false;
    // A folder that is already gone counts as removed.
    if (!QFileInfo::exists(workDir))
        return true;
    FullRemoveDir(workDir, true, false, true);
    return !QFileInfo::exists(workDir);
}

TSkinFileKind SkinKindOfArgument(const QString &argument)
{
    // Both separators count, so that Windows paths work everywhere.
    const qsizetype separator = std::max(argument.lastIndexOf(u'/'), argument.lastIndexOf(u'\\'));
    // For "C:\skins\Blue.msf" the separator is the last backslash, the name is "Blue.msf", and the
    // kind is Modern. With no separator at all, both searches give -1 and mid(0) takes the whole
    // argument.
    const QString name = argument.mid(separator + 1);
    const int dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return TSkinFileKind::None;
    // Only the last dot of the name part counts, without regard to case: "blue.MsF" is Modern,
    // while "blue.tsf.bak" is None.
    const QString extension = name.mid(dot).toUpper();
    if (extension == QLatin1String(".MSF"))
        return TSkinFileKind::Modern;
    if (extension == QLatin1String(".TSF"))
        return TSkinFileKind::Tipper;
    return TSkinFileKind::None;
}
