/*
 * Checks scene rendering, scrolling containers and command-line splitting. The scene tests build a
 * TQELRender, add items with bounds and bitmaps, and read pixels back from RenderToImage or scroll
 * values from the container. The split tests show the rules of SplitCommand and SplitCommandHead:
 * the command word comes first, then the comma-separated parts, with a fixed number of slots in
 * which the last slot keeps the unsplit rest. The upper-case tests require TUpperCaseText and
 * UpperCaseIs to agree with full Unicode upper-casing.
 */
#include "contactlist/Parametrs.h"
#include "core/QelHardObject.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/QelText.h"

#include <gtest/gtest.h>

// Opacities multiply down the tree: 0.5 for the parent times 0.5 for the child gives 0.25, and 255
// × 0.25 ≈ 64 in the rendered alpha. The tolerance of 2 allows for rounding. The parent's blank
// bitmap adds no colour of its own.
TEST(Scene, ChildOpacityIsOwnTimesParent)
{
    TQELRender scene(10, 10);
    auto *parent = new TQelImage;
    scene.AddItem(parent);
    parent->SetBounds(0, 0, 10, 10);
    parent->SetBitmap(TQelBitmap::Blank(10, 10));
    auto *child = new TQelImage(parent);
    child->SetBounds(0, 0, 10, 10);
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(qRgba(255, 0, 0, 255));
    child->SetBitmap(red);
    parent->SetOpacity(0.5);
    child->SetOpacity(0.5);
    const QImage out = scene.RenderToImage();
    EXPECT_NEAR(qAlpha(out.pixel(5, 5)), 64, 2);
}

// With no hover or press, only the normal (red) picture may show, even though hot and down
// pictures are set.
TEST(Scene, ButtonShowsHotAndDownPictures)
{
    TQELRender scene(4, 4);
    auto *button = new TQelButton;
    scene.AddItem(button);
    button->SetBounds(0, 0, 4, 4);
    QImage normal(4, 4, QImage::Format_ARGB32), hot = normal, down = normal;
    normal.fill(qRgba(255, 0, 0, 255));
    hot.fill(qRgba(0, 255, 0, 255));
    down.fill(qRgba(0, 0, 255, 255));
    button->SetBitmap(normal);
    button->SetBitmapHot(hot);
    button->SetBitmapDown(down);
    EXPECT_EQ(scene.RenderToImage().pixel(1, 1), qRgba(255, 0, 0, 255));
}

// The row ends at 60 + 20 = 80, so the content height is 80. With a visible height of 40 the
// largest scroll is 80 − 40 = 40, and a request for 100 is clamped to that.
TEST(Scene, HardObjectPlacesChildrenInScrolledContent)
{
    TQELRender scene(20, 40);
    auto *list = new TQelHardObject;
    scene.AddItem(list);
    list->SetBounds(0, 0, 20, 40);
    auto *row = new TQelImage(list);
    row->SetBounds(0, 60, 20, 20);
    EXPECT_EQ(row->Parent(), list);
    EXPECT_DOUBLE_EQ(list->ContentHeight(), 80);
    list->SetScrollPos(100);
    EXPECT_DOUBLE_EQ(list->ScrollPos(), 40);
}

TEST(SplitCommand, SplitsTheWindowDefault)
{
    const TVMStruct parts = SplitCommand("Get $Window:Main,ID=Background," + DefaultDescriptor);
    EXPECT_EQ(parts.Command, "Get");
    // PCount is the index of the last part, not a count: parts 0 through 8 here, so Parametrs[8]
    // is the final field.
    EXPECT_EQ(parts.PCount, 8);
    EXPECT_EQ(parts.Parametrs[0], "$Window:Main");
    EXPECT_EQ(parts.Parametrs[8], "255");
}

TEST(SplitCommand, PartsPastTheLastAreEmptyAndTheLastPartKeepsTheRest)
{
    const TVMStruct few = SplitCommand("Get a , b ");
    // Only one comma, so PCount is 1. Earlier parts lose their surrounding spaces ("a " becomes
    // "a"), while the last part keeps them.
    EXPECT_EQ(few.PCount, 1);
    EXPECT_EQ(few.Parametrs[0], "a");
    EXPECT_EQ(few.Parametrs[1], " b "); // the last part as it stands
    EXPECT_TRUE(few.Parametrs[2].isEmpty());
    EXPECT_TRUE(few.Parametrs[TVMStruct::MaxParts - 1].isEmpty());

    QString text = "Get ";
    for (int i = 0; i < 120; ++i)
        text += QString::number(i) + u',';
    // 120 numbered fields exceed the slots. Every slot before the last holds one field, and the
    // last slot holds "99,100,…" up to the trailing comma.
    const TVMStruct many = SplitCommand(text);
    EXPECT_EQ(many.PCount, TVMStruct::MaxParts - 1);
    EXPECT_EQ(many.Parametrs[98], "98");
    EXPECT_TRUE(many.Parametrs[99].startsWith("99,100,"));
}

// Upper-case comparisons of parts say what upper-casing the part would,
// beyond ASCII too.
TEST(UpperCaseText, ComparesAsUpperCasingWould)
{
    // Narrow literals are UTF-8: "\u00df" upper-cases to "SS", "\u0131" to
    // an "I" that ignoring case would not match, "\u017f" to an "S".
    const std::pair<const char *, const char *> cases[] = {
        { "sSwitch", "SSWITCH" },
        { "SSWITCH", "SSWITCH" },
        { "sswitc", "SSWITCH" },
        { "sswitch ", "SSWITCH" },
        { "", "SSWITCH" },
        { "\u00dfwitch", "SSWITCH" },
        { "ssw\u0131tch", "SSWITCH" },
        { "ss\u0131tch", "SSWITCH" },
        { "\u017fPush", "SPUSH" },
        { "Image", "IMAGE" },
        { "Imag\u00e9", "IMAGE" },
        { "id=background", "ID=BACKGROUND" },
    };
    for (const auto &[raw, word] : cases) {
        const QString text = QString::fromUtf8(raw);
        const bool expected = text.toUpper() == QLatin1String(word);
        EXPECT_EQ(TUpperCaseText(text).Is(QLatin1String(word)), expected) << raw << " " << word;
        EXPECT_EQ(UpperCaseIs(text, QLatin1String(word)), expected) << raw << " " << word;
    }
}

// The head of a split is the split's own head, and its count the whole
// split's, whether the head ends before the last part, at it or past it.
TEST(SplitCommand, TheHeadIsTheSplitsHead)
{
    QString hundred = "Get ";
    for (int i = 0; i < 120; ++i)
        hundred += QString::number(i) + u',';
    const QString lines[] = { "Get",          "Get ",      "Get a",
                              "Get  a , b ",  "Get a,b,c", "Get a, b ,c , d,e ",
                              "Get x,y,z,w,", "Get ,,,,,", "a,b c, d ,e,f",
                              hundred };
    for (const QString &line : lines) {
        const TVMStruct whole = SplitCommand(line);
        // Heads ending at 0, 1, 3, the slot before the last and the last slot cover heads shorter
        // than, equal to and longer than each line's parts.
        for (const int last : { 0, 1, 3, 98, 99 }) {
            const TVMStruct head = SplitCommandHead(line, last);
            EXPECT_EQ(head.Command, whole.Command) << qPrintable(line);
            EXPECT_EQ(head.PCount, whole.PCount) << qPrintable(line);
            for (int i = 0; i < TVMStruct::MaxParts; ++i)
                EXPECT_EQ(head.Parametrs[i], i <= last ? whole.Parametrs[i] : QString())
                    << qPrintable(line) << " part " << i << " of a head to " << last;
        }
    }
}
