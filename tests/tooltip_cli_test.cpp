// The command-line verbs for tooltip skins, called directly and through the
// built tavrelle-cli.
#include "cli/TipperVerbs.h"
#include "core/IniFile.h"
#include "core/TextCodec.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test gets a fresh temporary root holding skin/tip.tsf, written in CP1251 from SkinLines,
// and the 8x8 blue side.png that the file names, so the verbs find the picture beside the skin.
class TipperCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed temporary folder ends the test here, before any file is written under an empty
        // path.
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath("skin");
        testsupport::WritePng(SkinDir(), "side.png", testsupport::SolidImage(8, 8, qRgb(0, 0, 255)));
        ASSERT_TRUE(WriteCp1251Lines(SkinPath(), SkinLines()));
    }

    // These lines are both the input and the expected output of the resave test, so a change here
    // changes both. "Title-size=300" loads as 44 (300 mod 256), and "Coloring=True" is never read
    // back.
    static QStringList SkinLines()
    {
        return {"[About]",        "Author=Ann",         "Preview=pre.png",
                "[Sidebar]",      "Image=side.png",     "TM=TM_STRECH_ALL",
                "Right=2",        "[Fonts]",            "Title-face=Tahoma",
                "Title-size=300", "Title-effect=FONT_ITALIC", "Divider-color=1 2 3",
                "[Appearance]",   "Sidebar-width=30",   "Opacity=60",
                "[Other]",        "Coloring=True"};
    }

    QString SkinDir() const { return m_root.path() + "/skin/"; }
    QString SkinPath() const { return SkinDir() + "tip.tsf"; }
    QString Out(const QString &name) const { return m_root.path() + "/" + name; }

    // Captures standard output only while the info verb runs and parses it as JSON. Text that does
    // not parse gives an empty object, so key checks fail instead of crashing. Callers that need
    // the raw text, for example to check key order, pass a buffer.
    static QJsonObject InfoJson(const QString &skin, int *code, QByteArray *text = nullptr)
    {
        testing::internal::CaptureStdout();
        *code = RunTipperInfo({skin});
        const QByteArray out = QByteArray::fromStdString(testing::internal::GetCapturedStdout());
        if (text)
            *text = out;
        return QJsonDocument::fromJson(out).object();
    }

    QTemporaryDir m_root;
};

TEST_F(TipperCli, InfoPrintsTheSkinAsJson)
{
    int code = -1;
    QByteArray text;
    const QJsonObject info = InfoJson(SkinPath(), &code, &text);
    // Keys print in their documented order.
    EXPECT_TRUE(text.startsWith(R"({"kind":"tsf","about":{"Author":"Ann","Contact":)")) << text.data();
    // In the printed JSON the fonts array is followed directly by dividerColor, and dividerColor
    // by the appearance object.
    EXPECT_TRUE(text.contains(R"(}],"dividerColor":"1 2 3","appearance":{"GeneralPadding":)"));
    ASSERT_EQ(code, 0);
    EXPECT_EQ(info["kind"].toString(), QStringLiteral("tsf"));
    EXPECT_EQ(info["about"]["Author"].toString(), QStringLiteral("Ann"));
    EXPECT_EQ(info["about"]["Preview"].toString(), QStringLiteral("pre.png"));
    EXPECT_EQ(info["about"]["Contact"].toString(), QString());
    EXPECT_EQ(info["sidebar"]["Image"].toString(), QStringLiteral("side.png"));
    EXPECT_EQ(info["sidebar"]["TM"].toString(), QStringLiteral("TM_STRECH_ALL"));
    // "Right" comes out as a JSON number, not as the text read from the file.
    EXPECT_TRUE(info["sidebar"]["Right"].isDouble());
    EXPECT_EQ(info["sidebar"]["Right"].toInt(), 2);
    // The file has no [Background] section, so the slot shows its default mode.
    EXPECT_EQ(info["background"]["TM"].toString(), QStringLiteral("TM_NONE"));
    const QJsonArray fonts = info["fonts"].toArray();
    ASSERT_EQ(fonts.size(), 4);
    const char *names[] = {"Title", "Label", "Value", "TrayTitle"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fonts[i]["Name"].toString(), QString::fromLatin1(names[i]));
    EXPECT_EQ(fonts[0]["Face"].toString(), QStringLiteral("Tahoma"));
    // The file's 300 is stored modulo 256: 300 - 256 = 44.
    EXPECT_EQ(fonts[0]["Size"].toInt(), 44);
    EXPECT_TRUE(fonts[0]["Italic"].isBool());
    EXPECT_TRUE(fonts[0]["Italic"].toBool());
    EXPECT_FALSE(fonts[0]["Bold"].toBool());
    // Label is not in the file, so it takes the read default face rather than the new-manager
    // default.
    EXPECT_EQ(fonts[1]["Face"].toString(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(info["dividerColor"].toString(), QStringLiteral("1 2 3"));
    EXPECT_EQ(info["appearance"]["SidebarWidth"].toInt(), 30);
    EXPECT_EQ(info["appearance"]["Opacity"].toInt(), 60);
    EXPECT_EQ(info["appearance"]["GeneralPadding"].toInt(), 0);
    EXPECT_TRUE(info["coloring"].isBool());
    EXPECT_FALSE(info["coloring"].toBool()); // never read from the file
}

TEST_F(TipperCli, RenderWritesTheTooltipPreview)
{
    const QString plain = Out("plain.png");
    const QString bare = Out("bare.png");
    ASSERT_EQ(RunTipperRender({SkinPath(), plain}), 0);
    // Options may follow the two paths; "--no-background" leaves the scene behind the tooltip
    // transparent.
    ASSERT_EQ(RunTipperRender({SkinPath(), bare, "--no-background", "--fast"}), 0);
    const QImage withBackground(plain);
    const QImage without(bare);
    ASSERT_EQ(withBackground.size(), QSize(400, 250));
    ASSERT_EQ(without.size(), QSize(400, 250));
    // Far right, low: no tooltip item draws there, only the scene background.
    EXPECT_EQ(qAlpha(withBackground.pixel(398, 248)), 255);
    EXPECT_EQ(qAlpha(without.pixel(398, 248)), 0);
    // The sidebar (30 wide, blue) lies inside the background: both carry the
    // opacity of 60 %, so it is drawn at 36 %.
    EXPECT_NEAR(qAlpha(without.pixel(15, 240)), 92, 3);
    // 0.6 x 0.6 = 0.36 and 0.36 x 255 = 91.8, hence 92 with a tolerance of 3; blue stays high
    // because only the alpha is scaled.
    EXPECT_GT(qBlue(without.pixel(15, 240)), 200);
}

TEST_F(TipperCli, ResaveCopiesTheImagesBesideTheNewFileAndKeepsItsLines)
{
    // The target folder is made here, so this test does not show whether resave creates it.
    QDir(m_root.path()).mkpath("out");
    const QString target = Out("out/copy.tsf");
    ASSERT_EQ(RunTipperResave({SkinPath(), target}), 0);
    // side.png is named relative to the skin, so it lands in the new file's folder.
    EXPECT_TRUE(QFile::exists(Out("out/side.png")));
    const TIniFile ini(target);
    EXPECT_EQ(ini.ReadString("Sidebar", "Image", ""), QStringLiteral("side.png"));
    EXPECT_EQ(ini.ReadString("Fonts", "Title-effect", ""), QStringLiteral("FONT_ITALIC"));
    EXPECT_EQ(ini.ReadString("Appearance", "Sidebar-width", ""), QStringLiteral("30"));
    // Nothing was edited: the file's own lines come back (no key is added,
    // "Title-size=300" is not rewritten as the 44 the editor holds, and
    // "Coloring" stays as the file has it).
    QString text;
    ASSERT_TRUE(ReadTextFile(target, text));
    // The whole file matches line for line, with no blank or extra lines and in the same order.
    EXPECT_EQ(SplitLines(text), SkinLines());
}

// Exit code 1 means the file was refused as a skin; exit code 2 means a missing file or bad
// arguments. In every failing case no output file is written.
TEST_F(TipperCli, RefusedFilesAndBadArguments)
{
    const QString oneSection = Out("one.tsf");
    ASSERT_TRUE(WriteCp1251Lines(oneSection, {"[Fonts]", "Title-face=Arial"}));
    int code = -1;
    InfoJson(oneSection, &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(RunTipperRender({oneSection, Out("x.png")}), 1);
    EXPECT_FALSE(QFile::exists(Out("x.png")));
    EXPECT_EQ(RunTipperResave({oneSection, Out("x.tsf")}), 1);
    EXPECT_FALSE(QFile::exists(Out("x.tsf")));
    EXPECT_EQ(RunTipperInfo({Out("missing.tsf")}), 2);

    // No arguments at all, and one argument too many, are both argument errors.
    const QStringList bad[] = {{}, {SkinPath(), "extra"}};
    for (const QStringList &args : bad)
        EXPECT_EQ(RunTipperInfo(args), 2);
    EXPECT_EQ(RunTipperRender({SkinPath()}), 2);
    // An unknown option is refused as an argument error, even when both paths are good.
    EXPECT_EQ(RunTipperRender({SkinPath(), Out("y.png"), "--sharp"}), 2);
    EXPECT_EQ(RunTipperResave({SkinPath()}), 2);
    EXPECT_FALSE(QFile::exists(Out("y.png")));
}

// A colour text that does not parse does not stop info: the text is printed as written, and later
// sections still load.
TEST_F(TipperCli, ABadColourWarnsButTheVerbGoesOn)
{
    const QString skin = Out("badcolour.tsf");
    ASSERT_TRUE(WriteCp1251Lines(skin, {"[Fonts]", "Divider-color=red", "[Appearance]",
                                        "Opacity=70"}));
    int code = -1;
    const QJsonObject info = InfoJson(skin, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(info["dividerColor"].toString(), QStringLiteral("red"));
    EXPECT_EQ(info["appearance"]["Opacity"].toInt(), 70);
}

// The same verbs through the program, chosen by the ".tsf" extension.
class TipperCliProgram : public TipperCli
{
protected:
    // Expects the built program in the same folder as the test binary.
    static QString Program()
    {
        QString program = QCoreApplication::applicationDirPath() + "/tavrelle-cli";
#ifdef Q_OS_WIN
        program += ".exe";
#endif
        return program;
    }

    // Waits up to 60 seconds. A timeout returns -1, which no verb uses as an exit code. Output is
    // read only after the process has finished.
    int Run(const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr)
    {
        QProcess process;
        process.start(Program(), args);
        if (!process.waitForFinished(60000))
            return -1;
        if (out)
            *out = process.readAllStandardOutput();
        if (err)
            *err = process.readAllStandardError();
        return process.exitCode();
    }
};

TEST_F(TipperCliProgram, VerbsDispatchByExtensionWithoutRegardToCase)
{
    ASSERT_TRUE(QFileInfo::exists(Program())) << "tavrelle-cli is not built beside the tests";
    // An upper-case copy of the skin shows that the verb is chosen by the extension without regard
    // to case.
    const QString upper = SkinDir() + "TIP.TSF";
    ASSERT_TRUE(QFile::copy(SkinPath(), upper));
    QByteArray out;
    ASSERT_EQ(Run({"info", upper}, &out), 0);
    const QJsonObject info = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(info["kind"].toString(), QStringLiteral("tsf"));
    // The program gives the same 300 mod 256 size as the direct call.
    EXPECT_EQ(info["fonts"].toArray().at(0)["Size"].toInt(), 44);
    ASSERT_EQ(Run({"render", SkinPath(), Out("p.png")}), 0);
    EXPECT_EQ(QImage(Out("p.png")).size(), QSize(400, 250));
    QDir(m_root.path()).mkpath("re");
    ASSERT_EQ(Run({"resave", SkinPath(), Out("re/r.tsf")}), 0);
    EXPECT_TRUE(QFile::exists(Out("re/side.png")));
    const QString oneSection = Out("one.tsf");
    // A file with a single section is refused, as in the direct tests.
    ASSERT_TRUE(WriteCp1251Lines(oneSection, {"[Fonts]"}));
    QByteArray err;
    EXPECT_EQ(Run({"info", oneSection}, nullptr, &err), 1);
    // One line naming the refusal (the platform may add its own notes).
    const QList<QByteArray> lines = err.split('\n');
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const QByteArray &line) { return line.contains("two sections"); }),
              1);
    // Render with only the skin path is an argument error.
    EXPECT_EQ(Run({"render", SkinPath()}), 2);
}

} // namespace
