/*
 * Runs the built command-line skin tool as a child process through RunCli and checks its exit
 * code, standard output and standard error for the info, check, render, resave and thumbnail
 * verbs. The SkinCli tests build a skin with the fixture's manager, save it under the fixture's
 * folder and hand that path to the tool. The ThumbnailCli and BoundedInputCli tests write their
 * inputs into a QTemporaryDir instead. The tests expect exit code 0 on success, 1 when loading
 * refuses the skin and 2 for bad arguments, with messages on standard error.
 */
#include "CliRunner.h"
#include "ModernSkinFixture.h"
#include "MainFormFixture.h"
#include "SkinCommands.h"
#include "TestFiles.h"

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ToolBarButtons.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ImageState;
using testsupport::ModernSkinFixture;
using testsupport::ReadSkinFile;
using testsupport::RowElementCommand;
using testsupport::SolidState;
using testsupport::WriteImage;
using testsupport::WriteSkinFile;

using testsupport::CliProgram;
using testsupport::CliResult;
using testsupport::RunCli;

namespace {

// gtest builds a new SkinCli object for each test, so every test starts with its own fx and an
// empty manager.
class SkinCli : public ::testing::Test
{
protected:
    // fx owns the skin manager used to build sample skins and the folder that Path and WorkDir
    // resolve against.
    ModernSkinFixture fx;

    void SetUp() override
    {
        // Failing here in SetUp stops the test before RunCli is called, so a missing binary is
        // never reported as a skin fault.
        ASSERT_TRUE(QFileInfo(CliProgram()).isExecutable())
            << "tavrelle-cli must be built beside the tests: " << CliProgram().toStdString();
    }

    // A skin with a red window, a status bar, the tool bar, a user button and
    // a row, saved as skins/Cli.msf with its images in skins/CliImages.
    QString SaveSample()
    {
        TModernSkinManager &m = fx.Manager();
        // The picture is written into the work folder before the status bar's image state names
        // it; the resave test later finds it copied into CliImages beside the output.
        WriteImage(fx.WorkDir(), QStringLiteral("bar.png"));
        m.SetSkinName(QStringLiteral("Cli sample"));
        // The Cyrillic author carries non-ASCII text through the save and the JSON that info
        // prints.
        m.SetSkinAuthor(QStringLiteral("Тестер"));
        m.SetSkinFolder(QStringLiteral("CliImages"));
        // The top margin of 24 is what info reports as margins.top, and render's pixel check
        // measures down from it.
        m.SetTopFreeSpace(24);
        m.Window()->SetParametrsStruct(SolidState(255, 0, 0));
        // Each optional object is created before its accessor is used; this gives info a status
        // bar, the tool bar, a user button and a row to list.
        m.CreateObject(eiStatusBarBG, QString());
        m.StatusBarBG()->SetParametrsStruct(ImageState(QStringLiteral("bar.png")));
        m.CreateObject(eiToolBarButtons, QString());
        m.ToolBarButtons()->SetParametrsStruct(1, SolidState(0, 0, 255));
        // CreateObject returns the name it gave the object (BTNUser1 and CLElement1 in the info
        // listing), and that name addresses the object in SetParametrsStruct.
        const QString button = m.CreateObject(eiUserButton, QStringLiteral("sPush"));
        m.UserButtons()->SetParametrsStruct(button, 1, SolidState(0, 255, 0));
        const QString row
            = m.CreateObject(eiRowElement, RowElementCommand(QStringLiteral("Type=Contact")));
        m.CL()->SetParametrsStruct(row, 1, SolidState(9, 9, 9));
        // The skins folder is created first because SaveSkin is given a path inside it.
        QDir().mkpath(fx.Path(QStringLiteral("skins")));
        const QString file = fx.Path(QStringLiteral("skins/Cli.msf"));
        m.SaveSkin(file, true);
        return file;
    }
};

} // namespace

TEST_F(SkinCli, InfoPrintsDescriptionMarginsAndObjectsInWriteOrder)
{
    // RunCli starts the tool with these arguments and waits for it, returning the exit code and
    // both captured streams.
    const CliResult r = RunCli({ QStringLiteral("info"), SaveSample() });
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    // Keys print in their documented order, on one line.
    EXPECT_TRUE(r.Out.startsWith(R"({"kind":"msf","description":{"Name":"Cli sample","SubStyle":)"))
        << r.Out.toStdString();
    EXPECT_TRUE(r.Out.contains(R"(},"margins":{"left":)"));
    // A single newline means the JSON is printed compactly on one line, ending with a newline.
    EXPECT_EQ(r.Out.count('\n'), 1);
    const QJsonObject json = QJsonDocument::fromJson(r.Out.toUtf8()).object();
    EXPECT_EQ(json[QStringLiteral("kind")].toString(), QStringLiteral("msf"));
    const QJsonObject description = json[QStringLiteral("description")].toObject();
    EXPECT_EQ(description[QStringLiteral("Name")].toString(), QStringLiteral("Cli sample"));
    EXPECT_EQ(description[QStringLiteral("Author")].toString(), QStringLiteral("Тестер"));
    EXPECT_EQ(description[QStringLiteral("SkinFolder")].toString(), QStringLiteral("CliImages"));
    for (const char *key : { "SubStyle", "Contact", "URL", "Preview", "Description" })
        EXPECT_TRUE(description.contains(QLatin1String(key))) << key;
    const QJsonObject margins = json[QStringLiteral("margins")].toObject();
    EXPECT_EQ(margins[QStringLiteral("top")].toInt(), 24);
    // Only the top margin was set in SaveSample, so left, right and bottom show the manager's own
    // value of 5.
    EXPECT_EQ(margins[QStringLiteral("left")].toInt(), 5);
    EXPECT_EQ(margins[QStringLiteral("right")].toInt(), 5);
    EXPECT_EQ(margins[QStringLiteral("bottom")].toInt(), 5);

    // Each expected object has a name, a numeric kind and the start of its command line. The array
    // follows the tool's write order, not the creation order: the user button was created before
    // the row but is listed after it.
    struct Expected
    {
        const char *Name;
        int Kind;
        const char *CommandStart;
    };
    // Only the start of each command is compared, so the fields after these prefixes can vary.
    const Expected expected[] = {
        { "Window", 2, "$Window:Main,ID=Background,Solid,none.png,0,255,0,0,255" },
        { "StatusBarBG", 2, "$StatusBarBG:Main,ID=StatusBar,StretchBoth,bar.png," },
        { "ToolBarButtons", 3, "$ToolBarButton1:Button,Solid,none.png,0,0,0,255,255" },
        { "CLElement1", 4, "$CLElement1:CL,Solid,none.png,0,9,9,9,255" },
        { "BTNUser1", 1, "$BTNUser1:MButton,ID=User1,sPush,," },
    };
    const QJsonArray objects = json[QStringLiteral("objects")].toArray();
    // The size is asserted rather than expected, so the loop below never indexes past the end of
    // expected.
    ASSERT_EQ(objects.size(), int(std::size(expected)));
    for (int i = 0; i < objects.size(); ++i) {
        const QJsonObject object = objects[i].toObject();
        // SCOPED_TRACE adds the object's name to any failure inside this iteration.
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(object[QStringLiteral("name")].toString(), QLatin1String(expected[i].Name));
        EXPECT_EQ(object[QStringLiteral("kind")].toInt(), expected[i].Kind);
        EXPECT_TRUE(object[QStringLiteral("command")].toString().startsWith(
            QLatin1String(expected[i].CommandStart)))
            << object[QStringLiteral("command")].toString().toStdString();
    }
}

TEST_F(SkinCli, VerbsUseAPrivateWorkFolder)
{
    // The folder under the application directory is named after the sample's SkinFolder. Removing
    // it first means that, if it exists afterwards, only this run can have made it.
    const QString editorWork
        = QCoreApplication::applicationDirPath() + QStringLiteral("/WorkDir/CliImages");
    QDir(editorWork).removeRecursively();
    const CliResult r = RunCli({ QStringLiteral("info"), SaveSample() });
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    // info must not create the folder there, so the tool keeps its working copies of the images
    // somewhere else.
    EXPECT_FALSE(QFileInfo::exists(editorWork));
}

TEST_F(SkinCli, RenderWritesThePreviewOfTheWindow)
{
    const QString skin = SaveSample();
    const QString out = fx.Path(QStringLiteral("preview.png"));
    // The loop runs render once without flags and once with --fast; both runs must give the same
    // size and the same pixels.
    for (const QStringList &flags : { QStringList(), QStringList { QStringLiteral("--fast") } }) {
        // The old preview is removed so that a file from the first pass cannot satisfy the second.
        QFile::remove(out);
        const CliResult r = RunCli(QStringList { QStringLiteral("render"), skin, out } + flags);
        ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
        const QImage preview(out);
        // The preview is 230 x 460, which is the modern skin size the thumbnail test scales from.
        ASSERT_EQ(preview.size(), QSize(230, 460));
        // The red window fills the preview; the row is drawn dark in the list.
        EXPECT_EQ(preview.pixel(2, 300), qRgb(255, 0, 0));
        // Only the red channel is compared; y starts from the 24-pixel top margin that SaveSample
        // set, so the point falls in the list where the dark row is drawn.
        EXPECT_EQ(qRed(preview.pixel(100, 24 + 28 + 5)), 9);
    }
}

TEST_F(SkinCli, RenderWithoutBackgroundLeavesEmptyPartsTransparent)
{
    TModernSkinManager &m = fx.Manager();
    // Only the event area gets a state here. With --no-background the middle of the preview stays
    // fully transparent, while a point near the bottom of the 460-pixel height shows the green of
    // the event area.
    m.CreateObject(eiEventAreaBG, QString());
    m.EventAreaBG()->SetParametrsStruct(SolidState(0, 128, 0));
    const QString skin = fx.Path(QStringLiteral("Plain.msf"));
    m.SaveSkin(skin, true);
    const QString out = fx.Path(QStringLiteral("plain.png"));
    const CliResult r
        = RunCli({ QStringLiteral("render"), QStringLiteral("--no-background"), skin, out });
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    const QImage preview(out);
    EXPECT_EQ(qAlpha(preview.pixel(100, 100)), 0);
    EXPECT_EQ(preview.pixel(100, 445), qRgb(0, 128, 0));
}

TEST_F(SkinCli, ResaveWritesTheSkinAndItsImagesBesideTheOutput)
{
    const QString skin = SaveSample();
    const QString out = fx.Path(QStringLiteral("again/Copy.msf"));
    CliResult r = RunCli({ QStringLiteral("resave"), skin, out });
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    QStringList before = ReadSkinFile(skin);
    QStringList after = ReadSkinFile(out);
    // The last line is the stamp the tool appends, and it carries the time of the save, so it is
    // dropped from both lists before they are compared.
    EXPECT_TRUE(after.last().startsWith(QStringLiteral(";Mod by Tavrelle 0.8.5 b2 at ")));
    before.removeLast();
    after.removeLast();
    EXPECT_EQ(after, before);
    // The images go into a folder beside the output, named after the skin's SkinFolder.
    EXPECT_TRUE(QFileInfo::exists(fx.Path(QStringLiteral("again/CliImages/bar.png"))));

    // --new is given after the paths and changes the stamp's first word from Mod to Created.
    r = RunCli({ QStringLiteral("resave"), skin, out, QStringLiteral("--new") });
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_TRUE(
        ReadSkinFile(out).last().startsWith(QStringLiteral(";Created by Tavrelle 0.8.5 b2 at ")));
}

TEST_F(SkinCli, RefusedSkinExitsOneWithTheLoadMessage)
{
    const QString skin = fx.Path(QStringLiteral("Lonely.msf"));
    // The file holds only a section header, and no Lonely folder exists beside it, so loading
    // fails with the resource-folder message.
    WriteSkinFile(skin, { QStringLiteral("[ModernSkin]") });
    for (const char *verb : { "info", "render", "resave" }) {
        SCOPED_TRACE(verb);
        QStringList args { QLatin1String(verb), skin };
        // info takes only the skin, while render and resave need an output path whose extension
        // fits the verb (.png or .msf).
        if (QLatin1String(verb) != QLatin1String("info"))
            args << fx.Path(QStringLiteral("out.")
                            + (QLatin1String(verb) == QLatin1String("render") ? "png" : "msf"));
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.Code, 1);
        EXPECT_TRUE(r.Err.contains(QStringLiteral("While loading the skin: Lonely.msf")))
            << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(QStringLiteral("The resource folder was not found!")));
        // A refusal writes to standard error only.
        EXPECT_TRUE(r.Out.isEmpty());
    }
    // A refused verb creates no output file.
    EXPECT_FALSE(QFileInfo::exists(fx.Path(QStringLiteral("out.png"))));
    EXPECT_FALSE(QFileInfo::exists(fx.Path(QStringLiteral("out.msf"))));
}

TEST_F(SkinCli, BadArgumentsExitTwo)
{
    const QString skin = SaveSample();
    // Each case breaks one rule: the skin is missing, there is an extra path, an unknown flag, a
    // file that does not exist, a wrong extension, a missing output path, or a flag that belongs
    // to no verb. The tool must exit with 2 and explain on standard error.
    const QStringList cases[] = {
        { QStringLiteral("info") },
        { QStringLiteral("info"), skin, skin },
        { QStringLiteral("info"), skin, QStringLiteral("--what") },
        { QStringLiteral("info"), fx.Path(QStringLiteral("skins/Missing.msf")) },
        { QStringLiteral("info"), fx.Path(QStringLiteral("notes.txt")) },
        { QStringLiteral("render"), skin },
        { QStringLiteral("render"),
          skin,
          fx.Path(QStringLiteral("x.png")),
          QStringLiteral("--slow") },
        { QStringLiteral("resave"), skin },
        { QStringLiteral("resave"),
          skin,
          fx.Path(QStringLiteral("x.msf")),
          QStringLiteral("--old") },
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.Code, 2);
        EXPECT_FALSE(r.Err.isEmpty());
    }
}

TEST_F(SkinCli, ExtensionChoosesTheSkinKindInAnyCase)
{
    // The upper-case .TSF extension must still select the tooltip skin kind. The file needs only
    // the Appearance and Other sections to load.
    const QString tooltip = fx.Path(QStringLiteral("Tip.TSF"));
    WriteSkinFile(tooltip,
                  { QStringLiteral("[Appearance]"),
                    QStringLiteral("Opacity=80"),
                    QStringLiteral("[Other]"),
                    QStringLiteral("X=1") });
    CliResult r = RunCli({ QStringLiteral("info"), tooltip });
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.Out.toUtf8()).object()[QStringLiteral("kind")].toString(),
              QStringLiteral("tsf"));

    const QString upper = fx.Path(QStringLiteral("skins/UPPER.MSF"));
    // SaveSample is called only because it writes skins/Cli.msf, which is then copied under an
    // upper-case name.
    SaveSample();
    QFile::copy(fx.Path(QStringLiteral("skins/Cli.msf")), upper);
    r = RunCli({ QStringLiteral("info"), upper });
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.Out.toUtf8()).object()[QStringLiteral("kind")].toString(),
              QStringLiteral("msf"));
}

// ---- thumbnail ----------------------------------------------------------------

// The preview that render writes, scaled to fit SIZE x SIZE with its
// proportions kept: 230 x 460 and 400 x 250 pictures.
TEST(ThumbnailCli, ScalesTheRenderedPreviewToFitTheSize)
{
    // QTemporaryDir deletes its folder when it goes out of scope, so nothing is left behind after
    // the test.
    QTemporaryDir temp;
    const QString modern = testsupport::WriteSampleModernSkin(temp.filePath("Modern"));
    const QString tipper = testsupport::WriteSampleTipperSkin(temp.filePath("Tipper"));
    // The preview is scaled to fit SIZE x SIZE. For 230 x 460 at 128 the factor is 128/460, giving
    // 64 x 128. For 400 x 250 at 128 it is 128 x 80, and at 800 it grows the picture to 800 x 500.
    const struct
    {
        QString Skin;
        const char *Size;
        QSize Expected;
    } cases[] = {
        {modern, "128", QSize(64, 128)},
        {tipper, "128", QSize(128, 80)},
        {tipper, "800", QSize(800, 500)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Skin.toStdString() + " " + c.Size);
        const QString out = temp.filePath("thumb.png");
        QFile::remove(out);
        const CliResult result = RunCli({"thumbnail", c.Skin, out, c.Size});
        ASSERT_EQ(result.Code, 0) << result.Err.toStdString();
        EXPECT_EQ(QImage(out).size(), c.Expected);
    }
    // The same picture as render, only smaller.
    const QString rendered = temp.filePath("render.png");
    ASSERT_EQ(RunCli({"render", tipper, rendered}).Code, 0);
    const QString full = temp.filePath("full.png");
    ASSERT_EQ(RunCli({"thumbnail", tipper, full, "400"}).Code, 0);
    // Both images are converted to one format so that a different storage format alone cannot fail
    // the comparison.
    EXPECT_EQ(QImage(full).convertToFormat(QImage::Format_ARGB32),
              QImage(rendered).convertToFormat(QImage::Format_ARGB32));
}

TEST(ThumbnailCli, RefusesBadArguments)
{
    QTemporaryDir temp;
    const QString tipper = testsupport::WriteSampleTipperSkin(temp.filePath("Tipper"));
    const QString out = temp.filePath("thumb.png");
    // The cases are a missing SIZE, zero, a non-number, a size too large (5000), a skin that does
    // not exist, and an extension that is not a skin's.
    for (const QStringList &args : {QStringList{"thumbnail", tipper, out},
                                    QStringList{"thumbnail", tipper, out, "0"},
                                    QStringList{"thumbnail", tipper, out, "big"},
                                    QStringList{"thumbnail", tipper, out, "5000"},
                                    QStringList{"thumbnail", temp.filePath("none.tsf"), out, "64"},
                                    QStringList{"thumbnail", temp.filePath("x.txt"), out, "64"}}) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.Code, 2) << args.join(' ').toStdString();
        // Every refusal starts with the tool's name and the verb, so a caller can tell which
        // command complained.
        EXPECT_TRUE(result.Err.startsWith("tavrelle-cli thumbnail:")) << result.Err.toStdString();
    }
    // No refused case may leave a thumbnail behind.
    EXPECT_FALSE(QFile::exists(out));
    // --help exits with 0 and prints the usage line on standard output.
    const CliResult help = RunCli({"thumbnail", "--help"});
    EXPECT_EQ(help.Code, 0);
    EXPECT_TRUE(help.Out.contains("thumbnail SKIN.msf|SKIN.tsf OUT.png SIZE"));
}

// ---- bounded input --------------------------------------------------------------

// A skin file far larger than any real one, or no regular file at all, is
// refused with the file's name and the reason by every verb, the thumbnailer
// included (file managers run it on whatever was downloaded); nothing is
// written.
TEST(BoundedInputCli, OversizedOrIrregularSkinFilesAreRefusedByName)
{
    QTemporaryDir temp;
    const QString bigModern = temp.filePath("Big.msf");
    const QString bigTipper = temp.filePath("Big.tsf");
    // 2 << 20 is 2,097,152 bytes (2 MiB), twice the 1024 KB limit named in the message.
    const QByteArray padding(2 << 20, ';');
    ASSERT_TRUE(testsupport::WriteFileBytes(bigModern, "[ModernSkin]\r\n" + padding));
    ASSERT_TRUE(testsupport::WriteFileBytes(bigTipper, "[Fonts]\r\n[Other]\r\n" + padding));
    // The Big folder gives both skins a resource folder, so any refusal comes from the size and
    // not from a missing folder.
    QDir().mkpath(temp.filePath("Big"));
    QStringList skins { bigModern, bigTipper };
#ifdef Q_OS_UNIX
    // A link to /dev/zero is not a regular file and never ends when read. It is built only where
    // Q_OS_UNIX is defined.
    const QString zero = temp.filePath("Zero.msf");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    skins << zero;
#endif
    const QString out = temp.filePath("out/Out");
    for (const QString &skin : skins) {
        // right(4) keeps ".msf" or ".tsf", so resave's output keeps the input's kind.
        const QString ext = skin.right(4);
        for (const QStringList &args : { QStringList { "info", skin },
                                         QStringList { "check", skin },
                                         QStringList { "render", skin, out + ".png" },
                                         QStringList { "resave", skin, out + ext },
                                         QStringList { "thumbnail", skin, out + ".png", "64" } }) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const CliResult result = RunCli(args);
            // Only a nonzero code is required, because the verbs may differ in which failure code
            // they use.
            EXPECT_NE(result.Code, 0);
            EXPECT_TRUE(result.Err.contains(QFileInfo(skin).fileName())) << result.Err.toStdString();
            EXPECT_TRUE(result.Err.contains("larger than 1024 KB")
                        || result.Err.contains("not a regular file"))
                << result.Err.toStdString();
        }
    }
    // No verb created the out folder, so nothing was written for any input.
    EXPECT_FALSE(QFileInfo::exists(temp.filePath("out")));
}

// A broken picture is named once, in the tool's words and by the user's own
// file, never by the private working copy; the decoder's chatter stays quiet.
TEST(BoundedInputCli, ABrokenPictureIsNamedByTheUsersFileWithoutDecoderChatter)
{
    QTemporaryDir temp;
    // A valid 6 x 6 PNG is saved, cut to its first 60 bytes and followed by junk, which gives the
    // decoder a broken picture.
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(qRgb(1, 2, 3));
    QDir().mkpath(temp.filePath("Skin"));
    ASSERT_TRUE(image.save(temp.filePath("Skin/bad.png")));
    QByteArray png = testsupport::ReadFileBytes(temp.filePath("Skin/bad.png"));
    png.truncate(60);
    ASSERT_TRUE(testsupport::WriteFileBytes(temp.filePath("Skin/bad.png"), png + "garbage"));
    const QString skin = temp.filePath("Skin.msf");
    // The skin's background glyph stretches bad.png from the Skin resource folder.
    ASSERT_TRUE(testsupport::WriteFileBytes(
        skin, "[ModernSkin]\r\n@0=s$W:Main,ID=Background\r\n"
              "$W=sGlyph,Image,bad.png,StretchBoth,0,0,0,0,255\r\n"));
    const CliResult r = RunCli({ "render", skin, temp.filePath("out.png") });
    // A picture that cannot be loaded is reported on standard error, but the render still exits
    // with 0.
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_FALSE(r.Err.contains("libpng")) << r.Err.toStdString();
    EXPECT_TRUE(r.Err.contains("The image was not loaded")) << r.Err.toStdString();
    // The path is compared in native separators, as the tool prints it.
    EXPECT_TRUE(r.Err.contains(QDir::toNativeSeparators(temp.filePath("Skin/bad.png"))))
        << r.Err.toStdString();
    // The message must not show the tool's private run folder, where its working copy of the image
    // lives.
    EXPECT_FALSE(r.Err.contains("tavrelle-cli/run-")) << r.Err.toStdString();
}
