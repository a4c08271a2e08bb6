/*
 * Tests TIniFile, the profile reader and writer, on text loaded in memory and on files in a
 * temporary folder. Each test builds a profile with FromText or from a file name, then compares
 * what ReadString, ReadInteger, ReadBool, Sections, Keys and Lines return with fixed expectations.
 * The reading cases cover comments, quoting, letter case, duplicates and value length. The writing
 * cases check that untouched lines keep their places, that line breaks in a value cannot start new
 * lines, and that Save writes CRLF line ends in the file's encoding or returns false with a
 * reason.
 */
#include "core/IniFile.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a profile from in-memory text alone, so the reading tests touch no disk; the result of
// LoadFromText is not checked here.
TIniFile FromText(const QString &text)
{
    TIniFile ini;
    ini.LoadFromText(text);
    return ini;
}

} // namespace

// One profile text read by every rule of Windows profile files.
TEST(IniFile, ReadsByTheProfileRules)
{
    // The text mixes a key before any section, padding, comments, duplicate keys and sections,
    // quotes and Cyrillic names, so each row of the cases table below checks one rule against this
    // one profile.
    const TIniFile ini = FromText(u"loose=before any section\r\n"
                                  "[Main]\r\n"
                                  "  Name  =  Blue Skin  \r\n"
                                  "name=second occurrence\r\n"
                                  "; Commented=yes\r\n"
                                  "   ;Indented=comment\r\n"
                                  "no equals sign here\r\n"
                                  "Empty=\r\n"
                                  "Quoted=\"in quotes\"\r\n"
                                  "Single=' single '\r\n"
                                  "Half=\"open\r\n"
                                  "Equals=a=b=c\r\n"
                                  "Language=Русский\r\n"
                                  "\tTabbed\t=\tvalue\t\r\n"
                                  "=no name\r\n"
                                  "[ Other ]  \r\n"
                                  "Name=other section\r\n"
                                  "[MAIN]\r\n"
                                  "Late=from a second Main\r\n"
                                  "[Раздел]\r\n"
                                  "Ключ=значение\r\n"_s);
    struct Case
    {
        const char *section;
        const char *key;
        QString expected;
    };
    // A fallback no real value has: an empty value reads as "", so it can be told apart from a key
    // that is absent.
    const QString missing = "<missing>";
    const Case cases[] = {
        { "Main", "Name", "Blue Skin" },
        { "main", "NAME", "Blue Skin" }, // case-insensitive, first wins
        { "Main", "Commented", missing }, // ';' line is a comment
        { "Main", "; Commented", missing },
        { "Main", "Indented", missing },
        { "Main", "no equals sign here", missing },
        { "Main", "Empty", "" },
        { "Main", "Quoted", "in quotes" }, // one pair of quotes dropped
        { "Main", "Single", " single " },
        { "Main", "Half", "\"open" },
        { "Main", "Equals", "a=b=c" }, // split at the first '='
        { "Main", "Language", u"Русский"_s },
        { "Main", "Tabbed", "value" },
        { "Main", "", missing },
        { "Main", "Late", missing }, // the first [Main] wins
        { "Main", "loose", missing },
        { "Other", "Name", "other section" }, // blanks around the section name
        { "РАЗДЕЛ", "ключ", u"значение"_s }, // letter case ignored beyond ASCII too
        { "Nothing", "Name", missing },
    };
    // One EXPECT runs for every row, so each failure is labelled with its section and key.
    for (const Case &c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, missing), c.expected)
            << c.section << "/" << c.key;

    // Sections come in file order under their first spelling: the second [MAIN] adds no entry, and
    // the blanks of [ Other ] are trimmed.
    EXPECT_EQ(ini.Sections(), QStringList({ "Main", "Other", u"Раздел"_s }));
    // Each key name is listed once, in file order; lines with no equals sign or an empty name are
    // left out, while Empty stays because it has an equals sign.
    EXPECT_EQ(ini.Keys("MAIN"),
              QStringList(
                  { "Name", "Empty", "Quoted", "Single", "Half", "Equals", "Language", "Tabbed" }));
    EXPECT_TRUE(ini.SectionExists("other"));
    // Late is a key under the second [MAIN], not a section, and the next checks show it is no key
    // of Main either.
    EXPECT_FALSE(ini.SectionExists("Late"));
    EXPECT_TRUE(ini.ValueExists("Main", "empty"));
    EXPECT_FALSE(ini.ValueExists("Main", "Late"));
}

TEST(IniFile, ValuesAreCutAt2047Characters)
{
    // 3000 characters is well over the limit, so the read shows where the cut falls rather than
    // the whole value.
    const QString longValue(3000, u'x');
    const TIniFile ini = FromText("[S]\nK=" + longValue + "\n");
    EXPECT_EQ(ini.ReadString("S", "K", ""), QString(TIniFile::MaxValueLength, u'x'));
    EXPECT_EQ(TIniFile::MaxValueLength, 2047);
}

TEST(IniFile, NumbersAndBooleans)
{
    // Int has blanks around the number, Bad and Hex carry text that a decimal reading cannot take
    // whole, and Two, T, F and Yes test what counts as a boolean.
    const TIniFile ini = FromText("[S]\nInt= 42 \nNeg=-7\nBad=12abc\nHex=0x10\nEmpty=\n"
                                  "One=1\nZero=0\nTwo=2\nT=TRUE\nF=false\nYes=yes\n"_L1);
    struct IntCase
    {
        const char *key;
        int expected;
    };
    // Every unreadable or absent value falls back to 99: trailing letters, a 0x prefix and an
    // empty value are not read as numbers.
    for (const IntCase &c : { IntCase { "Int", 42 },
                              IntCase { "Neg", -7 },
                              IntCase { "Bad", 99 },
                              IntCase { "Hex", 99 },
                              IntCase { "Empty", 99 },
                              IntCase { "Missing", 99 } })
        EXPECT_EQ(ini.ReadInteger("S", c.key, 99), c.expected) << c.key;

    struct BoolCase
    {
        const char *key;
        bool fallback;
        bool expected;
    };
    // Any number other than zero reads as true, and TRUE and false are read by name in any case.
    // Yes is not understood, so it returns whichever fallback is given, as its two rows show.
    const BoolCase bools[] = {
        { "One", false, true },  { "Zero", true, false },   { "Two", false, true },
        { "T", false, true },    { "F", true, false },      { "Yes", true, true },
        { "Yes", false, false }, { "Missing", true, true },
    };
    for (const BoolCase &c : bools)
        EXPECT_EQ(ini.ReadBool("S", c.key, c.fallback), c.expected) << c.key;
}

// Every write keeps the lines it does not touch where they were.
TEST(IniFile, WritingKeepsTheRestOfTheFile)
{
    // A hand-made file with a leading comment, a key repeated in another case, a $-named key and a
    // blank line and comment between sections; the writes below must leave all of these in place.
    TIniFile ini = FromText(u"; skin made by hand\r\n"
                            "[About]\r\n"
                            "AUTHOR=Old\r\n"
                            "Author=Duplicate\r\n"
                            "$Glyph=sGlyph,Image,a.png\r\n"
                            "\r\n"
                            "; next comes the background\r\n"
                            "[Background]\r\n"
                            "Image=bg.png\r\n"_s);
    ini.WriteString("about", "author", "New"); // replaced in place, spelling kept
    ini.WriteString("About", "URL", "http://x"); // after the last key of [About]
    ini.WriteString("Sidebar", "Image", "side.png"); // new section at the end
    // Goes into the Sidebar section that the previous write appended, right after its Image line.
    ini.WriteInteger("Sidebar", "Left", -3);
    // A true boolean is written as 1.
    ini.WriteBool("Other", "Coloring", true);
    // A key added to an existing section goes straight after that section's last line, before the
    // sections that the earlier writes appended at the end.
    ini.WriteString("Background", "TM", "TM_NONE");

    const QStringList expected = {
        "; skin made by hand",
        "[About]",
        "AUTHOR=New",
        "Author=Duplicate",
        "$Glyph=sGlyph,Image,a.png",
        "URL=http://x",
        "",
        "; next comes the background",
        "[Background]",
        "Image=bg.png",
        "TM=TM_NONE",
        "[Sidebar]",
        "Image=side.png",
        "Left=-3",
        "[Other]",
        "Coloring=1",
    };
    // The whole line list is compared, so any moved, reordered or lost line fails, not only the
    // lines that were written.
    EXPECT_EQ(ini.Lines(), expected);
    // A read takes the first Author in any case, which is the line the first write replaced.
    EXPECT_EQ(ini.ReadString("About", "Author", ""), "New");
}

TEST(IniFile, LineBreaksInWrittenValuesStayOnOneLine)
{
    TIniFile ini;
    // CR, LF and CRLF in the value each become one blank, so the text after them can neither open
    // a section nor add a key.
    ini.WriteString("S", "Name", "two\r\nlines\n[Injected]\rKey=1");
    EXPECT_EQ(ini.Lines(), QStringList({ "[S]", "Name=two lines [Injected] Key=1" }));
    EXPECT_FALSE(ini.SectionExists("Injected"));
}

TEST(IniFile, DeleteKeyAndEraseSection)
{
    // [A] holds k and K, and [b] and [B] are two sections whose names differ only in case.
    TIniFile ini = FromText("[A]\nk=1\nx=2\nK=3\n[b]\ny=1\n[B]\nz=2\n[C]\nw=1\n"_L1);
    // Deletes every key named K in any case: both k=1 and K=3 go and x stays, as the next check
    // shows.
    ini.DeleteKey("a", "K");
    EXPECT_EQ(ini.Keys("A"), QStringList({ "x" }));
    // Removes [b] and [B] together with their lines, as the full line list below shows.
    ini.EraseSection("B");
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_EQ(ini.Lines(), QStringList({ "[A]", "x=2", "[C]", "w=1" }));
    EXPECT_EQ(ini.ReadString("c", "W", ""), "1"); // found where it is now
    ini.DeleteKey("Missing", "x"); // nothing to do, nothing breaks
    ini.EraseSection("Missing");
    EXPECT_EQ(ini.Sections(), QStringList({ "A", "C" }));
}

TEST(IniFile, SaveAndLoadRoundTripInCp1251WithCrLf)
{
    QTemporaryDir dir;
    // Settings.ops does not exist yet in the new temporary folder.
    const QString fileName = dir.filePath("Settings.ops");
    TIniFile ini(fileName); // no file yet: an empty profile
    EXPECT_TRUE(ini.Sections().isEmpty());
    ini.WriteString("Main", "Language", u"Русский"_s);
    ini.WriteBool("Main", "High Render", false);
    QString error;
    // The error text is printed only when Save fails.
    ASSERT_TRUE(ini.Save(&error)) << error.toStdString();
    // Expected bytes: CRLF line ends, the Cyrillic value as single CP1251 bytes, and the false
    // boolean written as 0.
    EXPECT_EQ(testsupport::ReadFileBytes(fileName),
              QByteArray("[Main]\r\nLanguage=\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\nHigh Render=0\r\n"));

    // A second profile reads the file back, using lowercase names, to show that the round trip
    // kept the text.
    const TIniFile again(fileName);
    EXPECT_EQ(again.ReadString("main", "language", ""), u"Русский"_s);
    EXPECT_FALSE(again.ReadBool("Main", "High Render", true));
}

TEST(IniFile, AFileWithAByteOrderMarkKeepsItsEncoding)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("skin.msf");
    // A file that starts with a byte order mark; the read below expects its three value bytes to
    // come back as one character.
    ASSERT_TRUE(testsupport::WriteFileBytes(
        fileName, QByteArray("\xEF\xBB\xBF[Skin_Description_Section]\r\nName=\xE4\xB8\xAD\r\n")));
    TIniFile ini(fileName);
    EXPECT_EQ(ini.ReadString("Skin_Description_Section", "Name", ""), u"\u4E2D"_s);
    ini.WriteString("Skin_Description_Section", "Preview", "p.png");
    ASSERT_TRUE(ini.Save());
    // The saved file keeps the byte order mark and the value's bytes, and the new key is appended
    // in the same encoding with CRLF.
    EXPECT_EQ(testsupport::ReadFileBytes(fileName),
              QByteArray("\xEF\xBB\xBF[Skin_Description_Section]\r\n"
                         "Name=\xE4\xB8\xAD\r\nPreview=p.png\r\n"));
}

TEST(IniFile, FailedSaveSaysWhy)
{
    QTemporaryDir dir;
    // A profile made without a file name cannot be saved, and it must still fill in a reason.
    TIniFile nameless;
    QString error;
    EXPECT_FALSE(nameless.Save(&error));
    EXPECT_FALSE(error.isEmpty());

    TIniFile ini;
    ini.WriteString("S", "K", "V");
    error.clear();
    // Saving into folders that do not exist fails with a reason rather than succeeding.
    EXPECT_FALSE(ini.SaveAs(dir.filePath("no/such/folder/x.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(IniFile, LoadOfAMissingFileGivesAnEmptyProfileThatSavesThere)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("new.tsf");
    TIniFile ini;
    // Content is loaded first so that the test can see a failed Load drop it.
    ini.LoadFromText("[Old]\nk=v\n");
    // Load returns false for a missing file, yet it still clears the lines and takes the name, so
    // the next Save writes to that file.
    EXPECT_FALSE(ini.Load(fileName));
    EXPECT_TRUE(ini.Lines().isEmpty());
    EXPECT_EQ(ini.FileName(), fileName);
    ini.WriteString("About", "Author", "me");
    ASSERT_TRUE(ini.Save());
    // Only the lines written after the failed Load reach the file, with CRLF.
    EXPECT_EQ(testsupport::ReadFileBytes(fileName), QByteArray("[About]\r\nAuthor=me\r\n"));
}
