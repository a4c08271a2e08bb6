/*
 * Checks how a button family stores a button's rectangle together with a five-letter binding code
 * that anchors it to the left, right, centre or bottom of the window. Every getter must give back
 * the rectangle that was placed, whatever the anchoring. BindingTest builds on the shared close
 * and groups families and reads the stored X1,Y1,X2,Y2 and code straight from a button's tag line.
 * The table tests place a button, read it back, move it and read it again, on push and switch
 * buttons alike. Other tests read codes from file lines, check how older or unknown codes are
 * rewritten on a move, and check how the free helpers map types to codes.
 */
#include "contactlist/ButtonBinding.h"
#include "contactlist/ModernButtonsList.h"
#include "core/Errors.h"
#include "core/QelRender.h"

#include "ButtonFamiliesTest.h"
#include "ModernSkinFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::DefaultStates;

// Adds helpers over the close family (used for push buttons) and the groups family (used for
// switches) that the shared fixture builds.
class BindingTest : public testsupport::ButtonFamiliesTest
{
protected:
    // The position and binding fields of a button's line: X1,Y1,X2,Y2,binding.
    static QString Stored(const TModernButtonsList &family, int index)
    {
        const TVMStruct parts = SplitCommand("Get " + family.Element()[index]->TagString());
        // A switch's line carries a second command and a b-field before the numbers, so its
        // position starts two fields later: index 6 instead of 4. The type always sits at index 2.
        const int at = parts.Parametrs[2].toUpper() == "SSWITCH" ? 6 : 4;
        QStringList fields;
        for (int i = at; i <= at + 4; ++i)
            fields << parts.Parametrs[i];
        return fields.join(u',');
    }

    // A push button read from a file with this position and binding.
    TQelButton *ReadPush(const QString &placement)
    {
        // Each call adds one more button, so successive reads are named BTNClose1, BTNClose2 and
        // so on, which is how the later tests look them up.
        return close->Add("SPUSH", "sPush,c," + placement + ",0,0,h," + DefaultStates(3));
    }
};

// One row of the anchoring table: the rectangle placed, the binding type and service flag set, and
// the five fields expected in the line.
struct BindingCase
{
    int X, Y, W, H;
    int Type;
    bool Service;
    const char *Stored;
};

TEST_F(BindingTest, BindingKeepsTheButtonInPlace)
{
    const std::vector<BindingCase> cases{
        {200, 3, 20, 20, 0, false, "200,3,220,23,-----"},
        {200, 3, 20, 20, 1, false, "-30,3,-10,23,R-R--"},
        {200, 3, 20, 20, 2, false, "200,-457,220,-437,-B-B-"},
        {200, 3, 20, 20, 3, true, "-30,-457,-10,-437,RBRBI"},
        {200, 3, 20, 20, 4, false, "85,3,105,23,C-C--"},
        {200, 3, 20, 20, 5, true, "85,-457,105,-437,CBCBI"},
        {10, 440, 30, 16, 3, false, "-220,-20,-190,-4,RBRB-"},
        {230, 460, 10, 10, 3, false, "-0,-0,10,10,RBRB-"},
        {0, 0, 20, 20, 4, false, "-115,0,-95,20,C-C--"},
        // Past the right or bottom edge the plain number is stored, not "--10".
        {240, 470, 20, 20, 3, false, "10,10,30,30,RBRB-"},
    };
    // Every case runs on a push and on a switch, so both field offsets used by Stored are checked.
    for (bool isSwitch : {false, true}) {
        TModernButtonsList &family = isSwitch ? *groups : *close;
        for (const BindingCase &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 type %2 at %3,%4").arg(isSwitch).arg(c.Type).arg(c.X).arg(c.Y).toStdString());
            family.Add(isSwitch ? "sSwitch" : "SPUSH", "");
            const QString name = family.Element().last()->Name();
            family.SetPosAndSize(name, c.X, c.Y, c.W, c.H);
            family.SetBindingType(name, c.Type, c.Service);
            // Count() is the index of the last button, -1 for an empty family, so it points at the
            // button just added.
            EXPECT_EQ(Stored(family, family.Count()), c.Stored);
            EXPECT_EQ(family.GetBindingType(name), c.Type);
            EXPECT_EQ(family.GetServiceType(name), c.Service);
            EXPECT_EQ(family.GetLeft(name), c.X);
            EXPECT_EQ(family.GetTop(name), c.Y);
            EXPECT_EQ(family.GetWidth(name), c.W);
            EXPECT_EQ(family.GetHeight(name), c.H);
            // Moving the button stores the new place in the same anchoring.
            family.SetPosAndSize(name, c.X - 5, c.Y - 7, c.W + 2, c.H + 1);
            EXPECT_EQ(family.GetLeft(name), c.X - 5);
            EXPECT_EQ(family.GetTop(name), c.Y - 7);
            EXPECT_EQ(family.GetWidth(name), c.W + 2);
            EXPECT_EQ(family.GetHeight(name), c.H + 1);
            EXPECT_EQ(family.GetBindingType(name), c.Type);
        }
    }
}

TEST_F(BindingTest, ButtonAtTheRightEdgeReadsMinusZeroAsZero)
{
    // Anchored right, -0 reads as 230 - 0 = 230, not as a plain 0.
    ReadPush("-0,3,20,23,R-R--");
    EXPECT_EQ(close->GetLeft("BTNClose1"), 230);
    EXPECT_EQ(close->GetWidth("BTNClose1"), 20);
}

// A binding code as read from a file, the type it means, the four letters expected once the button
// moves, and whether it reads as a service button.
struct CodeCase
{
    const char *Binding;
    int Type;
    const char *Written; // the code after the button has been moved
    bool Service;
};

TEST_F(BindingTest, OlderAndUnknownCodesAreRewrittenWhenTheButtonMoves)
{
    const std::vector<CodeCase> cases{
        {"L-L--", 0, "----", false},
        {"LTLTI", 0, "----", true},
        {"RTRT-", 1, "R-R-", false},
        {"LBLB-", 2, "-B-B", false},
        {"CTCT-", 4, "C-C-", false},
        {"r-r--", 1, "r-r-", false}, // a written code in any case stays as it is
        {"XYZW-", 0, "----", false},
        {"R---", 0, "----", true},   // unknown, and short: counts as a service button
    };
    for (const CodeCase &c : cases) {
        SCOPED_TRACE(c.Binding);
        // Starts each case from an empty family, so the button read is always BTNClose1.
        SetUp();
        // Placed so that every reading of the numbers gives this rectangle.
        const int type = BindingTypeOfCode(QString::fromLatin1(c.Binding).left(4));
        ASSERT_EQ(type, c.Type);
        // Indexed by type. Each entry gives left 200 and top 3 under that type's anchoring; for
        // example, type 1 gives -30 + 230 = 200.
        const char *numbers[] = {"200,3,220,23", "-30,3,-10,23", "200,-457,220,-437", "",
                                 "85,3,105,23"};
        ReadPush(QString::fromLatin1(numbers[type]) + u',' + QLatin1String(c.Binding));
        EXPECT_EQ(close->GetLeft("BTNClose1"), 200);
        EXPECT_EQ(close->GetTop("BTNClose1"), 3);
        EXPECT_EQ(close->GetServiceType("BTNClose1"), c.Service);
        close->SetPosAndSize("BTNClose1", 190, 5, 20, 20);
        // Field 4 of the five is the binding code. Its first four letters are the anchoring, and
        // the rest is the service flag, which must survive the rewrite.
        const QString binding = Stored(*close, 0).section(u',', 4);
        EXPECT_EQ(binding.left(4), c.Written);
        EXPECT_EQ(binding.mid(4), QString::fromLatin1(c.Binding).mid(4));
        EXPECT_EQ(close->GetLeft("BTNClose1"), 190);
        EXPECT_EQ(close->GetTop("BTNClose1"), 5);
        EXPECT_EQ(close->GetWidth("BTNClose1"), 20);
        EXPECT_EQ(close->GetBindingType("BTNClose1"), c.Type);
    }
}

TEST_F(BindingTest, ServiceFlagAndCodeText)
{
    ReadPush("0,0,20,20,-----");
    EXPECT_FALSE(close->GetServiceType("BTNClose1"));
    ReadPush("0,0,20,20,----I");
    EXPECT_TRUE(close->GetServiceType("BTNClose2"));
    ReadPush("0,0,20,20,cbcb-");
    EXPECT_EQ(close->GetBindingTypeS("BTNClose3"), "CBCB");
    EXPECT_EQ(close->GetBindingType("BTNClose3"), 5);
    EXPECT_EQ(close->GetBindingTypeS("BTNClose9"), "");
}

// A wrong-case name, a name not in the family, and the types 6 and -1 all leave the line exactly
// as read.
TEST_F(BindingTest, SettersNeedAnExistingButtonAndAKnownType)
{
    ReadPush("200,3,220,23,-----");
    for (const char *name : {"btnclose1", "BTNClose2"}) {
        close->SetBindingType(name, 1, true);
        close->SetPosAndSize(name, 1, 1, 5, 5);
    }
    close->SetBindingType("BTNClose1", 6, true);
    close->SetBindingType("BTNClose1", -1, true);
    EXPECT_EQ(Stored(*close, 0), "200,3,220,23,-----");
}

TEST_F(BindingTest, ResizingRedrawsTheStates)
{
    close->Add("SPUSH", "");
    close->SetParametrsStruct("BTNClose1", 1, testsupport::SolidState(255, 0, 0));
    close->SetPosAndSize("BTNClose1", 10, 10, 40, 24);
    // Resizing to 40x24 redraws state 1 at the new size, filling up to the bottom-right pixel
    // 39,23.
    EXPECT_EQ(close->Element()[0]->Bitmap().size(), QSize(40, 24));
    EXPECT_EQ(close->Element()[0]->Bitmap().pixel(39, 23), qRgba(255, 0, 0, 255));
}

// Types 0 to 5 map both ways between number and written code. Any other number writes ----, and
// the older RTRT form does not count as a written code.
TEST(BindingCodes, WrittenCodesOfEachType)
{
    const char *written[] = {"----", "R-R-", "-B-B", "RBRB", "C-C-", "CBCB"};
    for (int type = 0; type < 6; ++type) {
        EXPECT_EQ(WrittenBindingCode(type), written[type]);
        EXPECT_EQ(BindingTypeOfCode(written[type]), type);
        EXPECT_TRUE(IsWrittenBindingCode(written[type]));
    }
    EXPECT_EQ(WrittenBindingCode(9), "----");
    EXPECT_FALSE(IsWrittenBindingCode("RTRT"));
}

} // namespace
