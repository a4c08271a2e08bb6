// Numbers from skin files that would overflow the layouts or ask for
// gigabytes of pictures: the previews take them bounded, and the skin keeps
// and writes back the file's own values.

#include "ModernSkinFixture.h"
#include "SkinCommands.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "core/QelHardObject.h"
#include "core/QelImage.h"
#include "core/QelText.h"
#include "core/SizeBounds.h"
#include "core/TextCodec.h"
#include "tooltip/TypperSkinManager.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using testsupport::DefaultStates;
using testsupport::ModernSkinFixture;

namespace {

// The int extremes are the values most likely to wrap a sum such as a position plus a margin or
// padding, so each test below feeds them in together with numbers that are large but safe to add.
constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

// Far beyond any preview, far from the int limits: nothing wrapped.
constexpr double Reasonable = 100000;

// Only magnitudes are checked: X and Y may be negative but must stay within Reasonable of zero,
// and width and height get only an upper bound here. The item's name is streamed into each
// failure, so a failing loop pass tells which element broke.
void ExpectReasonable(const TQelItem *item)
{
    EXPECT_LE(std::abs(item->X()), Reasonable) << item->Name().toStdString();
    EXPECT_LE(std::abs(item->Y()), Reasonable) << item->Name().toStdString();
    EXPECT_LE(item->Width(), Reasonable) << item->Name().toStdString();
    EXPECT_LE(item->Height(), Reasonable) << item->Name().toStdString();
}

} // namespace

// "-100000000" made `info` draw a 200-million-pixel-wide list (6.6 GB);
// the int extremes wrapped the layout's sums.
TEST(SizeBounds, ClientMarginsFromAFileAreLaidOutBoundedAndWrittenBackAsTheyWere)
{
    // Two margins are large but in range and two are the int limits. A fresh fixture is built on
    // each pass, so nothing loaded for one value carries over to the next.
    for (const int margin : { -100000000, IntMin, IntMax, 100000000 }) {
        SCOPED_TRACE(margin);
        ModernSkinFixture fx;
        QDir().mkpath(fx.Path(QStringLiteral("Huge")));
        const QString value = QStringLiteral("b%1").arg(margin);
        testsupport::WriteSkinFile(fx.Path(QStringLiteral("Huge.msf")),
                                   { QStringLiteral("[CLUI]"),
                                     QStringLiteral("TopClientMargin=") + value,
                                     QStringLiteral("LeftClientMargin=") + value,
                                     QStringLiteral("RightClientMargin=") + value,
                                     QStringLiteral("BottomClientMargin=") + value });
        TModernSkinManager &m = fx.Manager();
        // These objects are created before the load because the checks below read their elements
        // after it. Each index is passed an empty string.
        for (int index : { eiToolBarBG,
                           eiScrollBar,
                           eiScrollBarBTNup,
                           eiViewModeBG,
                           eiViewModeCurrent,
                           eiViewModeSetup,
                           eiEventAreaBG,
                           eiCLBackground })
            m.CreateObject(index, QString());
        ASSERT_TRUE(m.LoadSkin(fx.Path(QStringLiteral("Huge.msf"))));
        // The manager must report the file's number unchanged, IntMin and IntMax included, while
        // the geometry checked below stays bounded. The stored value and the laid-out value are
        // kept apart.
        EXPECT_EQ(m.LeftFreeSpace(), margin);
        EXPECT_EQ(m.BottomFreeSpace(), margin);
        ExpectReasonable(m.CL()->MCLOList());
        ExpectReasonable(m.CL()->BGMainObject());
        for (const TModernSimpleObject *object :
             { m.ToolBarBG(), m.ScrollBar(), m.ViewModeBG(), m.EventAreaBG(), m.CLBackground() })
            ExpectReasonable(object->Element());
        ExpectReasonable(m.ViewModeCurrent()->Element());
        // Writing back must reproduce the file's own text. For IntMin, for example, the line must
        // read LeftClientMargin=b-2147483648, not a bounded value.
        EXPECT_TRUE(m.SkinFileLines(false, QDateTime())
                        .contains(QStringLiteral("LeftClientMargin=") + value));
    }
}

// A frame button's four numbers may be anything: its place and size come
// out bounded, and its command line keeps the file's numbers.
TEST(SizeBounds, FrameButtonNumbersFromAFileNeitherOverflowNorAllocateGigabytes)
{
    // Each entry is four comma-separated numbers that are spliced verbatim into the button
    // command, so the TagString check further down can look for the same text.
    const QString extremes[] = {
        QStringLiteral("%1,%2,%3,%4").arg(IntMin).arg(IntMin).arg(IntMax).arg(IntMax),
        QStringLiteral("%1,0,%2,20").arg(IntMax).arg(IntMin),
        QStringLiteral("-100000,-100000,100000,100000"),
    };
    // Every binding string is crossed with every set of numbers, which gives 6 x 3 = 18 runs, each
    // with its own fixture.
    for (const char *binding : { "-----", "R-R--", "-B-B-", "RBRB-", "C-C--", "CBCB-" }) {
        for (const QString &numbers : extremes) {
            SCOPED_TRACE((QLatin1String(binding) + u' ' + numbers).toStdString());
            ModernSkinFixture fx;
            TModernButtonsList *close = fx.Manager().CloseButtons();
            // For the third set and binding "-----" the command reads
            // sPush,c,-100000,-100000,100000,100000,-----,0,0,h, followed by DefaultStates(3).
            const QString command = QStringLiteral("sPush,c,") + numbers + u','
                + QLatin1String(binding) + QStringLiteral(",0,0,h,") + DefaultStates(3);
            TQelButton *button = close->Add(QStringLiteral("SPUSH"), command);
            ASSERT_NE(button, nullptr);
            ExpectReasonable(button);
            // The product is taken in qint64, so the check itself cannot wrap however large the
            // bitmap's two int sides turn out to be.
            EXPECT_LE(qint64(button->Bitmap().width()) * button->Bitmap().height(),
                      qint64(MaxPreviewExtent) * MaxPreviewExtent);
            // TagString must still hold the unbounded numbers, because the bounding applies to the
            // button's geometry only.
            EXPECT_TRUE(button->TagString().contains(numbers));
        }
    }
}

// Paddings and indents near the int limits overflowed the tooltip layout's
// sums; a huge sidebar width asked for a picture of that width.
TEST(SizeBounds, TooltipLayoutValuesFromAFileAreLaidOutBoundedAndWrittenBackAsTheyWere)
{
    // One temporary directory holds the skin file, the work folder and the saved copy. huge.tsf
    // and saved.tsf are overwritten on each of the three passes.
    QTemporaryDir root;
    const QString skin = root.filePath(QStringLiteral("huge.tsf"));
    // 2000000000 is below IntMax, yet adding any two such paddings exceeds it (4000000000 >
    // 2147483647). It therefore exercises wrapping without sitting at the limit.
    for (const int value : { IntMax, IntMin, 2000000000 }) {
        SCOPED_TRACE(value);
        const QString number = QString::number(value);
        QStringList lines { QStringLiteral("[Appearance]") };
        // All eight keys get the same number, so every sum of paddings and indents in the layout
        // is at its worst at the same time.
        for (const char *key : { "General-padding",
                                 "Title-indent",
                                 "Text-indent",
                                 "Value-indent",
                                 "Text-padding",
                                 "Outer-avatar-padding",
                                 "Inner-avatar-padding",
                                 "Sidebar-width" })
            lines << QLatin1String(key) + u'=' + number;
        lines << QStringLiteral("[Other]");
        ASSERT_TRUE(WriteCp1251Lines(skin, lines));
        TTypperSkinManager tipper(400, 250, root.filePath(QStringLiteral("work/")));
        ASSERT_TRUE(tipper.LoadSkin(skin));
        // As with the contact list, the getters return the file's value untouched, even IntMin for
        // a padding.
        EXPECT_EQ(tipper.GeneralPadding(), value);
        EXPECT_EQ(tipper.GetSidebarWidth(), value);
        for (int i = 0; i < TTypperSkinManager::TipperTextCount; ++i)
            ExpectReasonable(tipper.TextItem(TTypperSkinManager::TTipperText(i)));
        for (int i = 0; i < TTypperSkinManager::ExrasCount; ++i)
            ExpectReasonable(tipper.ExrasValue(i));
        ExpectReasonable(tipper.Avatar());
        ExpectReasonable(tipper.Sidebar());
        // Besides the position bound, the sidebar picture's width is capped at MaxPreviewExtent,
        // so Sidebar-width=2147483647 does not ask for a bitmap that wide.
        EXPECT_LE(tipper.Sidebar()->Bitmap().width(), MaxPreviewExtent);
        // Positive paddings and indents put the title to the right of the
        // tooltip's left edge, never (wrapped) to its left.
        if (value > 0)
            EXPECT_GT(tipper.TextItem(TTypperSkinManager::ttSimpleTitle)->X(), 0);

        const QString saved = root.filePath(QStringLiteral("saved.tsf"));
        ASSERT_TRUE(tipper.SaveSkin(saved));
        QString text;
        ASSERT_TRUE(ReadTextFile(saved, text));
        // The saved file must carry the same text as the input, for example
        // Sidebar-width=-2147483648 for IntMin. This shows that the bound never reached the stored
        // setting.
        EXPECT_TRUE(text.contains(QStringLiteral("Sidebar-width=") + number));
        EXPECT_TRUE(text.contains(QStringLiteral("Inner-avatar-padding=") + number));
    }
}

// Here the avatar size comes from the setter, not from a file. The three values are applied in
// turn to one tipper, so each check runs on top of the previous setting.
TEST(SizeBounds, TheAvatarSizeFromTheSettingsIsBounded)
{
    QTemporaryDir root;
    TTypperSkinManager tipper(400, 250, root.filePath(QStringLiteral("work/")));
    for (const int size : { IntMax, IntMin, 100000 }) {
        tipper.SetAvatarSize(size);
        ExpectReasonable(tipper.Avatar());
        // The getter must not go negative, so after SetAvatarSize(IntMin) it reports zero or more
        // rather than the value that was set.
        EXPECT_GE(tipper.GetAvatarSize(), 0);
    }
}
