/*
 * Tests the folder and file helpers of core/FileServices, each fixture test in a fresh temporary
 * folder. They cover recursive copying with its stop, overwrite and link rules, removal of folder
 * trees, and copying over a link. Pure helpers are checked too: colours, file URLs, PNG headers,
 * big-endian words, file sizes and path names. The local Tree helper renders a folder as sorted
 * "path=content" lines, so a whole result compares in one expectation. ReadFile turns absence into
 * "<missing>", so a missing file shows up in the same comparison.
 */
#include "core/FileServices.h"

#include "TestFiles.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString &path, const QByteArray &content)
{
    ASSERT_TRUE(testsupport::WriteFileBytes(path, content)) << path.toStdString();
}

// The content of a file, or "<missing>".
QByteArray ReadFile(const QString &path)
{
    // isFile follows links, so a link to a file reads its target, while a link to a folder or a
    // broken link reads as "<missing>".
    return QFileInfo(path).isFile() ? testsupport::ReadFileBytes(path) : QByteArray("<missing>");
}

// Every file below a folder with its content, as "relative/path=content".
QStringList Tree(const QString &folder)
{
    QStringList lines;
    const QDir root(folder);
    // Sorting by name fixes the line order, and hidden and system entries are included so dot
    // files are not overlooked.
    const QFileInfoList entries = root.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Links to folders are listed but not descended into, so a link back to an ancestor cannot
        // recurse without end.
        if (entry.isDir() && !entry.isSymLink()) {
            lines << entry.fileName() + "/";
            for (const QString &line : Tree(entry.filePath()))
                lines << entry.fileName() + "/" + line;
        } else {
            lines << entry.fileName() + "=" + QString::fromLatin1(ReadFile(entry.filePath()));
        }
    }
    return lines;
}

class FileServices : public ::testing::Test
{
protected:
    // Paths under the fixture's own temporary folder, which is removed together with the fixture.
    QString Path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    // Source folder "src": a.txt, sub/b.txt, sub/deeper/c.txt.
    void MakeSource()
    {
        WriteFile(Path("src/a.txt"), "A");
        WriteFile(Path("src/sub/b.txt"), "B");
        WriteFile(Path("src/sub/deeper/c.txt"), "C");
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileServices, CopyDirCopiesEveryLevel)
{
    MakeSource();
    // The target's parent "new" does not exist yet, so the copy must create the whole path.
    EXPECT_TRUE(CopyDir(Path("src"), Path("new/target"), true, true));
    EXPECT_EQ(
        Tree(Path("new/target")),
        QStringList({ "a.txt=A", "sub/", "sub/b.txt=B", "sub/deeper/", "sub/deeper/c.txt=C" }));
    // The source is untouched.
    EXPECT_EQ(Tree(Path("src")), Tree(Path("new/target")));
}

TEST_F(FileServices, CopyDirOverwritesOnlyWhenAsked)
{
    MakeSource();
    struct Case
    {
        bool overWrite;
        QByteArray expected;
    };
    // Each case first rewrites dst/a.txt to "old", so the second case starts from the same state
    // although the first left the folder behind.
    for (const Case &c : { Case { false, "old" }, Case { true, "A" } }) {
        WriteFile(Path("dst/a.txt"), "old");
        // The kept file counts as copied.
        EXPECT_TRUE(CopyDir(Path("src"), Path("dst"), true, c.overWrite));
        EXPECT_EQ(ReadFile(Path("dst/a.txt")), c.expected) << c.overWrite;
        EXPECT_EQ(ReadFile(Path("dst/sub/deeper/c.txt")), "C");
    }
}

TEST_F(FileServices, CopyDirOfAnEmptyOrMissingSource)
{
    QDir().mkpath(Path("empty"));
    // An empty source gives false because nothing was copied, yet the target folder is still made.
    EXPECT_FALSE(CopyDir(Path("empty"), Path("made"), true, true));
    EXPECT_TRUE(QFileInfo(Path("made")).isDir());

    // A missing source fails before anything is created, and an empty path on either side fails
    // too.
    EXPECT_FALSE(CopyDir(Path("missing"), Path("not-made"), false, true));
    EXPECT_FALSE(QFileInfo::exists(Path("not-made")));
    EXPECT_FALSE(CopyDir(QString(), Path("not-made"), false, true));
    EXPECT_FALSE(CopyDir(Path("empty"), QString(), false, true));
}

// A file whose target name is taken by a folder cannot be copied: with the
// stop flag the copy ends there, without it the copy goes on and reports the
// last entry.
TEST_F(FileServices, CopyDirStopsOnlyWhenAsked)
{
    WriteFile(Path("src/1.txt"), "1");
    WriteFile(Path("src/2.txt"), "2");
    WriteFile(Path("src/3.txt"), "3");
    struct Case
    {
        bool stop;
        bool result;
        QByteArray third;
    };
    for (const Case &c : { Case { true, false, "<missing>" }, Case { false, true, "3" } }) {
        // Separate targets keep the two cases apart. In each, a folder named 2.txt takes the place
        // where that file would go.
        const QString target = Path(c.stop ? "stop" : "go-on");
        WriteFile(target + "/2.txt/inside", "blocks the copy");
        EXPECT_EQ(CopyDir(Path("src"), target, c.stop, true), c.result) << c.stop;
        EXPECT_EQ(ReadFile(target + "/1.txt"), "1");
        EXPECT_EQ(ReadFile(target + "/3.txt"), c.third);
        // The blocking folder and its file are left as they were.
        EXPECT_EQ(ReadFile(target + "/2.txt/inside"), "blocks the copy");
    }
    // Failing as the last entry makes the result false even without stopping.
    WriteFile(Path("last/3.txt/inside"), "x");
    EXPECT_FALSE(CopyDir(Path("src"), Path("last"), false, true));
}

TEST_F(FileServices, CopyDirOntoItselfOrIntoItselfLosesNothing)
{
    MakeSource();
    const QStringList before = Tree(Path("src"));
    // Copying a folder onto itself with overwrite on must not truncate or lose any file.
    EXPECT_TRUE(CopyDir(Path("src"), Path("src"), false, true));
    EXPECT_EQ(Tree(Path("src")), before);

    // The copy lands inside its own source, yet the new copy folder is not copied into itself
    // again, so the nesting stops after one level.
    EXPECT_TRUE(CopyDir(Path("src"), Path("src/sub/copy"), false, true));
    EXPECT_EQ(ReadFile(Path("src/sub/copy/a.txt")), "A");
    EXPECT_EQ(ReadFile(Path("src/sub/copy/sub/deeper/c.txt")), "C");
    EXPECT_FALSE(QFileInfo::exists(Path("src/sub/copy/sub/copy")));
}

#if !defined(Q_OS_WIN)
TEST_F(FileServices, LinksToFoldersAreNeitherCopiedThroughNorRemovedThrough)
{
    WriteFile(Path("outside/keep.txt"), "keep");
    WriteFile(Path("src/a.txt"), "A");
    // The first link leads out of the source, and the second points back at src itself, forming a
    // loop.
    ASSERT_TRUE(QFile::link(Path("outside"), Path("src/link")));
    ASSERT_TRUE(QFile::link(Path("src"), Path("src/loop")));

    // The result is not checked here; only what lands in dst matters.
    CopyDir(Path("src"), Path("dst"), false, true);
    EXPECT_EQ(ReadFile(Path("dst/a.txt")), "A");
    // The link to the outside folder is not followed into dst.
    EXPECT_FALSE(QFileInfo::exists(Path("dst/link/keep.txt")));

    // Removing src removes its links without reaching through them, so outside keeps its file.
    EXPECT_TRUE(FullRemoveDir(Path("src"), true, false, true));
    EXPECT_FALSE(QFileInfo::exists(Path("src")));
    EXPECT_EQ(ReadFile(Path("outside/keep.txt")), "keep");

    // A link given as the folder itself is refused.
    ASSERT_TRUE(QFile::link(Path("outside"), Path("link-to-outside")));
    // The call fails and leaves the linked folder's content in place.
    EXPECT_FALSE(FullRemoveDir(Path("link-to-outside"), true, false, false));
    EXPECT_EQ(ReadFile(Path("outside/keep.txt")), "keep");
}

// A link to a private file elsewhere must not carry that file into a copy;
// a link between files of the copied folder is the file itself.
TEST_F(FileServices, LinksToFilesOutsideAreSkippedAndListed)
{
    WriteFile(Path("private/secret.txt"), "secret");
    WriteFile(Path("src/a.txt"), "A");
    WriteFile(Path("src/sub/b.txt"), "B");
    // leak.txt points outside the copied folder, broken.txt at nothing, and alias.txt, by a
    // relative path, at a file inside it.
    ASSERT_TRUE(QFile::link(Path("private/secret.txt"), Path("src/sub/leak.txt")));
    ASSERT_TRUE(QFile::link(Path("src/gone.txt"), Path("src/broken.txt")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../a.txt"), Path("src/sub/alias.txt")));

    QStringList skipped;
    // The skipped list receives the source paths of the entries that were not copied.
    CopyDir(Path("src"), Path("dst"), false, true, &skipped);
    EXPECT_EQ(Tree(Path("dst")),
              QStringList({ "a.txt=A", "sub/", "sub/alias.txt=A", "sub/b.txt=B" }));
    // The alias arrives as a regular file holding A, not as a link.
    EXPECT_FALSE(QFileInfo(Path("dst/sub/alias.txt")).isSymLink());
    // Sorted so the check does not depend on the order of the walk.
    skipped.sort();
    EXPECT_EQ(skipped, QStringList({ Path("src/broken.txt"), Path("src/sub/leak.txt") }));
}

TEST_F(FileServices, CopyFileCheckedReplacesALinkAtTheTargetInsteadOfWritingThroughIt)
{
    WriteFile(Path("private/secret.txt"), "secret");
    WriteFile(Path("src/a.txt"), "A");
    // The private file is made owner-read-only, and its permissions are recorded to prove the copy
    // leaves them unchanged.
    QFile::setPermissions(Path("private/secret.txt"), QFile::ReadOwner);
    const QFile::Permissions permissions = QFile::permissions(Path("private/secret.txt"));
    QDir().mkpath(Path("dst"));
    ASSERT_TRUE(QFile::link(Path("private/secret.txt"), Path("dst/a.txt")));
    // The copy replaces the link at the target with a regular file rather than writing A into the
    // file it points at.
    EXPECT_TRUE(CopyFileChecked(Path("src/a.txt"), Path("dst/a.txt")));
    EXPECT_FALSE(QFileInfo(Path("dst/a.txt")).isSymLink());
    EXPECT_EQ(ReadFile(Path("dst/a.txt")), "A");
    EXPECT_EQ(ReadFile(Path("private/secret.txt")), "secret");
    EXPECT_EQ(QFile::permissions(Path("private/secret.txt")), permissions);

    QString reason;
    QDir().mkpath(Path("dst/folder.txt"));
    // A folder at the target cannot be replaced by a file, so the call fails and fills in a
    // reason.
    EXPECT_FALSE(CopyFileChecked(Path("src/a.txt"), Path("dst/folder.txt"), &reason));
    EXPECT_FALSE(reason.isEmpty());
    // A missing source fails without creating the target.
    EXPECT_FALSE(CopyFileChecked(Path("src/none.txt"), Path("dst/none.txt"), &reason));
    EXPECT_FALSE(QFileInfo::exists(Path("dst/none.txt")));
}
#endif

TEST_F(FileServices, FullRemoveDirEmptiesOrRemoves)
{
    struct Case
    {
        bool removeRoot;
        bool rootStays;
    };
    // Each case rebuilds the source, so the second case starts like the first.
    for (const Case &c : { Case { false, true }, Case { true, false } }) {
        MakeSource();
        WriteFile(Path("src/.hidden"), "h");
        // The last flag decides whether src itself goes. Either way, the hidden file and every
        // level below are gone.
        EXPECT_TRUE(FullRemoveDir(Path("src"), false, true, c.removeRoot)) << c.removeRoot;
        EXPECT_EQ(QFileInfo(Path("src")).isDir(), c.rootStays);
        EXPECT_TRUE(Tree(Path("src")).isEmpty());
    }
}

TEST_F(FileServices, FullRemoveDirRemovesReadOnlyEntriesWhenAsked)
{
    WriteFile(Path("work/locked.png"), "x");
    WriteFile(Path("work/sub/locked.png"), "y");
    // On POSIX systems, read and execute without write lets the folder be listed and entered, but
    // its entries cannot be removed while the permissions stay as they are.
    const auto readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ExeOwner | QFile::ExeUser;
    QFile::setPermissions(Path("work/locked.png"), QFile::ReadOwner | QFile::ReadUser);
    QFile::setPermissions(Path("work/sub/locked.png"), QFile::ReadOwner | QFile::ReadUser);
    QFile::setPermissions(Path("work/sub"), readOnly);

    // With the last flag false, the work folder itself must remain, empty.
    EXPECT_TRUE(FullRemoveDir(Path("work"), true, true, false));
    EXPECT_TRUE(QFileInfo(Path("work")).isDir());
    EXPECT_TRUE(QDir(Path("work")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(FileServices, FullRemoveDirRefusesNothingToRemove)
{
    EXPECT_FALSE(FullRemoveDir(QString(), true, false, true));
    EXPECT_FALSE(FullRemoveDir(Path("missing"), true, false, true));
    WriteFile(Path("file.txt"), "x");
    EXPECT_FALSE(FullRemoveDir(Path("file.txt"), true, false, true));
    EXPECT_TRUE(QFileInfo::exists(Path("file.txt")));
    // The root of the file system is refused.
    EXPECT_FALSE(FullRemoveDir(QDir::rootPath(), true, true, false));
}

TEST(FileServicesPure, RGBToColor)
{
    // Red is the lowest byte and blue the highest: (1, 2, 3) gives 1 + 2*256 + 3*65536 = 197121.
    EXPECT_EQ(RGBToColor(255, 0, 0), 255u);
    EXPECT_EQ(RGBToColor(0, 0, 255), 16711680u);
    EXPECT_EQ(RGBToColor(0, 255, 0), 65280u);
    EXPECT_EQ(RGBToColor(1, 2, 3), 1u + 2u * 256u + 3u * 65536u);
}

TEST(FileServicesPure, FileUrlToPath)
{
    struct Case
    {
        const char *location;
        const char *path;
    };
    // A file URL with a drive letter becomes a backslashed path, and one without a drive becomes a
    // slashed path, both with a trailing delimiter. A file URL with a host, other schemes, plain
    // paths and the empty string pass through unchanged.
    const Case cases[] = {
        { "file:///C:/My%20Skins/Blue", "C:\\My Skins\\Blue\\" },
        { "file:///D:/", "D:\\" },
        { "file:///C:/%D0%AF", "C:\\\xD0\xAF\\" }, // every escape decoded (UTF-8)
        { "file:///home/x/My%20Skins", "/home/x/My Skins/" },
        { "file:///home/x/", "/home/x/" },
        { "C:\\Skins", "C:\\Skins" }, // no file URL: unchanged
        { "http://example.org/a%20b", "http://example.org/a%20b" },
        { "file://server/share", "file://server/share" },
        { "", "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileUrlToPath(QString::fromUtf8(c.location)), QString::fromUtf8(c.path))
            << c.location;
}

TEST_F(FileServices, GetPngSizeReadsOnlyPngHeaders)
{
    const QString png = testsupport::WritePng(
        m_dir.path(), "wide.png", testsupport::SolidImage(300, 70, 0xFF00FF00));
    // The start values differ from the image size, so a call that writes nothing cannot pass.
    quint16 width = 1, height = 2;
    GetPngSize(png, width, height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 70);

    const QString jpeg = Path("photo.jpg");
    ASSERT_TRUE(testsupport::SolidImage(40, 30, 0xFF0000FF).save(jpeg, "JPEG"));
    // Only ten bytes, too few to hold the size.
    WriteFile(Path("short.png"), QByteArray("\x89PNG\r\n\x1A\n\0\0", 10));
    // For a JPEG, a cut-short file and a missing file, both outputs must keep the values set just
    // before the call.
    for (const QString &notPng : { jpeg, Path("short.png"), Path("missing.png") }) {
        width = 11;
        height = 12;
        GetPngSize(notPng, width, height);
        EXPECT_EQ(width, 11) << notPng.toStdString();
        EXPECT_EQ(height, 12) << notPng.toStdString();
    }
}

TEST(FileServicesPure, ReadWordBE)
{
    QByteArray bytes("\x01\x2C\xFF");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Big-endian: 0x01 then 0x2C gives 1*256 + 44 = 300.
    EXPECT_EQ(ReadWordBE(buffer), 300);
    EXPECT_EQ(ReadWordBE(buffer), 0xFF00); // the missing low byte reads as 0
}

TEST_F(FileServices, FileSizeOfAndShowInExplorerOfAMissingFile)
{
    WriteFile(Path("five.txt"), "12345");
    // A folder is not a file, so it gets -1 like a missing file.
    EXPECT_EQ(FileSizeOf(Path("five.txt")), 5);
    EXPECT_EQ(FileSizeOf(Path("missing.txt")), -1);
    EXPECT_EQ(FileSizeOf(m_dir.path()), -1);
    EXPECT_FALSE(ShowInExplorer(Path("missing.txt")));
}

TEST(FileServicesPure, IsBareFileName)
{
    // Dots at the start or end are allowed, as long as the name is not "." or ".." itself.
    for (const char *bare : { "a.png", "My Skin", "ёлка.png", "..a", "a..", ".hidden" })
        EXPECT_TRUE(IsBareFileName(QString::fromUtf8(bare))) << bare;
    // Separators of either kind, colons such as a drive or stream colon, and the empty name are
    // all rejected.
    for (const char *notBare : { "",
                                 ".",
                                 "..",
                                 "../a.png",
                                 "a/b.png",
                                 "a\\b.png",
                                 "\\a",
                                 "/etc/passwd",
                                 "C:",
                                 "C:a.png",
                                 "a.png:stream" })
        EXPECT_FALSE(IsBareFileName(QString::fromUtf8(notBare))) << notBare;
    // A NUL character inside the name is rejected as well.
    EXPECT_FALSE(IsBareFileName(QString("a") + QChar(0) + "b"));
}

TEST(FileServicesPure, IncludeTrailingPathDelimiter)
{
    // A slash is added only when missing. A trailing backslash already counts as a delimiter, and
    // an empty path stays empty.
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/x"), "/tmp/x/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/x/"), "/tmp/x/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\x\\"), "C:\\x\\");
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
}
