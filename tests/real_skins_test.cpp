// The real skins as their authors and the plug-ins ship them, read in place
// from ../shared/skins (skipped when the folder is absent).
#include "ModernSkinFixture.h"
#include "RealSkins.h"
#include "ScriptedMessageBoxes.h"
#include "TestFiles.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinCheck.h"
#include "contactlist/ToolBarButtons.h"
#include "core/ImageLoader.h"
#include "core/QelRender.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"
#include "tooltip/TypperSkinManager.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ModernSkinFixture;
using testsupport::RealSkin;

namespace {

// Folders and files relative to the shared skins folder.
const char *const ContactListSkins[] = { "msf/reVistaRemixed", "msf/reVista02" };
const char *const TooltipSkins[] = { "tsf/xpmc/xpmc.tsf", "tsf/classic/classic.tsf" };

class RealContactListSkin : public ::testing::Test
{
protected:
    // Records every message box, so a test can require that loading showed none.
    testsupport::ScriptedMessageBoxes boxes;

    void SetUp() override
    {
        // Skips when the real skins are absent. The image cache is cleared so that each test reads
        // its images afresh.
        SKIP_WITHOUT_REAL_SKINS();
        TImageLoader::ClearCache();
    }

    // A fresh manager with the skin's built-in image, the skin loaded.
    static void Load(ModernSkinFixture &fx, const char *folder)
    {
        TModernSkinManager &m = fx.Manager();
        // The built-in image is set before the skin is loaded. The ASSERT returns only from this
        // helper, so callers go on even after a failed load.
        m.SetBuiltinImage(RealSkin(QLatin1String(folder) + QStringLiteral("/builtin/back.tga")));
        ASSERT_TRUE(m.LoadSkin(RealSkin(QLatin1String(folder) + QStringLiteral("/skin.msf"))));
    }

    static QStringList FileLines(const QString &fileName)
    {
        QString text;
        EXPECT_TRUE(ReadTextFile(fileName, text));
        return SplitLines(text);
    }
};

TEST_F(RealContactListSkin, LoadsWithEveryObjectThePluginDraws)
{
    for (const char *folder : ContactListSkins) {
        // Names the skin folder in any failure inside the loop.
        SCOPED_TRACE(folder);
        ModernSkinFixture fx;
        Load(fx, folder);
        TModernSkinManager &m = fx.Manager();
        EXPECT_TRUE(boxes.Calls().isEmpty()) << boxes.Messages().join(u'|').toStdString();

        const TParametrs window = m.Window()->GetParametrsStruct();
        EXPECT_TRUE(window.Fragment);
        EXPECT_TRUE(IsBuiltinImageName(window.FileName));
        ASSERT_NE(m.CLBackground(), nullptr);
        // The contact-list background's stretch method is Skip, so it draws nothing.
        EXPECT_EQ(m.CLBackground()->GetParametrsStruct().StrethMethod, QStringLiteral("Skip"));
        for (const TModernSimpleObject *part : { m.ScrollBarBTNup(),
                                                 m.ScrollBar(),
                                                 m.ScrollBarTUMB(),
                                                 m.ScrollBarBTNdown(),
                                                 m.FrameBG(),
                                                 m.StatusBarBG() })
            EXPECT_NE(part, nullptr);
        EXPECT_NE(m.ViewModeCurrent(), nullptr);
        EXPECT_NE(m.ViewModeSetup(), nullptr);
        EXPECT_NE(m.ViewModeReset(), nullptr);
        EXPECT_NE(m.ToolBarButtons(), nullptr);
        // These skins add no minimize buttons.
        EXPECT_EQ(m.MinimizeButtons()->Count(), 0);

        // Groups (open and closed, sub-groups) and contacts of every kind.
        QStringList conditions;
        // GetOldParametrs gives each row element's condition text, such as "Type=Group,Open=True".
        for (const TQelButton *row : m.CL()->Elements())
            conditions << m.CL()->GetOldParametrs(row->Name());
        EXPECT_GE(conditions.size(), 15);
        EXPECT_TRUE(conditions.contains(QStringLiteral("Type=Group,Open=True")));
        EXPECT_TRUE(conditions.contains(QStringLiteral("Type=Group,Open=False,Indent^0")));
        EXPECT_TRUE(conditions.contains(QStringLiteral("Type=*Contact")));
        EXPECT_TRUE(
            conditions.contains(QStringLiteral("Type=SubContact,SubPos=Last,GroupPos=Last")));
    }
}

TEST_F(RealContactListSkin, RendersARecognisableContactListFromItsBuiltinImage)
{
    for (const char *folder : ContactListSkins) {
        SCOPED_TRACE(folder);
        ModernSkinFixture fx;
        Load(fx, folder);
        TModernSkinManager &m = fx.Manager();
        // The background bitmap is emptied before rendering.
        m.BG()->SetBitmap(QImage());
        const QImage drawn = m.MRender()->RenderToImage();
        ASSERT_EQ(drawn.size(), QSize(230, 460));
        // Rows with a picture of their own: contacts, groups, sub-groups.
        int rowsDrawn = 0;
        for (const TQelButton *row : m.CL()->Elements()) {
            const QImage &picture = row->Bitmap();
            bool any = false;
            // Samples every third column on the bottom and middle rows. Any pixel with non-zero
            // alpha counts the row as drawn.
            for (int x = 0; x < picture.width() && !any; x += 3)
                any = qAlpha(picture.pixel(x, picture.height() - 1)) > 0
                    || qAlpha(picture.pixel(x, picture.height() / 2)) > 0;
            rowsDrawn += any;
        }
        EXPECT_GE(rowsDrawn, 5);
        EXPECT_GT(qAlpha(m.ScrollBarBTNup()->Element()->Bitmap().pixel(8, 8)), 0);

        // Without the built-in image those glyphs draw nothing: nearly every
        // pixel of the window came from it.
        m.SetBuiltinImage(QString());
        // The same window rendered again with the built-in image removed.
        const QImage bare = m.MRender()->RenderToImage();
        int opaque = 0;
        int differing = 0;
        // A step of 5 samples 46 columns by 92 rows, 4232 points. The checks below need more than
        // 3808 of them (90%).
        for (int y = 0; y < 460; y += 5)
            for (int x = 0; x < 230; x += 5) {
                opaque += qAlpha(drawn.pixel(x, y)) > 0;
                differing += drawn.pixel(x, y) != bare.pixel(x, y);
            }
        EXPECT_GT(opaque, 46 * 92 * 9 / 10);
        EXPECT_GT(differing, 46 * 92 * 9 / 10);
    }
}

TEST_F(RealContactListSkin, SavedWithoutAnEditGivesItsBytesButTheDateLine)
{
    for (const char *folder : ContactListSkins) {
        SCOPED_TRACE(folder);
        ModernSkinFixture fx;
        Load(fx, folder);
        // The output folder must exist before saving.
        const QString out = fx.Path(QStringLiteral("out/skin.msf"));
        QDir().mkpath(fx.Path(QStringLiteral("out")));
        fx.Manager().SaveSkin(out, false);
        QByteArray saved = testsupport::ReadBytes(out);
        const QByteArray original
            = testsupport::ReadBytes(RealSkin(QLatin1String(folder) + QStringLiteral("/skin.msf")));
        // The date line closes the file: the file's own bytes come first.
        ASSERT_TRUE(saved.startsWith(original));
        // The appended line begins with a fixed prefix, followed by the save date.
        EXPECT_TRUE(saved.mid(original.size()).startsWith(";Mod by Tavrelle 0.8.5 b2 at "));
        // Exactly one line is added.
        EXPECT_EQ(saved.count('\n') - original.count('\n'), 1);
        // Nothing is copied for the built-in image.
        EXPECT_TRUE(QDir(fx.Path(QStringLiteral("out/skin"))).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(RealContactListSkin, ChangingOneAlphaChangesThatLineAndTheDateLineOnly)
{
    for (const char *folder : ContactListSkins) {
        SCOPED_TRACE(folder);
        ModernSkinFixture fx;
        Load(fx, folder);
        TModernSkinManager &m = fx.Manager();
        TParametrs thumb = m.ScrollBarTUMB()->GetParametrsStruct();
        // Changing only the thumb's alpha to 77 must alter its own line alone.
        thumb.Alpha = 77;
        m.ScrollBarTUMB()->SetParametrsStruct(thumb);

        const QStringList original
            = FileLines(RealSkin(QLatin1String(folder) + QStringLiteral("/skin.msf")));
        // The lines the save would write, with the current date in the closing line.
        const QStringList saved = m.SkinFileLines(false, QDateTime::currentDateTime());
        ASSERT_EQ(saved.size(), original.size() + 1);
        QStringList changed;
        // Compares only the original line positions. The extra last line is the date line, checked
        // below.
        for (int i = 0; i < original.size(); ++i)
            if (saved[i] != original[i])
                changed << saved[i];
        ASSERT_EQ(changed.size(), 1);
        EXPECT_TRUE(changed.first().startsWith(QStringLiteral("$$Scroll/Thumb")));
        EXPECT_TRUE(changed.first().endsWith(QStringLiteral(",77")));
        EXPECT_TRUE(saved.last().startsWith(QStringLiteral(";Mod by Tavrelle")));
    }
}

TEST_F(RealContactListSkin, TheCheckFindsWhatThePluginWouldMisread)
{
    const QString file = RealSkin(QStringLiteral("msf/reVistaRemixed/skin.msf"));
    const QStringList lines = FileLines(file);
    TModernCheckOptions options;
    // Images are looked up in the skin's resource folder, with the built-in image given as well.
    options.ImageFolder = ModernSkinResourceFolder(file, lines);
    options.BuiltinImage = RealSkin(QStringLiteral("msf/reVistaRemixed/builtin/back.tga"));
    QStringList found;
    for (const TSkinIssue &issue : CheckModernSkin(lines, options))
        found << issue.Text;
    // Selectors whose glyphs the skin never defines, and the scroll thumb's
    // fragment, which reaches below the 70 pixels of the built-in image.
    EXPECT_TRUE(found.contains(MsgCheckSelectorWithoutGlyph + "$$EventArea"));
    EXPECT_TRUE(found.contains(MsgCheckSelectorWithoutGlyph + "$$ViewMode"));
    // The thumb's fragment starts at y 50 with height 22, reaching row 72 of an image 70 rows
    // tall.
    EXPECT_TRUE(found.contains(MsgCheckFragmentOutside + "24,50,7,22 (126 x 70)"));
    // Every glyph the skin defines is used by some selector, so no unused-glyph issue appears.
    EXPECT_EQ(found.filter(MsgCheckUnusedGlyph).size(), 0);
}

TEST_F(RealContactListSkin, TooltipSkinsAreSavedByteForByte)
{
    for (const char *skin : TooltipSkins) {
        SCOPED_TRACE(skin);
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("work"));
        QDir(root.path()).mkpath(QStringLiteral("out"));
        // A 400 x 250 manager whose working folder lies inside the temporary directory, so the
        // test leaves no files behind.
        TTypperSkinManager manager(400, 250, root.filePath(QStringLiteral("work/")));
        ASSERT_TRUE(manager.LoadSkin(RealSkin(QLatin1String(skin))));
        const QString out = root.filePath(QStringLiteral("out/skin.tsf"));
        ASSERT_TRUE(manager.SaveSkin(out));
        // Saving without an edit must reproduce the file byte for byte.
        EXPECT_EQ(testsupport::ReadFileBytes(out),
                  testsupport::ReadFileBytes(RealSkin(QLatin1String(skin))));
        // Its pictures came along.
        EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("out/preview.jpg"))));
    }
}

} // namespace
