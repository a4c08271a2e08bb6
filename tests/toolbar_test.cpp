/*
 * Tests for a toolbar of ten buttons: how it builds them, spreads one set of three states to all
 * of them, and saves those states. They also cover how it lays the buttons out within a width
 * limit, draws standard or packed icons on them, and raises and frees them. Each test builds the
 * toolbar on the fixture's window item, with 5 and 20 as its last two arguments.
 */
#include "contactlist/ToolBarButtons.h"
#include "core/Errors.h"
#include "core/QelRender.h"

#include "ModernSkinFixture.h"
#include "ObjectSceneTest.h"
#include "SceneItems.h"
#include "TestSupport.h"


#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testsupport::ImageState;
using testsupport::ItemBounds;
using testsupport::SolidState;

// The state every new button carries in each of its three places, as its command line shows.
const QString None = QStringLiteral("StretchBoth,none.png,0,0,0,0,255");

using testsupport::IconFile;

class ToolBarTest : public testsupport::ObjectSceneTest
{
protected:
    std::unique_ptr<TToolBarButtons> Make(const QString &parametrs = QString())
    {
        // The toolbar is created on the scene's window item, in the fixture's work folder.
        return std::make_unique<TToolBarButtons>(workDir, parametrs, owner, 5, 20);
    }

    QString WriteFile(const QString &name, const QByteArray &data)
    {
        // The file goes into the test's temporary folder; its full path is returned for
        // SetIconPack and ReadIconPack.
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return file.fileName();
    }

    static TQelButton *Item(const TToolBarButtons &bar, int n)
    {
        // Buttons are numbered from 1, as in their names.
        return bar.Elements()[n - 1]->Element();
    }

    // The centre pixel of a button's normal picture, where every icon draws.
    static QRgb Centre(const TToolBarButtons &bar, int n) { return Item(bar, n)->Bitmap().pixel(11, 12); }

};

TEST_F(ToolBarTest, NewToolBarBuildsTenEmptyButtonsAtTheirCreationPlaces)
{
    const auto bar = Make();
    EXPECT_EQ(bar->IconPack(), "QEL Standart icons");
    EXPECT_TRUE(bar->Visible());
    // A new toolbar's limit is 225.
    EXPECT_EQ(bar->Lh(), 225);
    EXPECT_EQ(owner->childItems().size(), 10);
    for (int n = 1; n <= 10; ++n) {
        const TModernHardObject *button = bar->Elements()[n - 1];
        const TQelButton *item = button->Element();
        EXPECT_EQ(button->Name(), QStringLiteral("ToolBarButton%1").arg(n));
        EXPECT_EQ(button->CommandLine(),
                  QStringLiteral("$ToolBarButton%1:Button,").arg(n) + None + u',' + None + u',' + None);
        EXPECT_EQ(item->Name(), button->Name());
        // Button n stands 25 pixels after button n-1, starting at (2, 3), and each is 22 by 24:
        // button 3 is at (52, 3).
        EXPECT_EQ(ItemBounds(item),
                  QRectF((n - 1) * 25 + 2, 3, 22, 24));
    }
    QStringList al, bl, cl;
    bar->Save(al, bl, cl);
    // All ten buttons hold only the default state, so nothing is saved.
    EXPECT_EQ(al + bl + cl, QStringList()); // nothing to write
}

TEST_F(ToolBarTest, StandardIconsAreDrawnOnTransparentButtons)
{
    const auto bar = Make();
    for (int n = 1; n <= 10; ++n) {
        // Button n draws IconN.png from the standard icon folder.
        const QString path = bar->IconSD() + QStringLiteral("Icon%1.png").arg(n);
        ASSERT_TRUE(QFile::exists(path)) << qPrintable(path);
        const QImage icon = TQelBitmap::FromFile(path);
        for (const QImage *picture : {&Item(*bar, n)->Bitmap(), &Item(*bar, n)->BitmapHot(),
                                      &Item(*bar, n)->BitmapDown()}) {
            ASSERT_EQ(picture->size(), QSize(22, 24));
            EXPECT_EQ(qAlpha(picture->pixel(0, 0)), 0);
            // Each of the three pictures has a transparent corner and the icon file's own pixel at
            // the centre.
            EXPECT_EQ(picture->pixel(11, 12), icon.pixel(11, 12)) << n;
        }
    }
    // Not every icon is the same picture.
    EXPECT_NE(Centre(*bar, 1), Centre(*bar, 2));
}

TEST_F(ToolBarTest, CreatedFromAReadCommandEveryButtonTakesTheStates)
{
    // One command for all the buttons, with a solid state in the second place.
    const auto bar = Make(QStringLiteral("$ToolBarButtons:Button,") + None + u','
                          + QStringLiteral("Solid,none.png,0,1,2,3,255,") + None);
    for (int n = 1; n <= 10; ++n) {
        // Each button gets its own name in the command while keeping the shared states.
        EXPECT_EQ(bar->Elements()[n - 1]->CommandLine(),
                  QStringLiteral("$ToolBarButton%1:Button,").arg(n) + None
                      + QStringLiteral(",Solid,none.png,0,1,2,3,255,") + None);
    }
    QStringList al, bl, cl;
    bar->Save(al, bl, cl);
    // Only the non-default state is saved, once for the whole bar, keeping its colour and alpha.
    EXPECT_EQ(al, QStringList{"$ToolBarButtonFocused=sGlyph,Solid,1,2,3,255"});
    EXPECT_EQ(bl, QStringList{"s$ToolBarButtonFocused:Button,Hovered=True"});
}

TEST_F(ToolBarTest, BadCommandRaisesAndLeavesNoItem)
{
    // The command lacks fields, so construction throws and no button stays on the window item.
    EXPECT_THROW(Make(QStringLiteral("$ToolBarButtons:Button,Solid,none.png,0,1,2")), EConvertError);
    EXPECT_TRUE(owner->childItems().isEmpty());
}

TEST_F(ToolBarTest, PressedStateGoesToAllTenAndIsSavedOnce)
{
    const auto bar = Make();
    bar->SetParametrsStruct(3, ImageState(QStringLiteral("down.png")));
    for (const TModernHardObject *button : bar->Elements())
        EXPECT_EQ(button->GetParametrsStruct(3).FileName, "down.png");
    // Each of the ten buttons uses the file once.
    EXPECT_EQ(bar->IsUsedResource(QStringLiteral("down.png")), 10);

    QStringList al, bl, cl;
    bar->Save(al, bl, cl);
    // The pressed state is written once, not once per button.
    EXPECT_EQ(al, QStringList{"$ToolBarButtonPressed=sGlyph,Image,down.png,StretchBoth,0,0,0,0,255"});
    EXPECT_EQ(bl, QStringList{"s$ToolBarButtonPressed:Button,Pressed=True"});
}

TEST_F(ToolBarTest, AllThreeStatesSaveInTheirOrders)
{
    const auto bar = Make();
    bar->SetParametrsStruct(1, ImageState(QStringLiteral("n.png")));
    bar->SetParametrsStruct(2, SolidState(4, 5, 6));
    bar->SetParametrsStruct(3, ImageState(QStringLiteral("n.png")));
    // Two states use the file in each of the ten buttons, giving 20.
    EXPECT_EQ(bar->IsUsedResource(QStringLiteral("n.png")), 20);

    QStringList al, bl, cl;
    bar->Save(al, bl, cl);
    EXPECT_EQ(al, QStringList({"$ToolBarButtonNormal=sGlyph,Image,n.png,StretchBoth,0,0,0,0,255",
                               "$ToolBarButtonFocused=sGlyph,Solid,4,5,6,255",
                               "$ToolBarButtonPressed=sGlyph,Image,n.png,StretchBoth,0,0,0,0,255"}));
    // The style lines come in the reverse order of the state lines.
    EXPECT_EQ(bl, QStringList({"s$ToolBarButtonPressed:Button,Pressed=True",
                               "s$ToolBarButtonFocused:Button,Hovered=True",
                               "s$ToolBarButtonNormal:Button"}));
}

TEST_F(ToolBarTest, SolidStateKeepsTheIconOnTop)
{
    const auto bar = Make();
    bar->SetParametrsStruct(2, SolidState(255, 0, 0));
    const TQelButton *item = Item(*bar, 1);
    // The hot picture is filled with the solid colour outside the icon, while its centre still
    // shows the icon as the normal picture does.
    EXPECT_EQ(item->BitmapHot().pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(item->BitmapHot().pixel(11, 12), item->Bitmap().pixel(11, 12));
}

// One layout: the place, the limit, and how many leading buttons fit.
struct PositionCase
{
    int x;
    int y;
    int limit;
    int shown; // buttons 1 to `shown` are visible
};

class ToolBarPosition : public ToolBarTest, public ::testing::WithParamInterface<PositionCase>
{};

TEST_P(ToolBarPosition, ShowsTheButtonsThatEndWithinTheLimit)
{
    const PositionCase &c = GetParam();
    const auto bar = Make();
    bar->SetPosition(c.x, c.y, c.limit);
    for (int n = 1; n <= 10; ++n) {
        const TQelButton *item = Item(*bar, n);
        EXPECT_EQ(item->X(), c.x + (n - 1) * 25 + 2);
        EXPECT_EQ(item->Y(), c.y + 3);
        // Button n's right edge is x + (n-1)*25 + 24, and it is shown only when that is at most
        // the limit. With x 5 and limit 225, button 8 ends at 204 and button 9 at 229, so 8
        // buttons show.
        EXPECT_EQ(item->Visible(), n <= c.shown) << "button " << n;
    }
    EXPECT_EQ(bar->Lx(), c.x);
    EXPECT_EQ(bar->Ly(), c.y);
    EXPECT_EQ(bar->Lh(), c.limit);
}

// Limit 0 hides even button 1, which ends at 24, while limit 1000 shows all ten.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ToolBarPosition,
                         ::testing::Values(PositionCase{5, 20, 225, 8},
                                           PositionCase{0, 0, 100, 4},
                                           // Button 4 ends exactly at 99: shown.
                                           PositionCase{0, 0, 99, 4},
                                           PositionCase{0, 0, 98, 3},
                                           PositionCase{0, 0, 1000, 10},
                                           PositionCase{0, 0, 0, 0}));

TEST_F(ToolBarTest, SetVisibleHidesAllAndShowsThoseThatFit)
{
    const auto bar = Make();
    bar->SetPosition(5, 20, 225);
    // Hiding the bar hides every button, regardless of the limit.
    bar->SetVisible(false);
    EXPECT_FALSE(bar->Visible());
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(Item(*bar, n)->Visible()) << n;
    // Showing it again re-applies the last limit, so only eight buttons come back, and the place
    // stays: button 1 is at 5 + 2 = 7.
    bar->SetVisible(true);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(Item(*bar, n)->Visible(), n <= 8) << n;
    EXPECT_EQ(Item(*bar, 1)->X(), 7);
}

TEST_F(ToolBarTest, IconPackWithThreeIconsRepeatsItsLast)
{
    const QList<QRgb> colours{qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 255), qRgba(0, 0, 255, 255)};
    const QString pack = WriteFile(QStringLiteral("three.ico"), IconFile(colours));
    // The pack file yields one image per colour.
    ASSERT_EQ(TToolBarButtons::ReadIconPack(pack).size(), 3);

    const auto bar = Make();
    bar->SetIconPack(pack);
    EXPECT_EQ(bar->IconPack(), pack);
    for (int n = 1; n <= 10; ++n) {
        // Buttons past the third reuse the third icon: button 7 takes colours[2].
        const QRgb expected = colours[std::min(n, 3) - 1];
        EXPECT_EQ(Centre(*bar, n), expected) << "button " << n;
        EXPECT_EQ(Item(*bar, n)->BitmapDown().pixel(11, 12), expected) << "button " << n;
        // The 16 x 16 icon sits at (3, 4); the border around it stays clear.
        EXPECT_EQ(qAlpha(Item(*bar, n)->Bitmap().pixel(1, 1)), 0);
        // (1, 1) and (20, 22) lie outside the icon area of 3..18 by 4..19, while (11, 12) lies
        // inside it.
        EXPECT_EQ(qAlpha(Item(*bar, n)->Bitmap().pixel(20, 22)), 0);
    }
}

TEST_F(ToolBarTest, FilesWithoutIconsDrawNoIcon)
{
    const QString png = testsupport::WritePng(dir.path(), QStringLiteral("picture.png"),
                                              testsupport::SolidImage(16, 16, qRgba(9, 9, 9, 255)));
    const QString text = WriteFile(QStringLiteral("notes.ico"), "not an icon");
    const QString empty = WriteFile(QStringLiteral("empty.ico"), IconFile({}));
    // A PNG, a text file, an icon file with no images and a missing path all give no icons, and
    // the buttons stay clear at the centre.
    for (const QString &pack : {png, text, empty, dir.filePath(QStringLiteral("missing.ico"))}) {
        const auto bar = Make();
        bar->SetIconPack(pack);
        EXPECT_TRUE(TToolBarButtons::ReadIconPack(pack).isEmpty()) << qPrintable(pack);
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(qAlpha(Centre(*bar, n)), 0) << qPrintable(pack) << " button " << n;
    }
}

TEST_F(ToolBarTest, BackToStandardIcons)
{
    const auto bar = Make();
    // The standard centre is taken before switching packs, to compare against after switching
    // back.
    const QRgb standard = Centre(*bar, 5);
    bar->SetIconPack(WriteFile(QStringLiteral("one.ico"), IconFile({qRgba(1, 2, 3, 255)})));
    EXPECT_EQ(Centre(*bar, 5), qRgba(1, 2, 3, 255));
    // StandardIcons switches back to the standard icon folder.
    bar->SetIconPack(TToolBarButtons::StandardIcons);
    EXPECT_EQ(Centre(*bar, 5), standard);
}

TEST_F(ToolBarTest, RedrawingDoesNotStackIconsOnAMissingImage)
{
    const auto bar = Make();
    bar->SetParametrsStruct(1, ImageState(QStringLiteral("missing.png")));
    // Button 3's picture with a missing normal image is the reference; redrawing must give the
    // same picture, not an icon drawn over the last one.
    const QImage first = Item(*bar, 3)->Bitmap();
    bar->RedrawIcons();
    bar->RedrawIcons();
    EXPECT_EQ(Item(*bar, 3)->Bitmap(), first);
}

TEST_F(ToolBarTest, BringToFrontRaisesTheButtonsAndDestroyFreesThem)
{
    auto bar = Make();
    auto *later = new TQelImage(owner);
    // The other item is raised first, so the bar has to raise its buttons above it.
    later->BringToFront();
    bar->BringToFront();
    for (int n = 1; n <= 10; ++n)
        EXPECT_GT(Item(*bar, n)->zValue(), later->zValue()) << n;
    // Buttons are raised in order, so the last one stands highest.
    EXPECT_GT(Item(*bar, 10)->zValue(), Item(*bar, 1)->zValue());

    // Destroying the bar removes its ten items, so only the other item stays on the window item.
    bar.reset();
    EXPECT_EQ(owner->childItems().size(), 1);
}

} // namespace
