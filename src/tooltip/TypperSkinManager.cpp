/*
 * Keeps a tooltip skin's values: the about texts, two picture slots, four fonts, a divider colour,
 * nine layout numbers and the colouring flag. It draws them in the preview and reads and writes
 * them as an INI skin file. Loading reads the file into a TSkinValues that starts from the current
 * values, copies the named images into the work folder, takes the values over and redraws once.
 * Saving either patches the loaded file's lines where a key changed since the load, or writes
 * every key into a new or existing file. SaveSkinFiles then stores that file together with the
 * picture images.
 */
#include "tooltip/TypperSkinManager.h"

#include "core/AppPaths.h"
#include "core/Errors.h"
#include "core/FileServices.h"
#include "core/IniFile.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/MessageBoxes.h"
#include "core/SaveJournal.h"
#include "core/SkinSaveTransaction.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"
#include "tooltip/TipperColor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// FindResources looks up each name under the data folder's "Resource/". Both constructors hand the
// first entry's path to the base class, and that path is empty when the file is absent.
const char *const ResourceNames[] = {
    "Qel_Tipper_BG.jpg",   "Qel_Tipper_Avatar.png", "Qel_Tipper_Ico1.png", "Qel_Tipper_Ico2.png",
    "Qel_Tipper_Ico3.png", "Qel_Tipper_Ico4.png",   "Qel_Tipper_Ico5.png",
};

// Entry i names FFonts[i] and becomes the prefix of its [Fonts] keys, for example "Label-size".
const char *const FontSlotNames[] = { "Title", "Label", "Value", "TrayTitle" };

// The section of each picture slot, in slot order.
const char *const PictureSlotNames[] = { "Sidebar", "Background" };

// The order matches the Appearance array of TSkinValues, the fields TakeSkinValues fills by index
// and the values WrittenKeys writes. Index 7 is the sidebar width and index 8 the opacity.
const char *const AppearanceKeys[] = {
    "General-padding",      "Title-indent",         "Text-indent",   "Value-indent", "Text-padding",
    "Outer-avatar-padding", "Inner-avatar-padding", "Sidebar-width", "Opacity",
};

// Read defaults of [Fonts], which differ from a new manager's face "Arial".
const char *const DefaultFontFace = "Segoe UI";
const char *const DefaultColorText = "0 0 0";
const int DefaultFontSize = 12;
const int DefaultSidebarWidth = 40;
const int DefaultOpacity = 100;

QString Str(const char *text)
{
    return QString::fromLatin1(text);
}

// Bold with underline gives "FONT_BOLD FONT_UNDERLINE". No style gives an empty text, which
// WrittenKeys writes as "0".
QString EffectText(const TTipperFont &font)
{
    QStringList words;
    if (font.BOLD)
        words << QStringLiteral("FONT_BOLD");
    if (font.ITALIC)
        words << QStringLiteral("FONT_ITALIC");
    if (font.UNDERLINE)
        words << QStringLiteral("FONT_UNDERLINE");
    return words.join(QLatin1Char(' '));
}

// Empty when the text is a colour text, else what is wrong with it.
QString ColorProblem(const QString &key, const QString &text)
{
    try {
        ColorTextToColor(text);
        return QString();
    } catch (const EConvertError &) {
        return QStringLiteral("\"%1\": '%2' is not a valid colour (three numbers)").arg(key, text);
    }
}

// Whether two names lead to one existing file: a skin opened from the work
// folder itself must not have its images copied onto themselves.
bool SameFile(const QString &a, const QString &b)
{
    // A name that leads to no file has an empty canonical path, so a missing source never counts
    // as the same file.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

TTypperSkinManager::TTypperSkinManager(QWidget *parentObject, const QString &workDir)
    : TQelAnyKernelPlatform(parentObject, FindResources()[0].FilePath)
{
    InitDefaults(workDir);
    CreatePreview();
}

TTypperSkinManager::TTypperSkinManager(int width, int height, const QString &workDir)
    : TQelAnyKernelPlatform(width, height, FindResources()[0].FilePath)
{
    InitDefaults(workDir);
    CreatePreview();
}

// The preview items belong to the scene, which the base class frees.
TTypperSkinManager::~TTypperSkinManager()
{
    // Clears the alias that LoadSkin set for the same FQELWorkDir.
    SetMessagePathAlias(FQELWorkDir, QString());
}

QString TTypperSkinManager::ResourceName(int index)
{
    // There is no range check, so index must lie within ResourceNames.
    return Str(ResourceNames[index]);
}

TTypperSkinManager::TResources TTypperSkinManager::FindResources()
{
    const QString folder = DataDir() + QStringLiteral("Resource/");
    TResources resources;
    for (int i = 0; i < ResourceCount; ++i) {
        const QString path = folder + ResourceName(i);
        // A missing file leaves Avalible false and the path empty.
        resources[i].Avalible = QFileInfo::exists(path);
        resources[i].FilePath = resources[i].Avalible ? path : QString();
    }
    return resources;
}

void TTypperSkinManager::InitDefaults(const QString &workDir)
{
    FRes = FindResources();
    FHighRender = false;
    FSl = MRender()->Width() - 64;
    FShowIcons = true;
    FQELWorkDir = workDir;
    FDividerColor = Str(DefaultColorText);
    // Each picture slot starts empty apart from its section name. Each font starts as size 12
    // black Arial under its slot name.
    for (int i = 0; i < 2; ++i) {
        FImages[i] = TTipperStruct();
        FImages[i].Name = Str(PictureSlotNames[i]);
    }
    for (int i = 0; i < 4; ++i) {
        FFonts[i] = TTipperFont();
        FFonts[i].Name = Str(FontSlotNames[i]);
        FFonts[i].Face = QStringLiteral("Arial");
        FFonts[i].Color = Str(DefaultColorText);
        FFonts[i].Size = DefaultFontSize;
    }
    FOpacity = DefaultOpacity;
}

// ---- Properties ----------------------------------------------------------

void TTypperSkinManager::SetGeneralPadding(int value)
{
    // Each layout setter stores the number and lays the preview text out again at once.
    FGeneralPadding = value;
    TipperRendeText();
}

void TTypperSkinManager::SetTitleIndent(int value)
{
    FTitleIndent = value;
    TipperRendeText();
}

void TTypperSkinManager::SetTextIndent(int value)
{
    FTextIndent = value;
    TipperRendeText();
}

void TTypperSkinManager::SetValueIndent(int value)
{
    FValueIndent = value;
    TipperRendeText();
}

void TTypperSkinManager::SetTextPadding(int value)
{
    FTextPadding = value;
    TipperRendeText();
}

void TTypperSkinManager::SetOuterAvatarPadding(int value)
{
    FOuterAvatarPadding = value;
    TipperRendeText();
}

void TTypperSkinManager::SetInnerAvatarPadding(int value)
{
    FInnerAvatarPadding = value;
    TipperRendeText();
}

void TTypperSkinManager::SetTitleFont(const TTipperFont &value)
{
    SetFontSlot(TitleSlot, value);
}

void TTypperSkinManager::SetLabelFont(const TTipperFont &value)
{
    SetFontSlot(LabelSlot, value);
}

void TTypperSkinManager::SetValueFont(const TTipperFont &value)
{
    SetFontSlot(ValueSlot, value);
}

void TTypperSkinManager::SetTrayTitleFont(const TTipperFont &value)
{
    SetFontSlot(TrayTitleSlot, value);
}

void TTypperSkinManager::SetFontSlot(int slot, const TTipperFont &value)
{
    // The record is stored and drawn before its colour is checked. An EConvertError over a bad
    // colour text therefore leaves the new font in place, which is why the page's font commands
    // catch it.
    FFonts[slot] = value;
    TipperRendeText();
    // The preview is complete; now tell the caller about a bad colour.
    ColorTextToColor(value.Color);
}

void TTypperSkinManager::SetSidebarStruct(const TTipperStruct &value)
{
    SetPictureSlot(SidebarSlot, value);
}

void TTypperSkinManager::SetBackgroundStruct(const TTipperStruct &value)
{
    SetPictureSlot(BackgroundSlot, value);
}

void TTypperSkinManager::SetPictureSlot(int slot, const TTipperStruct &value)
{
    FImages[slot] = value;
    // The slot's own section name always replaces the caller's, so a record taken from the other
    // slot cannot change where it is written.
    FImages[slot].Name = Str(PictureSlotNames[slot]);
    RedrawSlot(FImages[slot]);
}

void TTypperSkinManager::SetHighRender(bool value)
{
    FHighRender = value;
    // Both slots are drawn again with the new setting.
    RedrawSlot(FImages[SidebarSlot]);
    RedrawSlot(FImages[BackgroundSlot]);
}

// ---- Files ---------------------------------------------------------------

QString TTypperSkinManager::SkinRelativePath(const QString &name)
{
    // Skins are made on Windows: "\\" separates folders as well as "/".
    QString path = name;
    // "img\\bg.jpg" becomes "img/bg.jpg". "..\\bg.jpg" becomes "../bg.jpg" and is turned down by
    // its ".." part, while "/bg.jpg" and "" are turned down at once.
    path.replace(u'\\', u'/');
    if (path.isEmpty() || path.startsWith(u'/'))
        return QString();
    const QStringList parts = path.split(u'/');
    for (const QString &part : parts)
        if (!IsBareFileName(part))
            return QString(); // "..", ".", an empty part, a drive or a stream
    return path;
}

QString TTypperSkinManager::WorkPath(const QString &name) const
{
    const QString relative = SkinRelativePath(name);
    // The result is empty for any name SkinRelativePath turns down.
    return relative.isEmpty() ? QString() : FQELWorkDir + relative;
}

void TTypperSkinManager::CopyIntoWorkDir(const QString &skinDir, const QString &name) const
{
    // Only names inside the skin's folder: a skin file must not pull files
    // from elsewhere. A subfolder comes along with the file.
    const QString relative = SkinRelativePath(name);
    if (relative.isEmpty())
        return;
    const QString source = skinDir + relative;
    const QString target = FQELWorkDir + relative;
    if (LinkLeadsOutside(source, skinDir)) {
        WarnSkippedLinks({ source });
        return;
    }
    // Nothing is copied for a name with no file in the skin folder, nor for a skin opened from the
    // work folder itself.
    if (!QFileInfo(source).isFile() || SameFile(source, target))
        return;
    // Subfolders are made first: "img/bg.jpg" needs the work folder's "img".
    QDir().mkpath(QFileInfo(target).absolutePath());
    CopyFileChecked(source, target); // a failed copy is ignored
}

bool TTypperSkinManager::LoadSkin(const QString &fileName)
{
    // What a save that was cut off left is finished first, so that the skin
    // is read whole.
    QString recovery;
    if (!RecoverSkinBeforeLoad(fileName, &recovery))
        QelDlg(MsgError, recovery, mtWarning);
    TIniFile ini;
    m_loadError.clear();
    // m_loadError is cleared first so that it only describes this load. A file with fewer than two
    // sections returns false and leaves it empty.
    if (!ini.Load(fileName)) {
        m_loadError = ini.LoadError();
        return false;
    }
    if (ini.Sections().size() < 2)
        return false;
    // Because reading starts from the current values, a section the file lacks keeps what the skin
    // has now. A key missing from a present section gets its read default, which is an empty text
    // in [About].
    const TSkinValues values = ReadSkinValues(ini, SkinValues());
    const QString skinDir = IncludeTrailingPathDelimiter(QFileInfo(fileName).absolutePath());
    // Messages about the working copies name the skin's own files.
    SetMessagePathAlias(FQELWorkDir, skinDir);
    // Only the names in the file just read are copied, and this happens before TakeSkinValues, so
    // the images are in the work folder before the slots are drawn.
    for (const QString &name : { values.Preview,
                                 values.Images[SidebarSlot].FileName,
                                 values.Images[BackgroundSlot].FileName })
        CopyIntoWorkDir(skinDir, name);
    TakeSkinValues(values);
    // The file's lines and what they say now, for a save that keeps them.
    m_loadedFile = std::make_unique<TIniFile>(ini);
    m_loadedKeys.clear();
    for (const TTipperKey &key : WrittenKeys())
        m_loadedKeys.insert((key.Section + u'|' + key.Key).toLower(), key);

    RedrawSlot(FImages[SidebarSlot]);
    RedrawSlot(FImages[BackgroundSlot]);
    TipperRendeText();
    // The skin is fully taken over and drawn before this throw, so a caller that catches
    // EConvertError keeps the loaded skin. The message names only the first bad colour.
    if (!values.ColorProblem.isEmpty())
        throw EConvertError(values.ColorProblem);
    return true;
}

TTypperSkinManager::TSkinValues TTypperSkinManager::SkinValues() const
{
    TSkinValues values;
    values.Author = FAuthor;
    values.Preview = FPreview;
    values.Contact = FContact;
    values.URL = FURL;
    values.Images = FImages;
    values.Fonts = FFonts;
    values.DividerColor = FDividerColor;
    // The values follow AppearanceKeys order.
    values.Appearance
        = { FGeneralPadding,     FTitleIndent,        FTextIndent,   FValueIndent, FTextPadding,
            FOuterAvatarPadding, FInnerAvatarPadding, FSidebarWidth, FOpacity };
    values.Coloring = FColoring;
    return values;
}

namespace {

void ReadAbout(const TIniFile &ini, TTypperSkinManager::TSkinValues &values)
{
    const QString about = QStringLiteral("About");
    if (!ini.SectionExists(about))
        return;
    values.Author = ini.ReadString(about, QStringLiteral("Author"), QString());
    values.Preview = ini.ReadString(about, QStringLiteral("Preview"), QString());
    values.Contact = ini.ReadString(about, QStringLiteral("Contact"), QString());
    values.URL = ini.ReadString(about, QStringLiteral("URL"), QString());
}

void ReadPictureSlots(const TIniFile &ini, TTypperSkinManager::TSkinValues &values)
{
    for (int slot : { TTypperSkinManager::BackgroundSlot, TTypperSkinManager::SidebarSlot }) {
        const QString section = Str(PictureSlotNames[slot]);
        if (!ini.SectionExists(section))
            continue;
        TTipperStruct &image = values.Images[slot];
        image.FileName = ini.ReadString(section, QStringLiteral("Image"), QString());
        // A missing stretch key reads as "TM_NONE", and missing margins read as 0.
        image.StrethMethod
            = ini.ReadString(section, QStringLiteral("TM"), QStringLiteral("TM_NONE"));
        image.L = ini.ReadInteger(section, QStringLiteral("Left"), 0);
        image.T = ini.ReadInteger(section, QStringLiteral("Top"), 0);
        image.R = ini.ReadInteger(section, QStringLiteral("Right"), 0);
        image.B = ini.ReadInteger(section, QStringLiteral("Bottom"), 0);
    }
}

void ReadFonts(const TIniFile &ini, TTypperSkinManager::TSkinValues &values)
{
    const QString fonts = QStringLiteral("Fonts");
    if (!ini.SectionExists(fonts))
        return;
    QString &problem = values.ColorProblem;
    for (TTipperFont &font : values.Fonts) {
        const QString prefix = font.Name;
        font.Face = ini.ReadString(fonts, prefix + QStringLiteral("-face"), Str(DefaultFontFace));
        font.Color
            = ini.ReadString(fonts, prefix + QStringLiteral("-color"), Str(DefaultColorText));
        // Only the low byte is kept, so a size of 300 becomes 44.
        font.Size = static_cast<quint8>(
            ini.ReadInteger(fonts, prefix + QStringLiteral("-size"), DefaultFontSize) & 0xFF);
        const QString effect = ini.ReadString(fonts, prefix + QStringLiteral("-effect"), QString());
        // A word that is missing leaves its flag as it was.
        if (effect.contains(QStringLiteral("FONT_BOLD")))
            font.BOLD = true;
        if (effect.contains(QStringLiteral("FONT_ITALIC")))
            font.ITALIC = true;
        if (effect.contains(QStringLiteral("FONT_UNDERLINE")))
            font.UNDERLINE = true;
        // Only the first bad colour is kept, and the fonts are checked before the divider.
        if (problem.isEmpty())
            problem = ColorProblem(prefix + QStringLiteral("-color"), font.Color);
    }
    values.DividerColor
        = ini.ReadString(fonts, QStringLiteral("Divider-color"), Str(DefaultColorText));
    if (problem.isEmpty())
        problem = ColorProblem(QStringLiteral("Divider-color"), values.DividerColor);
}

void ReadAppearance(const TIniFile &ini, TTypperSkinManager::TSkinValues &values)
{
    const QString appearance = QStringLiteral("Appearance");
    if (!ini.SectionExists(appearance))
        return;
    for (int i = 0; i < int(values.Appearance.size()); ++i) {
        // Missing keys read as 0, except Sidebar-width (index 7), which reads as 40, and Opacity
        // (index 8), which reads as 100.
        const int fallback = i == 7 ? DefaultSidebarWidth : (i == 8 ? DefaultOpacity : 0);
        values.Appearance[i] = ini.ReadInteger(appearance, Str(AppearanceKeys[i]), fallback);
    }
    // Keeping the low 8 bits turns 356 into 100 and 300 into 44.
    values.Appearance[8] &= 0xFF; // the opacity is a byte
}

} // namespace

TTypperSkinManager::TSkinValues TTypperSkinManager::ReadSkinValues(const TIniFile &ini,
                                                                   TSkinValues values)
{
    // The values passed in may still carry a problem from an earlier read.
    values.ColorProblem.clear();
    ReadAbout(ini, values);
    ReadPictureSlots(ini, values);
    ReadFonts(ini, values);
    ReadAppearance(ini, values);
    // The plug-in reads "Enable-coloring"; "Coloring", which the editor
    // writes too, is deliberately not taken over.
    const QString other = QStringLiteral("Other");
    // Without the key, the current colouring stays.
    if (ini.ValueExists(other, QStringLiteral("Enable-coloring")))
        values.Coloring = ini.ReadBool(other, QStringLiteral("Enable-coloring"), values.Coloring);
    return values;
}

// Takes the values over with as little drawing as it can; the caller
// redraws the preview once after.
void TTypperSkinManager::TakeSkinValues(const TSkinValues &values)
{
    FAuthor = values.Author;
    FPreview = values.Preview;
    FContact = values.Contact;
    FURL = values.URL;
    FImages = values.Images;
    FFonts = values.Fonts;
    FGeneralPadding = values.Appearance[0];
    FTitleIndent = values.Appearance[1];
    FTextIndent = values.Appearance[2];
    FValueIndent = values.Appearance[3];
    FTextPadding = values.Appearance[4];
    FOuterAvatarPadding = values.Appearance[5];
    FInnerAvatarPadding = values.Appearance[6];
    SetSidebarWidth(values.Appearance[7]);
    SetOpacity(static_cast<quint8>(values.Appearance[8]));
    FColoring = values.Coloring;
    FDividerColor = values.DividerColor;
    ApplyDividerColor(); // a bad colour text leaves the lines as they were
}

bool TTypperSkinManager::NamesFile(const QString &fileName) const
{
    // The comparison is exact and case-sensitive against the names as stored.
    return fileName == FPreview || fileName == FImages[SidebarSlot].FileName
        || fileName == FImages[BackgroundSlot].FileName;
}

namespace {

// "1  2 3" or "1 2\t3" -> "1 2 3": the plug-in needs single spaces between
// three numbers. Any other text is left as it is.
QString ColorTextForWriting(const QString &text)
{
    // simplified() trims the text and turns each run of whitespace into one space, so "1\t 2  3 "
    // splits into three parts. "1 2" or "a b c" comes back unchanged.
    const QStringList numbers = text.simplified().split(u' ');
    if (numbers.size() != 3)
        return text;
    for (const QString &number : numbers) {
        bool ok = false;
        number.toInt(&ok);
        if (!ok)
            return text;
    }
    // The numbers are not reduced, so "300 0 0" is written as it stands.
    return numbers.join(u' ');
}

bool IsEffectKey(const QString &key)
{
    return key.endsWith(QLatin1String("-effect"), Qt::CaseInsensitive);
}

} // namespace

QList<TTypperSkinManager::TTipperKey> TTypperSkinManager::WrittenKeys() const
{
    QList<TTipperKey> keys;
    const QString about = QStringLiteral("About");
    // About keys count as written only when they hold text. An empty one is deleted from a new
    // file, and in a loaded file it becomes an empty value once it has changed.
    for (const auto &[key, value] : { std::pair { "Author", FAuthor },
                                      std::pair { "Preview", FPreview },
                                      std::pair { "Contact", FContact },
                                      std::pair { "URL", FURL } })
        keys << TTipperKey { about, Str(key), value, !value.isEmpty() };

    // The background comes before the sidebar, as when reading.
    for (int slot : { BackgroundSlot, SidebarSlot }) {
        const QString section = Str(PictureSlotNames[slot]);
        const TTipperStruct &image = FImages[slot];
        keys << TTipperKey { section, QStringLiteral("Image"), image.FileName }
             << TTipperKey { section, QStringLiteral("TM"), image.StrethMethod }
             << TTipperKey { section, QStringLiteral("Left"), QString::number(image.L) }
             << TTipperKey { section, QStringLiteral("Top"), QString::number(image.T) }
             << TTipperKey { section, QStringLiteral("Right"), QString::number(image.R) }
             << TTipperKey { section, QStringLiteral("Bottom"), QString::number(image.B) };
    }

    const QString fonts = QStringLiteral("Fonts");
    for (const TTipperFont &font : FFonts) {
        const QString effect = EffectText(font);
        keys << TTipperKey { fonts, font.Name + QStringLiteral("-face"), font.Face }
             << TTipperKey { fonts,
                             font.Name + QStringLiteral("-color"),
                             ColorTextForWriting(font.Color) }
             << TTipperKey { fonts,
                             font.Name + QStringLiteral("-size"),
                             QString::number(font.Size) }
             // A font without a style says so with "0": without the key the
             // plug-in keeps the style of the skin shown before.
             << TTipperKey { fonts,
                             font.Name + QStringLiteral("-effect"),
                             effect.isEmpty() ? QStringLiteral("0") : effect };
    }
    keys << TTipperKey { fonts,
                         QStringLiteral("Divider-color"),
                         ColorTextForWriting(FDividerColor) };

    const QString appearance = QStringLiteral("Appearance");
    // The plug-in takes the opacity in percent: at most 100.
    const int values[] = { FGeneralPadding,     FTitleIndent,      FTextIndent,
                           FValueIndent,        FTextPadding,      FOuterAvatarPadding,
                           FInnerAvatarPadding, GetSidebarWidth(), std::min<int>(FOpacity, 100) };
    // All nine AppearanceKeys are written, and an opacity above 100 is written as 100: 255 becomes
    // "100".
    for (int i = 0; i < 9; ++i)
        keys << TTipperKey { appearance, Str(AppearanceKeys[i]), QString::number(values[i]) };

    // The value is written as "True" or "False", and WriteLoadedSkinKeys compares the loaded text
    // with "True" to learn the colouring at load time.
    keys << TTipperKey { QStringLiteral("Other"),
                         QStringLiteral("Coloring"),
                         FColoring ? QStringLiteral("True") : QStringLiteral("False") };
    return keys;
}

void TTypperSkinManager::WriteNewSkinKeys(TIniFile &ini) const
{
    // A value that is left out must not survive from an older file: the
    // reader would take the old value back.
    for (const TTipperKey &key : WrittenKeys()) {
        if (key.Written)
            ini.WriteString(key.Section, key.Key, key.Value);
        else if (ini.ValueExists(key.Section, key.Key))
            ini.DeleteKey(key.Section, key.Key);
    }
    // The key the plug-in reads, beside the editor's own "Coloring".
    ini.WriteString(QStringLiteral("Other"),
                    QStringLiteral("Enable-coloring"),
                    FColoring ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void TTypperSkinManager::WriteLoadedSkinKeys(TIniFile &ini) const
{
    const QString other = QStringLiteral("Other");
    for (const TTipperKey &key : WrittenKeys()) {
        // A key missing from the map yields a default-constructed record, and that record differs
        // from the current key as soon as the current key has a value.
        const TTipperKey before = m_loadedKeys.value((key.Section + u'|' + key.Key).toLower());
        const bool changed = before.Value != key.Value || before.Written != key.Written;
        const bool exists = ini.ValueExists(key.Section, key.Key);
        if (key.Section == other && key.Key == QLatin1String("Coloring")) {
            // The plug-in never reads it: the file's own line stays as it is
            // until the user changes the colouring; the plug-in's
            // "Enable-coloring" follows below.
            if (exists && changed)
                ini.ReplaceValue(other, key.Key, key.Value);
            continue;
        }
        // An unchanged key keeps the file's own line untouched.
        if (!changed)
            continue;
        if (exists)
            // A value taken out stays as an empty one; effects as "0", which
            // resets the style where a missing key keeps the previous skin's.
            ini.ReplaceValue(
                key.Section,
                key.Key,
                key.Written ? key.Value : (IsEffectKey(key.Key) ? QStringLiteral("0") : QString()));
        else if (key.Written)
            ini.WriteString(key.Section, key.Key, key.Value);
    }
    // The key the plug-in reads gets the choice too.
    const QString enable = QStringLiteral("Enable-coloring");
    // When the file has no "Enable-coloring", the key is set only if the colouring changed since
    // the load. When the file has one, it is set only if its value differs from FColoring.
    const bool coloringBefore
        = m_loadedKeys.value(QStringLiteral("other|coloring")).Value == QLatin1String("True");
    const bool exists = ini.ValueExists(other, enable);
    if (exists ? ini.ReadBool(other, enable, !FColoring) != FColoring : coloringBefore != FColoring)
        ini.ReplaceValue(
            other, enable, FColoring ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

bool TTypperSkinManager::BuildSkinFile(const QString &fileName, TIniFile &ini, QString *error) const
{
    // After a load, fileName is not read. The loaded file's lines are patched, so keys missing
    // from WrittenKeys stay as they are.
    if (m_loadedFile) {
        ini = *m_loadedFile;
        WriteLoadedSkinKeys(ini);
        return true;
    }
    // Without a loaded skin, an existing file is merged into and a missing file starts empty. An
    // unreadable file stops the build.
    if (QFileInfo::exists(fileName) && !ini.Load(fileName)) {
        if (error)
            *error = QStringLiteral("%1 \"%2\"")
                         .arg(MsgCannotReadFile, QDir::toNativeSeparators(fileName));
        return false;
    }
    WriteNewSkinKeys(ini);
    return true;
}

QStringList TTypperSkinManager::SkinFileLines(const QString &fileName) const
{
    TIniFile ini;
    // The build's result and error are ignored; the lines are whatever ini holds afterwards.
    BuildSkinFile(fileName, ini, nullptr);
    return ini.Lines();
}

bool TTypperSkinManager::SaveSkin(const QString &fileName, bool creation, QString *error)
{
    Q_UNUSED(creation);
    // Images of pictures replaced since the last save are not carried along;
    // they come back if the save fails.
    TRemovalsAside removed(*this);
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = MsgSkinNotSaved + QStringLiteral("\n\n") + reason;
        return false;
    };
    const QFileInfo file(fileName);
    // A folder with the target's name is turned down before anything is built.
    if (file.isDir())
        return fail(MsgCannotWriteFile + QDir::toNativeSeparators(fileName)
                    + QStringLiteral(" (a folder of that name is in the way)"));
    TIniFile ini;
    QString reason;
    if (!BuildSkinFile(fileName, ini, &reason))
        return fail(reason);

    // The file and the images of the work folder go in together or not at all.
    QStringList images;
    // Only the images of the two picture slots that SkinRelativePath accepts go along; the preview
    // picture is not among them.
    for (const TTipperStruct &image : FImages)
        if (const QString relative = SkinRelativePath(image.FileName); !relative.isEmpty())
            images << relative;
    if (!SaveSkinFiles(file.absoluteFilePath(),
                       EncodeTextLines(ini.Lines(), ini.Layout()),
                       FQELWorkDir,
                       file.absolutePath(),
                       images,
                       reason))
        return fail(reason);
    // This is reached only on success. Every fail above returns with the removals still set aside,
    // so they come back.
    removed.Drop();
    return true;
}
