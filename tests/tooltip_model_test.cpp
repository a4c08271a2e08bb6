// The tooltip skin model: defaults, colour texts and the *.tsf file.
#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/QelImage.h"
#include "core/TextCodec.h"
#include "tooltip/TipperColor.h"
#include "tooltip/TypperSkinManager.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets a temporary root holding an empty work folder and an empty skin folder, and a
// 400x250 manager whose work folder is root/work/.
class TipperModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath(QStringLiteral("work"));
        QDir(m_root.path()).mkpath(QStringLiteral("skin"));
        m_manager = NewManager();
    }

    // Builds a separate manager on the same work folder, for cases that need defaults untouched by
    // earlier loads in the same test.
    std::unique_ptr<TTypperSkinManager> NewManager() const
    {
        return std::make_unique<TTypperSkinManager>(400, 250, WorkDir());
    }

    // The folder paths end in '/'. QelWorkDir returns the work folder exactly as it was given to
    // the manager.
    QString WorkDir() const { return m_root.path() + QStringLiteral("/work/"); }
    QString SkinDir() const { return m_root.path() + QStringLiteral("/skin/"); }
    QString Root() const { return m_root.path() + QLatin1Char('/'); }

    // Writes a skin file into the skin folder and returns its path.
    QString WriteSkin(const QStringList &lines, const QString &name = QStringLiteral("t.tsf")) const
    {
        const QString path = SkinDir() + name;
        EXPECT_TRUE(WriteCp1251Lines(path, lines));
        return path;
    }

    // The lines of a file without its blank lines.
    static QStringList FileLines(const QString &path)
    {
        QString text;
        EXPECT_TRUE(ReadTextFile(path, text));
        // Blank lines are dropped below, so expectations do not depend on the spacing between
        // sections.
        QStringList lines = SplitLines(text);
        lines.removeAll(QString());
        return lines;
    }

    QString SaveAndReadBack(const QString &name, const QString &section, const QString &key) const
    {
        const QString path = SkinDir() + name;
        // Returns "<absent>" when the key is missing, so a missing key can be told apart from an
        // empty value.
        EXPECT_TRUE(m_manager->SaveSkin(path, true));
        return TIniFile(path).ReadString(section, key, QStringLiteral("<absent>"));
    }

    QTemporaryDir m_root;
    std::unique_ptr<TTypperSkinManager> m_manager;
};

// A full first section so that a file with one more section is accepted.
const QStringList AboutSection = {"[About]", "Author=Someone"};

// Three numbers are packed with red in the lowest byte, so "1 2 3" gives 0x030201. Each number is
// taken modulo 256: 256 becomes 0, 257 becomes 1 and -1 becomes 255, which gives 0xFF0100. "300 0
// 0" gives red 44.
TEST(TipperColorText, ParsesThreeNumbersRedFirstModulo256)
{
    const struct
    {
        const char *text;
        quint32 color;
    } cases[] = {
        {"0 0 0", 0x000000},     {"255 0 0", 0x0000FF},    {"0 0 255", 0xFF0000},
        {"1 2 3", 0x030201},     {"256 257 -1", 0xFF0100}, {"300 0 0", 44},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorTextToColor(QString::fromLatin1(c.text)), c.color) << c.text;
}

// The accepted form is exactly three numbers separated by single spaces. A double space, commas or
// a hex form all throw.
TEST(TipperColorText, AnythingButThreeNumbersRaisesEConvertError)
{
    for (const char *text : {"", "1 2", "1 2 3 4", "a b c", "1  2 3", "1,2,3", "#FF0000"})
        EXPECT_THROW(ColorTextToColor(QString::fromLatin1(text)), EConvertError) << text;
}

// The preview text is #AARRGGBB with alpha fixed at FF: 255 128 10 gives #FFFF800A.
// ColorToColorText reverses the packing back to red-first text.
TEST(TipperColorText, PreviewColourIsOpaqueUpperCaseHexRedFirst)
{
    EXPECT_EQ(ColorToPreviewText(ColorTextToColor(QStringLiteral("255 128 10"))),
              QStringLiteral("#FFFF800A"));
    EXPECT_EQ(ColorToPreviewText(0), QStringLiteral("#FF000000"));
    EXPECT_EQ(ColorToColorText(0x0A80FF), QStringLiteral("255 128 10"));
    EXPECT_EQ(ColorToQColor(0x0A80FF), QColor(255, 128, 10));
}

// A new manager's defaults: every font is Arial, black, size 12 and unstyled, and the work folder
// is the one passed in.
TEST_F(TipperModel, NewManagerDefaults)
{
    const TTipperFont fonts[] = {m_manager->GetTitleFont(), m_manager->GetLabelFont(),
                                 m_manager->GetValueFont(), m_manager->GetTrayTitleFont()};
    const char *names[] = {"Title", "Label", "Value", "TrayTitle"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fonts[i].Name, QString::fromLatin1(names[i]));
        EXPECT_EQ(fonts[i].Face, QStringLiteral("Arial"));
        EXPECT_EQ(fonts[i].Color, QStringLiteral("0 0 0"));
        EXPECT_EQ(fonts[i].Size, 12);
        EXPECT_FALSE(fonts[i].BOLD || fonts[i].ITALIC || fonts[i].UNDERLINE);
    }
    EXPECT_EQ(m_manager->GetSidebarStruct().Name, QStringLiteral("Sidebar"));
    EXPECT_EQ(m_manager->GetBackgroundStruct().Name, QStringLiteral("Background"));
    EXPECT_EQ(m_manager->GetSidebarStruct().StrethMethod, QStringLiteral("TM_NONE"));
    EXPECT_TRUE(m_manager->GetBackgroundStruct().FileName.isEmpty());
    EXPECT_EQ(m_manager->Opacity(), 100);
    EXPECT_EQ(m_manager->GetSidebarWidth(), 40);
    EXPECT_EQ(m_manager->GetAvatarSize(), 64);
    EXPECT_EQ(m_manager->Sl(), 336);
    EXPECT_EQ(m_manager->DividerColor(), QStringLiteral("0 0 0"));
    EXPECT_EQ(m_manager->GeneralPadding(), 0);
    EXPECT_FALSE(m_manager->HighRender());
    EXPECT_TRUE(m_manager->ShowIcons());
    EXPECT_FALSE(m_manager->Coloring());
    EXPECT_EQ(m_manager->QelWorkDir(), WorkDir());
}

// A new manager writes no [About] section because all its about keys are empty. Every other
// section and key is written in this fixed order, and both colouring keys appear.
TEST_F(TipperModel, NewManagerWritesEverySectionAndKeyInOrder)
{
    const QString path = SkinDir() + QStringLiteral("new.tsf");
    ASSERT_TRUE(m_manager->SaveSkin(path, true));
    QStringList expected = {"[Background]", "Image=", "TM=TM_NONE", "Left=0", "Top=0", "Right=0",
                            "Bottom=0",     "[Sidebar]", "Image=", "TM=TM_NONE", "Left=0",
                            "Top=0",        "Right=0",  "Bottom=0", "[Fonts]"};
    for (const char *slot : {"Title", "Label", "Value", "TrayTitle"}) {
        const QString name = QString::fromLatin1(slot);
        // A font without a style says so: without the key the plug-in keeps
        // the style of the skin shown before.
        expected << name + "-face=Arial" << name + "-color=0 0 0" << name + "-size=12"
                 << name + "-effect=0";
    }
    expected << "Divider-color=0 0 0"
             << "[Appearance]"
             << "General-padding=0"
             << "Title-indent=0"
             << "Text-indent=0"
             << "Value-indent=0"
             << "Text-padding=0"
             << "Outer-avatar-padding=0"
             << "Inner-avatar-padding=0"
             << "Sidebar-width=40"
             << "Opacity=100"
             << "[Other]"
             << "Coloring=False"
             << "Enable-coloring=FALSE"; // the key the plug-in reads
    EXPECT_EQ(FileLines(path), expected);
}

// The non-ASCII author must come out as single-byte CP1251 bytes directly after "[About]", with no
// byte order mark.
TEST_F(TipperModel, FileIsWindows1251WithCrLfAndNoByteOrderMark)
{
    m_manager->SetAuthor(QStringLiteral("Пётр"));
    const QString path = SkinDir() + QStringLiteral("enc.tsf");
    ASSERT_TRUE(m_manager->SaveSkin(path, true));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("[About]\r\nAuthor=\xcf\xb8\xf2\xf0\r\n"));
    // Equal counts mean every line feed follows a carriage return.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
}

// Only non-empty about keys are written, so Contact and Preview are left out, and the [About]
// section comes first.
TEST_F(TipperModel, AboutKeysAreWrittenOnlyWhenNotEmpty)
{
    m_manager->SetAuthor(QStringLiteral("Ann"));
    m_manager->SetURL(QStringLiteral("http://x"));
    const QString path = SkinDir() + QStringLiteral("about.tsf");
    ASSERT_TRUE(m_manager->SaveSkin(path, true));
    const QStringList lines = FileLines(path);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"[About]", "Author=Ann", "URL=http://x"}));
    EXPECT_EQ(lines.at(3), QStringLiteral("[Background]"));
}

// The effect words are always written in the order bold, italic, underline, separated by spaces.
// No style gives "0". Each case overwrites the same file.
TEST_F(TipperModel, EffectsAreWrittenAsWordsOrLeftOut)
{
    const struct
    {
        bool bold, italic, underline;
        const char *value;
    } cases[] = {
        { true, true, false, "FONT_BOLD FONT_ITALIC" },
        { true, false, true, "FONT_BOLD FONT_UNDERLINE" },
        { false, false, true, "FONT_UNDERLINE" },
        { true, true, true, "FONT_BOLD FONT_ITALIC FONT_UNDERLINE" },
        { false, false, false, "0" },
    };
    for (const auto &c : cases) {
        TTipperFont font = m_manager->GetTitleFont();
        font.BOLD = c.bold;
        font.ITALIC = c.italic;
        font.UNDERLINE = c.underline;
        m_manager->SetTitleFont(font);
        EXPECT_EQ(SaveAndReadBack(QStringLiteral("fx.tsf"), "Fonts", "Title-effect"),
                  QString::fromLatin1(c.value))
            << c.value;
    }
}

// Each word sets its flag when it appears anywhere in the value, with case. A word that is missing
// does not clear a flag already set, which is why every case starts from a fresh manager with BOLD
// preset to true.
TEST_F(TipperModel, EffectsAreReadFromWordsAnywhereAndOnlySetFlags)
{
    const struct
    {
        const char *effect;
        bool bold, italic, underline;
    } cases[] = {
        {"FONT_UNDERLINE FONT_BOLD", true, false, true},
        {"", true, false, false},               // nothing named: bold stays set
        {"font_italic", true, false, false},    // words compare with case
        {"xFONT_ITALICx", true, true, false},   // contained anywhere
    };
    for (const auto &c : cases) {
        auto manager = NewManager();
        TTipperFont preset = manager->GetTitleFont();
        preset.BOLD = true;
        manager->SetTitleFont(preset);
        const QString path = WriteSkin(
            AboutSection + QStringList{"[Fonts]", QStringLiteral("Title-effect=") + c.effect});
        ASSERT_TRUE(manager->LoadSkin(path));
        const TTipperFont font = manager->GetTitleFont();
        EXPECT_EQ(font.BOLD, c.bold) << c.effect;
        EXPECT_EQ(font.ITALIC, c.italic) << c.effect;
        EXPECT_EQ(font.UNDERLINE, c.underline) << c.effect;
    }
}

// Fonts missing from the file take the read defaults: Segoe UI, size 12 and black. These differ
// from the Arial that a new manager holds.
TEST_F(TipperModel, MissingFontKeysTakeTheReadDefaults)
{
    const QString path = WriteSkin(AboutSection
                                   + QStringList{"[Fonts]", "Label-face=Tahoma", "Label-size=9"});
    ASSERT_TRUE(m_manager->LoadSkin(path));
    EXPECT_EQ(m_manager->GetTitleFont().Face, QStringLiteral("Segoe UI"));
    EXPECT_EQ(m_manager->GetTitleFont().Size, 12);
    EXPECT_EQ(m_manager->GetTitleFont().Color, QStringLiteral("0 0 0"));
    EXPECT_EQ(m_manager->GetLabelFont().Face, QStringLiteral("Tahoma"));
    EXPECT_EQ(m_manager->GetLabelFont().Size, 9);
    EXPECT_EQ(m_manager->DividerColor(), QStringLiteral("0 0 0"));
}

// The file has two sections, so it is accepted. Sizes and opacity are stored modulo 256: 300 gives
// 44, 256 gives 0 and -1 gives 255. Text that is not a number gives the defaults.
TEST_F(TipperModel, SizesAndOpacityAreTakenModulo256)
{
    const struct
    {
        const char *text;
        int stored;
    } cases[] = {{"300", 44}, {"256", 0}, {"-1", 255}, {"36", 36}, {"abc", -1}};
    for (const auto &c : cases) {
        auto manager = NewManager();
        const QString value = QString::fromLatin1(c.text);
        const QString path = WriteSkin({"[Fonts]", "Title-size=" + value, "[Appearance]",
                                        "Opacity=" + value});
        ASSERT_TRUE(manager->LoadSkin(path));
        // A value that is no number gives the default: 12 for sizes, 100 for opacity.
        EXPECT_EQ(manager->GetTitleFont().Size, c.stored < 0 ? 12 : c.stored) << c.text;
        EXPECT_EQ(manager->Opacity(), c.stored < 0 ? 100 : c.stored) << c.text;
    }
}

// Loading never sets the colouring from either key. While the choice stays as loaded, the file's
// own Coloring line is written back and Enable-coloring is not added. Once the choice changes,
// both keys follow it. Each save goes to a new file, but the manager keeps the loaded file's
// lines.
TEST_F(TipperModel, ColoringIsWrittenButNeverRead)
{
    const QString path = WriteSkin(AboutSection + QStringList{"[Other]", "Coloring=True"});
    ASSERT_TRUE(m_manager->LoadSkin(path));
    EXPECT_FALSE(m_manager->Coloring());
    // The file's own line stays until the user changes the colouring.
    EXPECT_EQ(SaveAndReadBack(QStringLiteral("c.tsf"), "Other", "Coloring"), QStringLiteral("True"));
    EXPECT_EQ(SaveAndReadBack(QStringLiteral("d.tsf"), "Other", "Enable-coloring"),
              QStringLiteral("<absent>"));
    m_manager->SetColoring(true);
    EXPECT_EQ(SaveAndReadBack(QStringLiteral("e.tsf"), "Other", "Coloring"),
              QStringLiteral("True"));
    EXPECT_EQ(SaveAndReadBack(QStringLiteral("f.tsf"), "Other", "Enable-coloring"),
              QStringLiteral("TRUE"));
    m_manager->SetColoring(false);
    EXPECT_EQ(SaveAndReadBack(QStringLiteral("g.tsf"), "Other", "Coloring"), QStringLiteral("True"))
        << "back to the choice the file was loaded with: its own line stays";
}

// The name passed with the sidebar struct is ignored: the reload reports "Sidebar". The out folder
// is not made by the test, so SaveSkin creates it and copies the work folder's images beside the
// file.
TEST_F(TipperModel, PictureSlotsAreSavedInTheirOwnSectionsAndReadBack)
{
    testsupport::WritePng(WorkDir(), "side.png", testsupport::SolidImage(4, 4, qRgb(255, 0, 0)));
    testsupport::WritePng(WorkDir(), "back.png", testsupport::SolidImage(4, 4, qRgb(0, 0, 255)));
    m_manager->SetSidebarStruct({"ignored", "side.png", "TM_TILE_VERTICAL", 1, 2, 3, 4});
    m_manager->SetBackgroundStruct({"Background", "back.png", "TM_CENTRE", 5, 6, 7, 8});
    const QString path = Root() + QStringLiteral("out/s.tsf");
    ASSERT_TRUE(m_manager->SaveSkin(path, true));

    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Sidebar", "Image", ""), QStringLiteral("side.png"));
    EXPECT_EQ(ini.ReadString("Sidebar", "TM", ""), QStringLiteral("TM_TILE_VERTICAL"));
    EXPECT_EQ(ini.ReadString("Sidebar", "Bottom", ""), QStringLiteral("4"));
    EXPECT_EQ(ini.ReadString("Background", "Image", ""), QStringLiteral("back.png"));
    EXPECT_EQ(ini.ReadString("Background", "Left", ""), QStringLiteral("5"));
    // The work folder went beside the file.
    EXPECT_TRUE(QFile::exists(Root() + "out/side.png"));
    EXPECT_TRUE(QFile::exists(Root() + "out/back.png"));

    QTemporaryDir otherWork;
    TTypperSkinManager reloaded(400, 250, otherWork.path() + "/");
    ASSERT_TRUE(reloaded.LoadSkin(path));
    EXPECT_EQ(reloaded.GetSidebarStruct(),
              (TTipperStruct{"Sidebar", "side.png", "TM_TILE_VERTICAL", 1, 2, 3, 4}));
    EXPECT_EQ(reloaded.GetBackgroundStruct(),
              (TTipperStruct{"Background", "back.png", "TM_CENTRE", 5, 6, 7, 8}));
    // Loading copied the images into the new work folder.
    EXPECT_TRUE(QFile::exists(otherWork.path() + "/side.png"));
    EXPECT_TRUE(QFile::exists(otherWork.path() + "/back.png"));
}

// Every about field, padding, opacity, colour and font set here survives a save and a load into a
// manager with a different work folder.
TEST_F(TipperModel, SavedSkinReloadsToTheSameValues)
{
    m_manager->SetAuthor("A");
    m_manager->SetContact("c@x");
    m_manager->SetURL("http://u");
    m_manager->SetPreview("preview.png");
    m_manager->SetGeneralPadding(3);
    m_manager->SetTitleIndent(4);
    m_manager->SetTextIndent(5);
    m_manager->SetValueIndent(6);
    m_manager->SetTextPadding(7);
    m_manager->SetOuterAvatarPadding(8);
    m_manager->SetInnerAvatarPadding(9);
    m_manager->SetSidebarWidth(55);
    m_manager->SetOpacity(40);
    m_manager->SetDividerColor("10 20 30");
    m_manager->SetTitleFont({"Title", "Verdana", "1 2 3", 14, true, false, false});
    m_manager->SetLabelFont({"Label", "Tahoma", "4 5 6", 9, false, true, false});
    m_manager->SetValueFont({"Value", "Courier New", "7 8 9", 10, false, false, true});
    m_manager->SetTrayTitleFont({"TrayTitle", "Arial", "255 255 255", 36, true, true, true});
    const QString path = SkinDir() + QStringLiteral("round.tsf");
    ASSERT_TRUE(m_manager->SaveSkin(path, true));

    QTemporaryDir otherWork;
    TTypperSkinManager copy(400, 250, otherWork.path() + "/");
    ASSERT_TRUE(copy.LoadSkin(path));
    EXPECT_EQ(copy.Author(), QStringLiteral("A"));
    EXPECT_EQ(copy.Contact(), QStringLiteral("c@x"));
    EXPECT_EQ(copy.URL(), QStringLiteral("http://u"));
    EXPECT_EQ(copy.Preview(), QStringLiteral("preview.png"));
    EXPECT_EQ(copy.GeneralPadding(), 3);
    EXPECT_EQ(copy.TitleIndent(), 4);
    EXPECT_EQ(copy.TextIndent(), 5);
    EXPECT_EQ(copy.ValueIndent(), 6);
    EXPECT_EQ(copy.TextPadding(), 7);
    EXPECT_EQ(copy.OuterAvatarPadding(), 8);
    EXPECT_EQ(copy.InnerAvatarPadding(), 9);
    EXPECT_EQ(copy.GetSidebarWidth(), 55);
    EXPECT_EQ(copy.Opacity(), 40);
    EXPECT_EQ(copy.DividerColor(), QStringLiteral("10 20 30"));
    EXPECT_EQ(copy.GetTitleFont(), m_manager->GetTitleFont());
    EXPECT_EQ(copy.GetLabelFont(), m_manager->GetLabelFont());
    EXPECT_EQ(copy.GetValueFont(), m_manager->GetValueFont());
    EXPECT_EQ(copy.GetTrayTitleFont(), m_manager->GetTrayTitleFont());
}

// A file needs at least two sections. One section, keys with no section, an empty file and a
// missing file are all refused, and the manager keeps its earlier values (Arial, 12) rather than
// the read defaults.
TEST_F(TipperModel, FilesWithFewerThanTwoSectionsAreRefused)
{
    const QStringList refused[] = {
        {"[Fonts]", "Title-face=Verdana", "Title-size=20"},
        {"Title-face=Verdana"},
        {},
    };
    for (const QStringList &lines : refused) {
        const QString path = WriteSkin(lines);
        EXPECT_FALSE(m_manager->LoadSkin(path)) << lines.join('|').toStdString();
    }
    EXPECT_FALSE(m_manager->LoadSkin(SkinDir() + QStringLiteral("missing.tsf")));
    EXPECT_EQ(m_manager->GetTitleFont().Face, QStringLiteral("Arial"));
    EXPECT_EQ(m_manager->GetTitleFont().Size, 12);
}

// Sections absent from the file leave the manager's values alone: the padding, author and fonts
// set before the load stay.
TEST_F(TipperModel, MissingSectionsLeaveTheirValues)
{
    m_manager->SetGeneralPadding(9);
    m_manager->SetAuthor("Kept");
    const QString path = WriteSkin({"[Background]", "Image=b.png", "[Sidebar]", "TM=TM_CENTRE"});
    ASSERT_TRUE(m_manager->LoadSkin(path));
    EXPECT_EQ(m_manager->GeneralPadding(), 9);
    EXPECT_EQ(m_manager->Author(), QStringLiteral("Kept"));
    EXPECT_EQ(m_manager->GetTitleFont().Face, QStringLiteral("Arial"));
    EXPECT_EQ(m_manager->GetBackgroundStruct().FileName, QStringLiteral("b.png"));
    EXPECT_EQ(m_manager->GetSidebarStruct().StrethMethod, QStringLiteral("TM_CENTRE"));
    EXPECT_EQ(m_manager->GetSidebarStruct().FileName, QString());
}

// Image names that are absolute or climb out with ".." are never copied into the work folder. The
// slots keep the names but draw fully transparent pictures.
TEST_F(TipperModel, ImageNamesThatLeaveTheSkinFolderAreNeverCopied)
{
    const QImage red = testsupport::SolidImage(4, 4, qRgb(255, 0, 0));
    testsupport::WritePng(m_root.path(), "outside.png", red);
    const QString absolute = Root() + QStringLiteral("outside.png");
    const QString path = WriteSkin({"[About]", "Preview=../outside.png", "[Background]",
                                    "Image=" + absolute, "TM=TM_STRECH_ALL", "[Sidebar]",
                                    "Image=..\\outside.png", "TM=TM_STRECH_ALL"});
    ASSERT_TRUE(m_manager->LoadSkin(path));
    EXPECT_TRUE(QDir(WorkDir()).entryList(QDir::Files).isEmpty());
    // The slots keep their names and draw nothing.
    EXPECT_EQ(m_manager->GetBackgroundStruct().FileName, absolute);
    EXPECT_EQ(m_manager->GetSidebarStruct().FileName, QStringLiteral("..\\outside.png"));
    EXPECT_EQ(m_manager->Preview(), QStringLiteral("../outside.png"));
    EXPECT_EQ(qAlpha(m_manager->Background()->Bitmap().pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(m_manager->Sidebar()->Bitmap().pixel(1, 1)), 0);

    // Saving elsewhere carries only the work folder, so nothing from outside.
    const QString saved = Root() + QStringLiteral("saved/s.tsf");
    ASSERT_TRUE(m_manager->SaveSkin(saved, true));
    // The saved folder holds only the skin file, because saving copies just the work folder.
    EXPECT_EQ(QDir(Root() + "saved").entryList(QDir::Files), QStringList{"s.tsf"});
    EXPECT_EQ(TIniFile(saved).ReadString("Sidebar", "Image", ""), QStringLiteral("..\\outside.png"));
}

// Only images the file names and that exist are copied. unused.png stays behind, and the missing
// gone.png is skipped while the slot keeps its name.
TEST_F(TipperModel, LoadingCopiesNamedImagesAndSkipsMissingOnes)
{
    testsupport::WritePng(SkinDir(), "bg.png", testsupport::SolidImage(4, 4, qRgb(0, 255, 0)));
    testsupport::WritePng(SkinDir(), "pre.png", testsupport::SolidImage(4, 4, qRgb(0, 255, 0)));
    testsupport::WritePng(SkinDir(), "unused.png", testsupport::SolidImage(4, 4, qRgb(0, 255, 0)));
    const QString path = WriteSkin({"[About]", "Preview=pre.png", "[Background]", "Image=bg.png",
                                    "[Sidebar]", "Image=gone.png"});
    ASSERT_TRUE(m_manager->LoadSkin(path));
    QStringList copied = QDir(WorkDir()).entryList(QDir::Files);
    copied.sort();
    EXPECT_EQ(copied, (QStringList{"bg.png", "pre.png"}));
    EXPECT_EQ(m_manager->GetSidebarStruct().FileName, QStringLiteral("gone.png"));
}

// The file has two sections. The bad divider colour throws only after every value has been read,
// so the later title colour, padding and opacity are already set.
TEST_F(TipperModel, BadColourTextRaisesAfterEverythingIsLoaded)
{
    const QString path = WriteSkin({"[Fonts]", "Divider-color=12 x 4", "Title-color=1 2 3",
                                    "[Appearance]", "General-padding=7", "Opacity=30"});
    EXPECT_THROW(m_manager->LoadSkin(path), EConvertError);
    EXPECT_EQ(m_manager->DividerColor(), QStringLiteral("12 x 4"));
    EXPECT_EQ(m_manager->GetTitleFont().Color, QStringLiteral("1 2 3"));
    EXPECT_EQ(m_manager->GeneralPadding(), 7);
    EXPECT_EQ(m_manager->Opacity(), 30);
    // The bad text is kept as it was written.
    EXPECT_EQ(SaveAndReadBack("bad.tsf", "Fonts", "Divider-color"), QStringLiteral("12 x 4"));
}

// The setter stores the font first and then throws, so the getter returns the bad colour. Setters
// that take no colour never throw; SetDividerColor also stores its value before throwing.
TEST_F(TipperModel, BadFontColourIsStoredAndReportedByTheSetterOnly)
{
    TTipperFont font = m_manager->GetValueFont();
    font.Color = QStringLiteral("red");
    font.Size = 20;
    EXPECT_THROW(m_manager->SetValueFont(font), EConvertError);
    EXPECT_EQ(m_manager->GetValueFont(), font);
    // Other writes go on without complaint.
    EXPECT_NO_THROW(m_manager->SetGeneralPadding(2));
    EXPECT_NO_THROW(m_manager->SetOpacity(50));
    EXPECT_THROW(m_manager->SetDividerColor("1 2"), EConvertError);
    EXPECT_EQ(m_manager->DividerColor(), QStringLiteral("1 2"));
}

// Saving over an existing file keeps its comments, unknown sections and unknown keys. Known keys
// are rewritten in place, so Opacity stays the first key of [Appearance] but takes the manager's
// 100.
TEST_F(TipperModel, WritingIntoAnExistingFileKeepsItsOtherLines)
{
    const QString path = WriteSkin({"; made by hand", "[Custom]", "Foo=bar", "[Fonts]",
                                    "Title-face=Old", "Extra=1", "[Appearance]", "Opacity=5"});
    ASSERT_TRUE(m_manager->SaveSkin(path, true));
    const QStringList lines = FileLines(path);
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"; made by hand", "[Custom]", "Foo=bar", "[Fonts]",
                                            "Title-face=Arial", "Extra=1"}));
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Appearance", "Opacity", ""), QStringLiteral("100"));
    EXPECT_EQ(ini.Keys("Appearance").first(), QStringLiteral("Opacity"));
    EXPECT_EQ(ini.ReadString("Custom", "Foo", ""), QStringLiteral("bar"));
}

// Keys the manager leaves out are removed from the old file rather than kept: the author goes
// because it is empty, and the effect becomes "0".
TEST_F(TipperModel, LeftOutKeysOfAnOlderFileDoNotComeBack)
{
    const QString path = WriteSkin({"[About]", "Author=Old", "[Fonts]", "Title-effect=FONT_BOLD"});
    ASSERT_TRUE(m_manager->SaveSkin(path, true));
    const TIniFile ini(path);
    EXPECT_FALSE(ini.ValueExists("About", "Author"));
    // A font without a style writes "0" (the plug-in's reset), not the old style.
    EXPECT_EQ(ini.ReadString("Fonts", "Title-effect", ""), QStringLiteral("0"));
    auto reloaded = NewManager();
    ASSERT_TRUE(reloaded->LoadSkin(path));
    EXPECT_FALSE(reloaded->GetTitleFont().BOLD);
    EXPECT_EQ(reloaded->Author(), QString());
}

// Loading a skin that sits in the work folder copies each image onto itself, and the image must
// stay readable with its pixels intact.
TEST_F(TipperModel, LoadingFromTheWorkFolderKeepsItsImages)
{
    const QString image = testsupport::WritePng(WorkDir(), "bg.png",
                                                testsupport::SolidImage(4, 4, qRgb(1, 2, 3)));
    const QString path = WorkDir() + QStringLiteral("w.tsf");
    ASSERT_TRUE(WriteCp1251Lines(path, {"[Background]", "Image=bg.png", "[Sidebar]"}));
    ASSERT_TRUE(m_manager->LoadSkin(path));
    EXPECT_EQ(TQelBitmap::FromFile(image).pixel(0, 0), qRgb(1, 2, 3));
}

// Saving into the work folder keeps its images. Saving into a subfolder of it copies a.png once,
// without copying the subfolder into itself.
TEST_F(TipperModel, SavingIntoTheWorkFolderKeepsItsImages)
{
    const QString image = testsupport::WritePng(WorkDir(), "a.png",
                                                testsupport::SolidImage(4, 4, qRgb(1, 2, 3)));
    ASSERT_TRUE(m_manager->SaveSkin(WorkDir() + QStringLiteral("w.tsf"), true));
    EXPECT_FALSE(TQelBitmap::FromFile(image).isNull());
    QString error;
    ASSERT_TRUE(m_manager->SaveSkin(WorkDir() + QStringLiteral("sub/w.tsf"), true, &error))
        << error.toStdString();
    EXPECT_TRUE(QFile::exists(WorkDir() + QStringLiteral("sub/a.png")));
    EXPECT_FALSE(QFile::exists(WorkDir() + QStringLiteral("sub/sub")));
}

} // namespace
