/*
 * Runs the command-line tool's fit verb through RunCli and checks its exit code, its stderr and
 * the picture it writes. Each fixture test saves a small translucent source PNG into a fresh
 * temporary folder in SetUp. The success test draws the same fit with the library routine and
 * compares the two pictures. Exit code 0 means success, 2 means bad arguments, and 1 means an
 * output it could not write. ToolLines counts only the tool's own stderr lines, so each failure
 * must be reported exactly once.
 */
#include "CliRunner.h"
#include "core/Fitting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::CliResult;
using testsupport::RunCli;

namespace {

// The tool's own lines on stderr (the platform may add warnings of its own).
QStringList ToolLines(const QString &err)
{
    QStringList lines;
    for (const QString &line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A line is kept only when it starts with the tool's name, so a count of 1 means the tool
        // reported exactly once, whatever the platform wrote around it.
        if (line.startsWith(QLatin1String("tavrelle-cli")))
            lines << line;
    }
    return lines;
}

// Translucent, every pixel its own colour, so any misplaced piece shows.
QImage Source()
{
    // On 7x6 pixels, red steps by 36 up to 216 and green by 40 up to 200, so no two pixels match.
    // Alpha runs from 60 at (0,0) to 60+6*20+5*5 = 205 at (6,5), so no pixel is opaque or fully
    // clear.
    QImage image(7, 6, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 36, y * 40, 90, 60 + x * 20 + y * 5));
    }
    return image;
}

class CliFit : public ::testing::Test
{
protected:
    // ASSERT in SetUp ends the test before its body if the folder or the source PNG cannot be
    // made.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sourcePath = dir.filePath(QStringLiteral("source.png"));
        ASSERT_TRUE(Source().save(sourcePath, "PNG"));
        outPath = dir.filePath(QStringLiteral("out.png"));
    }

    QTemporaryDir dir;
    QString sourcePath;
    QString outPath;
};

// One succeeding command line, with the routine and arguments that must draw the same picture:
// margins L,T,R,B, destination size DW x DH, opacity, and the fast and clear flags.
struct SuccessCase
{
    QStringList args;
    TFitRoutine routine;
    int L, T, R, B, DW, DH;
    double opacity;
    bool fast, clear;
};

TEST_F(CliFit, WritesWhatTheLibraryRoutineDraws)
{
    const SuccessCase cases[] = {
        {{"--method", "StretchBoth", "--size", "15x11", "--margins", "2,1,3,2"},
         FitStretchBoth, 2, 1, 3, 2, 15, 11, 1, false, true},
        {{"--method", "TileVert", "--size", "9x20", "--margins", "2,2,2,2", "--fast",
          "--opacity", "0.5"},
         FitTileVert, 2, 2, 2, 2, 9, 20, 0.5, true, true},
        {{"--method", "TileBoth", "--size", "20x13", "--margins", "1,1,1,1", "--no-clear"},
         FitTileBoth, 1, 1, 1, 1, 20, 13, 1, false, false},
        {{"--method", "TM_CENTRE", "--size", "12x12", "--margins", "2,2,2,2"},
         FitTmCentre, 2, 2, 2, 2, 12, 12, 1, false, true},
        {{"--method", "TM_TILE_HORIZONTAL", "--size", "16x8", "--margins", "2,2,2,2", "--fast"},
         FitTmTileHorizontal, 2, 2, 2, 2, 16, 8, 1, true, true},
        // Margins default to 0,0,0,0.
        {{"--method", "TM_STRECH_ALL", "--size", "3x4"},
         FitStretchBoth, 0, 0, 0, 0, 3, 4, 1, false, true},
    };
    for (const SuccessCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.args.join(' ')));
        // The output is deleted first, so a file left by an earlier case cannot pass for this
        // case's result.
        QFile::remove(outPath);
        const CliResult run =
            RunCli(QStringList{"fit", "--src", sourcePath, "--out", outPath} + c.args);
        ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
        const QImage written(outPath);
        ASSERT_FALSE(written.isNull());
        ASSERT_EQ(written.format(), QImage::Format_ARGB32);

        // The canvas starts as all zero bits, so with --no-clear the tool must start from the same
        // empty canvas for the pictures to match.
        QImage expected(c.DW, c.DH, QImage::Format_ARGB32);
        expected.fill(0);
        const QImage source = Source();
        // The call passes the source's height before its width, and passes the flags exactly as
        // the case lists them.
        c.routine(source, expected, c.L, c.T, c.R, c.B, c.DW, c.DH, source.height(),
                  source.width(), c.opacity, c.fast, c.clear);
        EXPECT_EQ(written, expected);
    }
}

TEST_F(CliFit, KeepsTransparentWhiteWhereItCleared)
{
    // With opacity 0 nothing of the source shows, so each pixel of the 5x4 result must be the
    // cleared value 0x00FFFFFF: white colour bits with zero alpha, not 0.
    const CliResult run = RunCli({"fit", "--method", "StretchBoth", "--src", sourcePath, "--size",
                               "5x4", "--opacity", "0", "--out", outPath});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    QImage expected(5, 4, QImage::Format_ARGB32);
    expected.fill(0x00FFFFFF);
    EXPECT_EQ(QImage(outPath), expected);
}

TEST_F(CliFit, RefusesBadArgumentsWithExitCodeTwo)
{
    QFile text(dir.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    // The good command line alone would succeed, so exit code 2 in each case below is owed to the
    // one argument that case changes.
    const QStringList good = {"--method", "TileHorz", "--src", sourcePath, "--size", "8x8",
                              "--out", outPath};
    // Each case replaces or drops one argument of a good command line.
    const struct
    {
        QString option;
        QString value; // empty: drop the option
    } cases[] = {
        {"--method", "Stretch"},     {"--method", ""},        {"--src", ""},
        {"--src", text.fileName()},  {"--src", dir.filePath("missing.png")},
        {"--size", "8by8"},          {"--size", "0x8"},       {"--size", "8x"},
        {"--size", "100000x2"},      {"--out", ""},
    };
    for (const auto &c : cases) {
        QStringList args = good;
        // Each option in the cases occurs once in good, so indexOf finds it. remove(at, 2) drops
        // the option together with its value; otherwise only the value after it is replaced.
        const qsizetype at = args.indexOf(c.option);
        if (c.value.isEmpty())
            args.remove(at, 2);
        else
            args[at + 1] = c.value;
        SCOPED_TRACE(qPrintable(args.join(' ')));
        const CliResult run = RunCli(QStringList{"fit"} + args);
        EXPECT_EQ(run.Code, 2);
        EXPECT_EQ(ToolLines(run.Err).size(), 1) << qPrintable(run.Err);
        // A refused command line must leave no output file behind.
        EXPECT_FALSE(QFile::exists(outPath));
    }
    // These are appended after the good arguments. Malformed margins, a non-numeric or nan
    // opacity, an unknown option and a stray word must each fail the whole run.
    const QStringList extras[] = {
        {"--margins", "1,2,3"}, {"--margins", "1,2,3,x"}, {"--opacity", "half"},
        {"--opacity", "nan"},   {"--bogus"},             {"stray"},
    };
    for (const QStringList &extra : extras) {
        SCOPED_TRACE(qPrintable(extra.join(' ')));
        const CliResult run = RunCli(QStringList{"fit"} + good + extra);
        EXPECT_EQ(run.Code, 2);
        EXPECT_EQ(ToolLines(run.Err).size(), 1) << qPrintable(run.Err);
        EXPECT_FALSE(QFile::exists(outPath));
    }
}

TEST_F(CliFit, ReportsAnOutputItCannotWrite)
{
    const QString out = dir.filePath(QStringLiteral("no-such-folder/out.png"));
    const CliResult run = RunCli({"fit", "--method", "TileBoth", "--src", sourcePath, "--size",
                               "4x4", "--out", out});
    // The arguments are valid here, so failing to save into a missing folder gives exit code 1
    // rather than 2.
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(ToolLines(run.Err).size(), 1) << qPrintable(run.Err);
    EXPECT_FALSE(QFile::exists(out));
}

TEST(Cli, HelpListsTheVerbsAndUnknownVerbsFail)
{
    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.Code, 0);
    // The general help lists the fit verb with its method option, and fit --help describes the
    // verb's own options such as --no-clear.
    EXPECT_TRUE(help.Out.contains(QLatin1String("  fit --method NAME"))) << qPrintable(help.Out);

    const CliResult verbHelp = RunCli({"fit", "--help"});
    EXPECT_EQ(verbHelp.Code, 0);
    EXPECT_TRUE(verbHelp.Out.contains(QLatin1String("--no-clear")));

    // No verb at all and an unknown verb both count as bad arguments.
    EXPECT_EQ(RunCli({}).Code, 2);
    const CliResult unknown = RunCli({"frobnicate"});
    EXPECT_EQ(unknown.Code, 2);
    EXPECT_EQ(ToolLines(unknown.Err).size(), 1);
}

} // namespace
