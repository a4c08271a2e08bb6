// Tooltip skins written back as their own file: only the changed values
// change, in place; the plug-in's own keys are read and kept.
#include "TestFiles.h"
#include "TestSupport.h"

#include "core/Errors.h"
#include "core/ImageLoader.h"
#include "core/QelImage.h"
#include "core/TextCodec.h"
#include "tooltip/TypperSkinManager.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A skin as authors write them: comments, blanks around "=", a blank after a
// value, an "X-effect = 0", no [Sidebar], the plug-in's Enable-coloring.
QStringList HandWritten()
{
    return { "; A skin made by hand",
             ";\tcomments stay where they are",
             "",
             "[About]",
             "Author = yaho ",
             "",
             "[Background]",
             "Image = images\\back.png",
             "TM = TM_STRECH_ALL ",
             "Left = 4",
             "",
             "[Fonts]",
             "Title-face = Tahoma",
             "Title-color = 128 0 0",
             "Title-effect = FONT_BOLD",
             "Value-effect = 0",
             "Divider-color = 120 120 120",
             "",
             "[Appearance]",
             "Opacity = 90",
             "",
             "[Other]",
             "Enable-coloring = FALSE" };
}

class TooltipFidelity : public ::testing::Test
{
protected:
    QTemporaryDir root;
    std::unique_ptr<TTypperSkinManager> manager;

    void SetUp() override
    {
        TImageLoader::ClearCache();
        QDir(root.path()).mkpath(QStringLiteral("skin/images"));
        QDir(root.path()).mkpath(QStringLiteral("work"));
        testsupport::WritePng(root.filePath(QStringLiteral("skin/images")),
                              QStringLiteral("back.png"),
                              testsupport::SolidImage(8, 8, qRgb(0, 200, 0)));
        ASSERT_TRUE(WriteCp1251Lines(SkinFile(), HandWritten()));
        manager = std::make_unique<TTypperSkinManager>(
            400, 250, root.filePath(QStringLiteral("work/")));
        ASSERT_TRUE(manager->LoadSkin(SkinFile()));
    }

    QString SkinFile() const { return root.filePath(QStringLiteral("skin/hand.tsf")); }

    QStringList SavedLines(const QString &name = QStringLiteral("out/hand.tsf"))
    {
        const QString out = root.filePath(name);
        QDir().mkpath(QFileInfo(out).absolutePath());
        EXPECT_TRUE(manager->SaveSkin(out));
        QString text;
        EXPECT_TRUE(ReadTextFile(out, text));
        return SplitLines(text);
    }
};

TEST_F(TooltipFidelity, AnUneditedSkinIsWrittenByteForByte)
{
    const QString out = root.filePath(QStringLiteral("out/hand.tsf"));
    QDir().mkpath(root.filePath(QStringLiteral("out")));
    ASSERT_TRUE(manager->SaveSkin(out));
    EXPECT_EQ(testsupport::ReadFileBytes(out), testsupport::ReadFileBytes(SkinFile()));
}

TEST_F(TooltipFidelity, EnableColoringIsThePluginsKeyAndTakesTheChoice)
{
    EXPECT_FALSE(manager->Coloring());
    manager->SetColoring(true);
    QStringList expected = HandWritten();
    expected.last() = QStringLiteral("Enable-coloring = TRUE");
    // "Coloring", which the plug-in does not read, is not added.
    EXPECT_EQ(SavedLines(), expected);

    // A file with both keys: both follow the choice.
    QStringList both = HandWritten();
    both << QStringLiteral("Coloring=False");
    ASSERT_TRUE(WriteCp1251Lines(SkinFile(), both));
    manager
        = std::make_unique<TTypperSkinManager>(400, 250, root.filePath(QStringLiteral("work/")));
    ASSERT_TRUE(manager->LoadSkin(SkinFile()));
    manager->SetColoring(true);
    const QStringList saved = SavedLines();
    EXPECT_TRUE(saved.contains(QStringLiteral("Enable-coloring = TRUE")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Coloring=True")));
}

TEST_F(TooltipFidelity, ChangedValuesChangeInPlaceAndUnchangedOnesStay)
{
    TTipperFont title = manager->GetTitleFont();
    title.BOLD = false; // the key stays, as "0": the plug-in resets the style
    title.Color = QStringLiteral("1  2\t3"); // stored, and refused by the preview
    EXPECT_THROW(manager->SetTitleFont(title), EConvertError);
    manager->SetOpacity(150);
    TTipperStruct sidebar = manager->GetSidebarStruct();
    sidebar.FileName = QStringLiteral("side.png");
    manager->SetSidebarStruct(sidebar);
    // A save writes no skin that names a missing picture.
    testsupport::WritePng(manager->QelWorkDir(),
                          QStringLiteral("side.png"),
                          testsupport::SolidImage(4, 4, qRgb(0, 0, 200)));

    QStringList expected = HandWritten();
    expected[13] = QStringLiteral("Title-color = 1 2 3");
    expected[14] = QStringLiteral("Title-effect = 0");
    expected[19] = QStringLiteral("Opacity = 100"); // at most 100
    // A key the file lacked comes only when its value changed: the picture,
    // not the margins or mode it kept.
    expected << QStringLiteral("[Sidebar]") << QStringLiteral("Image=side.png");
    EXPECT_EQ(SavedLines(), expected);
}

TEST_F(TooltipFidelity, AnImageInASubfolderIsDrawnAndCopiedWithIt)
{
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("work/images/back.png"))));
    EXPECT_EQ(manager->Background()->Bitmap().pixel(200, 120), qRgb(0, 200, 0));
    SavedLines();
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("out/images/back.png"))));
    EXPECT_EQ(TTypperSkinManager::SkinRelativePath(QStringLiteral("a\\b.png")),
              QStringLiteral("a/b.png"));
    for (const char *unsafe : { "..\\b.png", "a/../b.png", "/abs.png", "C:\\x.png", "a//b.png" })
        EXPECT_TRUE(TTypperSkinManager::SkinRelativePath(QLatin1String(unsafe)).isEmpty())
            << unsafe;
}

} // namespace
