// The tooltip preview: its items, the layout of TipperRendeText, picture
// slots, opacity, icons and avatar.
#include "core/Errors.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/QelText.h"
#include "tooltip/TypperSkinManager.h"

#include "TestSupport.h"
#include "SceneItems.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testsupport::ItemBounds;
using T = TTypperSkinManager;

// Fixture giving each test its own manager of a 400 by 250 preview, built in a fresh temporary
// folder, so settings changed by one test never reach another.
class TipperPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT here ends the test before the manager is built if the temporary folder could
        // not be created.
        ASSERT_TRUE(m_work.isValid());
        // Width 400 and height 250 are the numbers the layout expectations below are derived from,
        // such as the avatar column at 336 = 400 - 64.
        m_manager = std::make_unique<T>(400, 250, WorkDir());
    }

    // The trailing slash lets file names be appended directly, as the picture slot test does when
    // writing blue.png.
    QString WorkDir() const { return m_work.path() + QLatin1Char('/'); }
    TQELText *Text(T::TTipperText which) const { return m_manager->TextItem(which); }

    // A label's width as the layout measures it: family and size only.
    static int PlainWidth(const TQELText *item)
    {
        // The result is truncated to int, so a text 57.8 wide counts as 57; the value column
        // expectations use this same truncated width.
        QFont font;
        font.setFamily(item->FontFamily());
        font.setPointSizeF(item->FontSize());
        return int(QFontMetricsF(font).horizontalAdvance(item->Text()));
    }

    // Every item below the scene background, by name.
    std::vector<TQelItem *> AllItems() const
    {
        std::vector<TQelItem *> items;
        for (QGraphicsItem *item : m_manager->MRender()->items()) {
            // The root BG item is left out, and the list keeps the scene's order, which the icon
            // test needs to be the same on both calls so it can pair items by index.
            if (auto *qel = dynamic_cast<TQelItem *>(item); qel && qel != m_manager->BG())
                items.push_back(qel);
        }
        return items;
    }

    // Declared before m_manager, so members are destroyed in reverse: the manager goes first, then
    // the folder it was given.
    QTemporaryDir m_work;
    std::unique_ptr<T> m_manager;
};

// Five label kinds, including the notes caption ttExras; the four value kinds have no ttExras
// entry because the notes are separate ExrasValue items.
const T::TTipperText Labels[] = {T::ttUinLabel, T::ttStatusLabel, T::ttXStatusLabel,
                                 T::ttClientLabel, T::ttExras};
const T::TTipperText Values[] = {T::ttUinValue, T::ttStatusValue, T::ttXStatusValue,
                                 T::ttClientValue};

TEST_F(TipperPreview, EveryItemHasItsNameAndParent)
{
    TQelItem *bg = m_manager->BG();
    TQelItem *background = m_manager->FindItem("TSMBackground");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background, m_manager->Background());
    EXPECT_EQ(background->Parent(), bg);
    // Titles, labels, values, icons, sidebar and avatar hang from the background item, while notes
    // and divider lines hang directly from BG.
    const struct
    {
        const char *name;
        TQelItem *parent;
    } items[] = {
        {"TSMSidebar", background},
        {"TSMIcon0", background},
        {"TSMIcon4", background},
        {"TSMAvatar", background},
        {"TSMTipperSimpleTitle", background},
        {"TSMTipperSimpleTrayTitle", background},
        {"TSMTipperUinLabel", background},
        {"TSMTipperStatusLabel", background},
        {"TSMTipperXStatusLabel", background},
        {"TSMTipperClientLabel", background},
        {"TSMFTipperExras", background},
        {"TSMTipperUinValueLabel", background},
        {"TSMTipperStatusValueLabel", background},
        {"TSMTipperXStatusValueLabel", background},
        {"TSMTipperClientValueLabel", background},
        {"TSMTipperExrasValue0", bg},
        {"TSMTipperExrasValue13", bg},
        {"TSMLine0", bg},
        {"TSMLine2", bg},
    };
    for (const auto &item : items) {
        TQelItem *found = m_manager->FindItem(QString::fromLatin1(item.name));
        // ASSERT stops at the first missing name, and the streamed name shows which one it was.
        ASSERT_NE(found, nullptr) << item.name;
        EXPECT_EQ(found->Parent(), item.parent) << item.name;
    }
    // The absent names bound the sets: icons run 0 to 4 and notes 0 to 13.
    EXPECT_EQ(m_manager->FindItem("TSMIcon5"), nullptr);
    EXPECT_EQ(m_manager->FindItem("TSMTipperExrasValue14"), nullptr);
    EXPECT_EQ(Text(T::ttClientValue)->Text(), QStringLiteral("Miranda IM Unicode"));
    EXPECT_EQ(m_manager->ExrasValue(7)->Text(), QStringLiteral("Test"));
    EXPECT_EQ(Text(T::ttExras)->Text(), QStringLiteral("Notes:"));
}

TEST_F(TipperPreview, CreationSizes)
{
    EXPECT_EQ(m_manager->Background()->Width(), 400);
    EXPECT_EQ(m_manager->Background()->Height(), 250);
    EXPECT_EQ(m_manager->Sidebar()->Width(), 40);
    EXPECT_EQ(m_manager->Sidebar()->Height(), 250);
    EXPECT_EQ(m_manager->Icon(3)->Width(), 16);
    // The avatar sits at 400 - 64 = 336 with the default avatar size of 64 and no outer padding.
    EXPECT_EQ(m_manager->Avatar()->X(), 336);
    EXPECT_EQ(m_manager->Avatar()->Y(), 0);
    EXPECT_EQ(m_manager->Avatar()->Height(), 64);
    // The default pictures beside the program are shown.
    ASSERT_TRUE(m_manager->Res(1).Avalible);
    // Only the file name is compared, since section('/', -1) drops the folder the picture was
    // found in.
    EXPECT_EQ(m_manager->Res(1).FilePath.section('/', -1), QStringLiteral("Qel_Tipper_Avatar.png"));
    EXPECT_FALSE(m_manager->Avatar()->Bitmap().isNull());
    EXPECT_FALSE(m_manager->Icon(0)->Bitmap().isNull());
    EXPECT_FALSE(m_manager->BG()->Bitmap().isNull());
}

TEST_F(TipperPreview, ZeroPaddingsPutTitleAtOriginAndValuesAtWidestLabel)
{
    TQELText *title = Text(T::ttSimpleTitle);
    TQELText *tray = Text(T::ttSimpleTrayTitle);
    EXPECT_EQ(title->X(), 0);
    EXPECT_EQ(title->Y(), 0);
    EXPECT_EQ(tray->X(), 0);
    // The tray title sits one truncated title height below the title, e.g. a title 19.6 high puts
    // it at y 19.
    EXPECT_EQ(tray->Y(), int(title->Height()));
    int widest = 0;
    for (T::TTipperText label : Labels) {
        EXPECT_EQ(Text(label)->X(), 0);
        widest = std::max(widest, PlainWidth(Text(label)));
    }
    EXPECT_GT(widest, 0);
    for (T::TTipperText value : Values)
        EXPECT_EQ(Text(value)->X(), widest);
    // Notes line up with the values in the column after the widest label.
    EXPECT_EQ(m_manager->ExrasValue(13)->X(), widest);
    EXPECT_EQ(m_manager->Line(1)->X(), 0);
}

TEST_F(TipperPreview, RowsFollowTheLinesAndPaddings)
{
    m_manager->SetGeneralPadding(4);
    m_manager->SetTextPadding(3);
    m_manager->SetTitleIndent(10);
    m_manager->SetTextIndent(6);
    m_manager->SetValueIndent(5);
    auto H = [&](T::TTipperText which) { return int(Text(which)->Height()); };
    auto rowH = [&](T::TTipperText a, T::TTipperText b) { return std::max(H(a), H(b)); };
    EXPECT_EQ(Text(T::ttSimpleTitle)->X(), 14);
    EXPECT_EQ(Text(T::ttSimpleTitle)->Y(), 4);
    // Worked: titles 20 and 16 high give line0 = 4 + 20 + 16 + 3 = 43, and the Uin row then starts
    // at 46.
    const double line0 = 4 + H(T::ttSimpleTitle) + H(T::ttSimpleTrayTitle) + 3;
    EXPECT_EQ(m_manager->Line(0)->Y(), line0);
    EXPECT_EQ(m_manager->Line(0)->X(), 10);
    EXPECT_EQ(Text(T::ttUinLabel)->Y(), line0 + 3);
    EXPECT_EQ(Text(T::ttUinValue)->Y(), line0 + 3);
    const double line1 = line0 + 3 + rowH(T::ttUinLabel, T::ttUinValue) + 3;
    EXPECT_EQ(m_manager->Line(1)->Y(), line1);
    const double xstatus = line1 + 3 + rowH(T::ttStatusLabel, T::ttStatusValue) + 3;
    EXPECT_EQ(Text(T::ttXStatusValue)->Y(), xstatus);
    const double line2 = xstatus + rowH(T::ttXStatusLabel, T::ttXStatusValue) + 3;
    EXPECT_EQ(m_manager->Line(2)->Y(), line2);
    EXPECT_EQ(Text(T::ttClientLabel)->Y(), line2 + 3);
    const double notes = line2 + 3 + rowH(T::ttClientLabel, T::ttClientValue) + 3;
    EXPECT_EQ(Text(T::ttExras)->Y(), notes);
    EXPECT_EQ(m_manager->ExrasValue(0)->Y(), notes);
    const int noteHeight = int(m_manager->ExrasValue(0)->Height());
    // Notes stack by their own height plus text padding.
    EXPECT_EQ(m_manager->ExrasValue(1)->Y(), notes + noteHeight + 3);
    for (int j = 0; j < T::IconCount; ++j) {
        EXPECT_EQ(m_manager->Icon(j)->X(), 4);
        // Icons step 18 down from the general padding, so icon 2 is at y 4 + 36 = 40.
        EXPECT_EQ(m_manager->Icon(j)->Y(), 4 + 18 * j);
    }
    int widest = 0;
    for (T::TTipperText label : Labels)
        widest = std::max(widest, PlainWidth(Text(label)));
    // The value column is the widest label plus title indent and value indent, 10 + 5; neither
    // general padding nor text indent is added.
    EXPECT_EQ(Text(T::ttStatusValue)->X(), widest + 10 + 5);
}

TEST_F(TipperPreview, ItemsBesideTheAvatarEndAtItsLeftAndOthersAtTheRightMargin)
{
    m_manager->SetGeneralPadding(2);
    m_manager->SetInnerAvatarPadding(10);
    // Avatar column: x = 336 - 0, items beside it end at 326.
    TQELText *title = Text(T::ttSimpleTitle);
    EXPECT_EQ(title->Width(), 326 - title->X());
    // Here reach is 0 + 64 + 10 = 74; an item whose top is at or above it counts as beside the
    // avatar, otherwise it ends at the right margin 400 - 2.
    const double reach = m_manager->Avatar()->Y() + m_manager->Avatar()->Height() + 10;
    int beside = 0, below = 0;
    for (T::TTipperText value : Values) {
        TQELText *item = Text(value);
        if (item->Y() <= reach) {
            ++beside;
            EXPECT_EQ(item->Width(), 326 - item->X()) << item->Name().toStdString();
        } else {
            ++below;
            EXPECT_EQ(item->Width(), 400 - item->X() - 2) << item->Name().toStdString();
        }
    }
    // Both counts must be positive so each branch is exercised.
    EXPECT_GT(beside, 0);
    EXPECT_GT(below, 0);
    // A label below the avatar keeps the width of its text.
    TQELText *client = Text(T::ttClientLabel);
    ASSERT_GT(client->Y(), reach);
    // Labels beside the avatar are stretched to 326, but below it a label is only as wide as its
    // measured text.
    EXPECT_DOUBLE_EQ(client->Width(), client->MeasureText(client->Text()).width());
    TQELText *uin = Text(T::ttUinLabel);
    ASSERT_LE(uin->Y(), reach);
    EXPECT_EQ(uin->Width(), 326 - uin->X());
    EXPECT_EQ(m_manager->Line(0)->Width(), 326 - m_manager->Line(0)->X());
    EXPECT_EQ(m_manager->ExrasValue(13)->Width(), 400 - m_manager->ExrasValue(13)->X() - 2);
}

TEST_F(TipperPreview, AvatarSizeAndOuterPaddingMoveTheAvatarColumn)
{
    // Sl becomes 400 - 48 = 352 and the avatar moves left by the outer padding to 347 and down to
    // 5; items beside it then end at 347 because inner padding stays 0.
    m_manager->SetAvatarSize(48);
    m_manager->SetOuterAvatarPadding(5);
    EXPECT_EQ(m_manager->GetAvatarSize(), 48);
    EXPECT_EQ(m_manager->Avatar()->Height(), 48);
    EXPECT_EQ(m_manager->Sl(), 352);
    EXPECT_EQ(m_manager->Avatar()->X(), 347);
    EXPECT_EQ(m_manager->Avatar()->Y(), 5);
    EXPECT_EQ(Text(T::ttSimpleTrayTitle)->Width(), 347 - Text(T::ttSimpleTrayTitle)->X());
}

TEST_F(TipperPreview, NotesAreCutAtTheBottomMarginExceptTheFirst)
{
    m_manager->SetGeneralPadding(20);
    m_manager->SetTextPadding(2);
    // full is the height of one note's text, used as the uncut note height.
    const int full = int(m_manager->ExrasValue(0)->MeasureText("Test").height());
    int cut = 0;
    for (int j = 1; j < T::ExrasCount; ++j) {
        TQELText *note = m_manager->ExrasValue(j);
        // The bottom margin is 250 - 20 = 230; e.g. a note at y 220 with full 15 gets room 10 and
        // height 10, and one at y 235 gets 0.
        const int room = int(250 - 20 - note->Y());
        const int expected = room > 0 ? std::min(full, room) : 0;
        EXPECT_EQ(int(note->Height()), expected) << j;
        // Counts notes made shorter than full; at least one must be cut for the clipping to be
        // exercised.
        cut += expected < full;
    }
    EXPECT_GT(cut, 0);

    // Pushed below the bottom, the first note keeps its height.
    m_manager->SetGeneralPadding(150);
    // With padding 150 the bottom margin is 100, so the first note lies below it yet keeps full
    // height while the next one drops to 0.
    ASSERT_GT(m_manager->ExrasValue(0)->Y(), 250 - 150);
    EXPECT_EQ(int(m_manager->ExrasValue(0)->Height()), full);
    EXPECT_EQ(m_manager->ExrasValue(1)->Height(), 0);
    // A later layout with room again gives the notes their height back.
    m_manager->SetGeneralPadding(0);
    // Heights are worked out again at each layout, so a cut note grows back.
    EXPECT_EQ(int(m_manager->ExrasValue(1)->Height()), full);
}

TEST_F(TipperPreview, OpacityGoesToTheRightItems)
{
    // 50 maps to 0.5 on the background, sidebar, every text, note and line; avatar, icons and BG
    // stay fully opaque.
    m_manager->SetOpacity(50);
    EXPECT_DOUBLE_EQ(m_manager->Background()->Opacity(), 0.5);
    EXPECT_DOUBLE_EQ(m_manager->Sidebar()->Opacity(), 0.5);
    for (int i = 0; i < T::TipperTextCount; ++i)
        EXPECT_DOUBLE_EQ(Text(T::TTipperText(i))->Opacity(), 0.5) << i;
    for (int j = 0; j < T::ExrasCount; ++j)
        EXPECT_DOUBLE_EQ(m_manager->ExrasValue(j)->Opacity(), 0.5) << j;
    for (int j = 0; j < T::LineCount; ++j)
        EXPECT_DOUBLE_EQ(m_manager->Line(j)->Opacity(), 0.5) << j;
    EXPECT_DOUBLE_EQ(m_manager->Avatar()->Opacity(), 1);
    EXPECT_DOUBLE_EQ(m_manager->Icon(2)->Opacity(), 1);
    EXPECT_DOUBLE_EQ(m_manager->BG()->Opacity(), 1);

    // Drawn: the background picture at half, a note at half.
    m_manager->BG()->SetBitmap(QImage());
    m_manager->SetShowIcons(false);
    m_manager->Background()->SetBitmap(testsupport::SolidImage(400, 250, qRgb(255, 255, 255)));
    m_manager->Sidebar()->SetBitmap(QImage());
    m_manager->SetAvatarSize(0);
    const QImage out = m_manager->MRender()->RenderToImage();
    EXPECT_NEAR(qAlpha(out.pixel(398, 248)), 128, 2);
}

TEST_F(TipperPreview, HidingIconsMovesNothing)
{
    m_manager->SetGeneralPadding(3);
    std::vector<QRectF> before;
    for (TQelItem *item : AllItems())
        before.push_back(ItemBounds(item));
    // Hiding icons only changes visibility; every item's bounds, compared by index, must stay put.
    m_manager->SetShowIcons(false);
    EXPECT_FALSE(m_manager->ShowIcons());
    for (int j = 0; j < T::IconCount; ++j)
        EXPECT_FALSE(m_manager->Icon(j)->Visible());
    const std::vector<TQelItem *> after = AllItems();
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(ItemBounds(after[i]),
                  before[i])
            << after[i]->Name().toStdString();
    m_manager->SetShowIcons(true);
    EXPECT_TRUE(m_manager->Icon(4)->Visible());
}

TEST_F(TipperPreview, FontsAndDividerColourAreApplied)
{
    // Font fields as the checks read them: name, family, colour as "R G B", point size, bold,
    // italic, underline.
    m_manager->SetTitleFont({"Title", "Courier New", "0 128 255", 20, true, true, false});
    TQELText *title = Text(T::ttSimpleTitle);
    EXPECT_EQ(title->FontFamily(), QStringLiteral("Courier New"));
    EXPECT_EQ(title->FontSize(), 20);
    EXPECT_TRUE(title->Bold());
    EXPECT_TRUE(title->Italic());
    EXPECT_FALSE(title->Underline());
    EXPECT_EQ(title->Color(), QColor(0, 128, 255));
    // Sized to the text once.
    EXPECT_DOUBLE_EQ(title->Height(), title->MeasureText(title->Text()).height());
    m_manager->SetValueFont({"Value", "Arial", "10 20 30", 9, false, false, false});
    // The value font reaches notes and value texts, while labels keep size 12.
    EXPECT_EQ(m_manager->ExrasValue(3)->Color(), QColor(10, 20, 30));
    EXPECT_EQ(Text(T::ttUinValue)->FontSize(), 9);
    EXPECT_EQ(Text(T::ttUinLabel)->FontSize(), 12);

    m_manager->SetDividerColor("255 0 0");
    for (int j = 0; j < T::LineCount; ++j)
        EXPECT_EQ(m_manager->Line(j)->Color(), QColor(255, 0, 0));
    // A bad colour keeps the lines as they were.
    EXPECT_THROW(m_manager->SetDividerColor("255 0"), EConvertError);
    EXPECT_EQ(m_manager->Line(0)->Color(), QColor(255, 0, 0));
}

TEST_F(TipperPreview, SidebarSlotClearsForNoFileAndKeepsPictureForMissingFile)
{
    const QImage red = testsupport::SolidImage(40, 250, qRgb(255, 0, 0));
    m_manager->Sidebar()->SetBitmap(red);
    // A file name that cannot be found leaves the current picture untouched.
    m_manager->SetSidebarStruct({"Sidebar", "missing.png", "TM_STRECH_ALL", 0, 0, 0, 0});
    EXPECT_EQ(m_manager->Sidebar()->Bitmap(), red);

    // An empty file name instead replaces it with a fully transparent white image of the item's
    // size, 40 by 250.
    m_manager->SetSidebarStruct({"Sidebar", "", "TM_STRECH_ALL", 0, 0, 0, 0});
    const QImage cleared = m_manager->Sidebar()->Bitmap();
    EXPECT_EQ(cleared.size(), QSize(40, 250));
    EXPECT_EQ(cleared.pixel(20, 100), qRgba(255, 255, 255, 0));
}

TEST_F(TipperPreview, PictureSlotsAreFittedIntoTheirItems)
{
    testsupport::WritePng(WorkDir(), "blue.png", testsupport::SolidImage(8, 8, qRgb(0, 0, 255)));
    m_manager->SetSidebarWidth(30);
    // TM_STRECH_ALL stretches the 8 by 8 picture over the whole 30 by 250 item, so the middle
    // pixel is blue.
    m_manager->SetSidebarStruct({"Sidebar", "blue.png", "TM_STRECH_ALL", 0, 0, 0, 0});
    QImage picture = m_manager->Sidebar()->Bitmap();
    EXPECT_EQ(picture.size(), QSize(30, 250));
    EXPECT_EQ(picture.pixel(15, 125), qRgb(0, 0, 255));
    EXPECT_EQ(m_manager->GetSidebarWidth(), 30);

    // The background slot draws into the background item.
    m_manager->SetBackgroundStruct({"Background", "blue.png", "TM_STRECH_ALL", 0, 0, 0, 0});
    EXPECT_EQ(m_manager->Background()->Bitmap().size(), QSize(400, 250));
    EXPECT_EQ(m_manager->Background()->Bitmap().pixel(200, 125), qRgb(0, 0, 255));

    // A mode that is not a tooltip mode leaves the picture transparent.
    for (const char *mode : {"StretchBoth", "TM_UNKNOWN"}) {
        // Both modes give a transparent centre pixel, even the one whose name says to stretch.
        m_manager->SetBackgroundStruct({"Background", "blue.png", mode, 0, 0, 0, 0});
        EXPECT_EQ(qAlpha(m_manager->Background()->Bitmap().pixel(200, 125)), 0) << mode;
    }

    // Resizing the sidebar draws it again at the new size.
    m_manager->SetSidebarWidth(12);
    EXPECT_EQ(m_manager->Sidebar()->Bitmap().size(), QSize(12, 250));
    // Switching high-quality rendering on must not throw, and the redrawn sidebar stays blue.
    EXPECT_NO_THROW(m_manager->SetHighRender(true));
    EXPECT_EQ(m_manager->Sidebar()->Bitmap().pixel(6, 6), qRgb(0, 0, 255));
}

} // namespace
