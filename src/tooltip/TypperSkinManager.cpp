#include "tooltip/TypperSkinManager.h"

#include "core/Errors.h"
#include "core/FileServices.h"
#include "core/IniFile.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/ResourceFolderUpdate.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"
#include "tooltip/TipperColor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const ResourceNames[] = {
    "Qel_Tipper_BG.jpg",   "Qel_Tipper_Avatar.png", "Qel_Tipper_Ico1.png", "Qel_Tipper_Ico2.png",
    "Qel_Tipper_Ico3.png", "Qel_Tipper_Ico4.png",   "Qel_Tipper_Ico5.png",
};

const char *const FontSlotNames[] = {"Title", "Label", "Value", "TrayTitle"};

// The section of each picture slot, in slot order.
const char *const PictureSlotNames[] = {"Sidebar", "Background"};

const char *const AppearanceKeys[] = {
    "General-padding",      "Title-indent",         "Text-indent",
    "Value-indent",         "Text-padding",         "Outer-avatar-padding",
    "Inner-avatar-padding", "Sidebar-width",        "Opacity",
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
TTypperSkinManager::~TTypperSkinManager() = default;

QString TTypperSkinManager::ResourceName(int index)
{
    return Str(ResourceNames[index]);
}

TTypperSkinManager::TResources TTypperSkinManager::FindResources()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Resource/");
    TResources resources;
    for (int i = 0; i < ResourceCount; ++i) {
        const QString path = folder + ResourceName(i);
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
    FImages[slot].Name = Str(PictureSlotNames[slot]);
    RedrawSlot(FImages[slot]);
}

void TTypperSkinManager::SetHighRender(bool value)
{
    FHighRender = value;
    RedrawSlot(FImages[SidebarSlot]);
    RedrawSlot(FImages[BackgroundSlot]);
}

// ---- Files ---------------------------------------------------------------

void TTypperSkinManager::CopyIntoWorkDir(const QString &skinDir, const QString &name) const
{
    // Only bare names: a skin file must not pull files from elsewhere.
    if (name.isEmpty() || !IsBareFileName(name))
        return;
    const QString source = skinDir + name;
    const QString target = FQELWorkDir + name;
    if (LinkLeadsOutside(source, skinDir)) {
        WarnSkippedLinks({ source });
        return;
    }
    if (!QFileInfo(source).isFile() || SameFile(source, target))
        return;
    QDir().mkpath(FQELWorkDir);
    CopyFileChecked(source, target); // a failed copy is ignored
}

bool TTypperSkinManager::LoadSkin(const QString &fileName)
{
    TIniFile ini;
    if (!QFileInfo(fileName).isFile() || !ini.Load(fileName) || ini.Sections().size() < 2)
        return false;
    const QString skinDir = IncludeTrailingPathDelimiter(QFileInfo(fileName).absolutePath());
    ReadAbout(ini, skinDir);
    ReadPictureSlots(ini, skinDir);
    const QString colorProblem = ReadFonts(ini);
    ReadAppearance(ini);
    // [Other] "Coloring" is written but deliberately not taken over.

    RedrawSlot(FImages[SidebarSlot]);
    RedrawSlot(FImages[BackgroundSlot]);
    TipperRendeText();
    if (!colorProblem.isEmpty())
        throw EConvertError(colorProblem);
    return true;
}

void TTypperSkinManager::ReadAbout(const TIniFile &ini, const QString &skinDir)
{
    const QString about = QStringLiteral("About");
    if (!ini.SectionExists(about))
        return;
    FAuthor = ini.ReadString(about, QStringLiteral("Author"), QString());
    FPreview = ini.ReadString(about, QStringLiteral("Preview"), QString());
    FContact = ini.ReadString(about, QStringLiteral("Contact"), QString());
    FURL = ini.ReadString(about, QStringLiteral("URL"), QString());
    CopyIntoWorkDir(skinDir, FPreview);
}

void TTypperSkinManager::ReadPictureSlots(const TIniFile &ini, const QString &skinDir)
{
    for (int slot : {BackgroundSlot, SidebarSlot}) {
        const QString section = Str(PictureSlotNames[slot]);
        if (!ini.SectionExists(section))
            continue;
        TTipperStruct &image = FImages[slot];
        image.FileName = ini.ReadString(section, QStringLiteral("Image"), QString());
        CopyIntoWorkDir(skinDir, image.FileName);
        image.StrethMethod = ini.ReadString(section, QStringLiteral("TM"), QStringLiteral("TM_NONE"));
        image.L = ini.ReadInteger(section, QStringLiteral("Left"), 0);
        image.T = ini.ReadInteger(section, QStringLiteral("Top"), 0);
        image.R = ini.ReadInteger(section, QStringLiteral("Right"), 0);
        image.B = ini.ReadInteger(section, QStringLiteral("Bottom"), 0);
    }
}

QString TTypperSkinManager::ReadFonts(const TIniFile &ini)
{
    const QString fonts = QStringLiteral("Fonts");
    if (!ini.SectionExists(fonts))
        return QString();
    QString problem;
    for (TTipperFont &font : FFonts) {
        const QString prefix = font.Name;
        font.Face = ini.ReadString(fonts, prefix + QStringLiteral("-face"), Str(DefaultFontFace));
        font.Color = ini.ReadString(fonts, prefix + QStringLiteral("-color"), Str(DefaultColorText));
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
        if (problem.isEmpty())
            problem = ColorProblem(prefix + QStringLiteral("-color"), font.Color);
    }
    const QString divider = ini.ReadString(fonts, QStringLiteral("Divider-color"),
                                           Str(DefaultColorText));
    try {
        SetDividerColor(divider);
    } catch (const EConvertError &) {
        if (problem.isEmpty())
            problem = ColorProblem(QStringLiteral("Divider-color"), divider);
    }
    return problem;
}

void TTypperSkinManager::ReadAppearance(const TIniFile &ini)
{
    const QString appearance = QStringLiteral("Appearance");
    if (!ini.SectionExists(appearance))
        return;
    auto read = [&](int index, int fallback) {
        return ini.ReadInteger(appearance, Str(AppearanceKeys[index]), fallback);
    };
    SetGeneralPadding(read(0, 0));
    SetTitleIndent(read(1, 0));
    SetTextIndent(read(2, 0));
    SetValueIndent(read(3, 0));
    SetTextPadding(read(4, 0));
    SetOuterAvatarPadding(read(5, 0));
    SetInnerAvatarPadding(read(6, 0));
    SetSidebarWidth(read(7, DefaultSidebarWidth));
    SetOpacity(static_cast<quint8>(read(8, DefaultOpacity) & 0xFF));
}

bool TTypperSkinManager::NamesFile(const QString &fileName) const
{
    return fileName == FPreview || fileName == FImages[SidebarSlot].FileName
        || fileName == FImages[BackgroundSlot].FileName;
}

bool TTypperSkinManager::SaveSkin(const QString &fileName, bool creation, QString *error)
{
    Q_UNUSED(creation);
    // Images of pictures replaced since the last save are not carried along.
    PurgeDeferredRemovals();
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = MsgSkinNotSaved + QStringLiteral("\n\n") + reason;
        return false;
    };
    const QFileInfo file(fileName);
    if (file.isDir())
        return fail(MsgCannotWriteFile + QDir::toNativeSeparators(fileName)
                    + QStringLiteral(" (a folder of that name is in the way)"));
    TIniFile ini;
    if (file.exists() && !ini.Load(fileName))
        return fail(QStringLiteral("%1 \"%2\"").arg(MsgCannotReadFile, QDir::toNativeSeparators(fileName)));
    // A value that is left out must not survive from an older file: the
    // reader would take the old value back.
    auto writeOrDrop = [&ini](const QString &section, const QString &key, const QString &value) {
        if (!value.isEmpty())
            ini.WriteString(section, key, value);
        else if (ini.ValueExists(section, key))
            ini.DeleteKey(section, key);
    };

    const QString about = QStringLiteral("About");
    writeOrDrop(about, QStringLiteral("Author"), FAuthor);
    writeOrDrop(about, QStringLiteral("Preview"), FPreview);
    writeOrDrop(about, QStringLiteral("Contact"), FContact);
    writeOrDrop(about, QStringLiteral("URL"), FURL);

    for (int slot : {BackgroundSlot, SidebarSlot}) {
        const QString section = Str(PictureSlotNames[slot]);
        const TTipperStruct &image = FImages[slot];
        ini.WriteString(section, QStringLiteral("Image"), image.FileName);
        ini.WriteString(section, QStringLiteral("TM"), image.StrethMethod);
        ini.WriteInteger(section, QStringLiteral("Left"), image.L);
        ini.WriteInteger(section, QStringLiteral("Top"), image.T);
        ini.WriteInteger(section, QStringLiteral("Right"), image.R);
        ini.WriteInteger(section, QStringLiteral("Bottom"), image.B);
    }

    const QString fonts = QStringLiteral("Fonts");
    for (const TTipperFont &font : FFonts) {
        ini.WriteString(fonts, font.Name + QStringLiteral("-face"), font.Face);
        ini.WriteString(fonts, font.Name + QStringLiteral("-color"), font.Color);
        ini.WriteInteger(fonts, font.Name + QStringLiteral("-size"), font.Size);
        writeOrDrop(fonts, font.Name + QStringLiteral("-effect"), EffectText(font));
    }
    ini.WriteString(fonts, QStringLiteral("Divider-color"), FDividerColor);

    const QString appearance = QStringLiteral("Appearance");
    const int values[] = {FGeneralPadding,     FTitleIndent,        FTextIndent,
                          FValueIndent,        FTextPadding,        FOuterAvatarPadding,
                          FInnerAvatarPadding, GetSidebarWidth(),   FOpacity};
    for (int i = 0; i < 9; ++i)
        ini.WriteInteger(appearance, Str(AppearanceKeys[i]), values[i]);

    ini.WriteString(QStringLiteral("Other"), QStringLiteral("Coloring"),
                    FColoring ? QStringLiteral("True") : QStringLiteral("False"));

    // The file and the images of the work folder go in together or not at all.
    QStringList images;
    for (const TTipperStruct &image : FImages)
        if (!image.FileName.isEmpty())
            images << image.FileName;
    QString reason;
    if (!SaveSkinFiles(file.absoluteFilePath(),
                       EncodeTextLines(ini.Lines(), ini.Encoding()),
                       FQELWorkDir,
                       file.absolutePath(),
                       images,
                       reason))
        return fail(reason);
    return true;
}
