// Images brought into the work folder by the stretch dialog, and the names
// the rename dialog accepts.

#include "MainFormFixture.h"
#include "TestFiles.h"

#include "core/ImageImport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Accepted names include non-Latin letters, inner spaces, several single dots and a leading dot.
// Rejected names include empty, "." and "..", either slash, drive prefixes, "..", the characters ?
// * " < > | and the comma, control characters, a trailing dot or space, and device names such as
// CON, NUL, COM1 and LPT9 in any case, with or without an extension.
TEST(ImageImport, NamesMustStayPortableFileNames)
{
    for (const QString name : { u"button.png"_s, u"Кнопка 1.png"_s, u"a.b.c"_s, u".hidden.png"_s })
        EXPECT_TRUE(IsPortableFileName(name)) << name.toStdString();
    for (const QString name :
         { QString(),      u"."_s,           u".."_s,        u"../up.png"_s, u"a/b.png"_s,
           u"a\\b.png"_s,  u"C:x.png"_s,     u"c:\\x.png"_s, u"a..png"_s,    u"what?.png"_s,
           u"star*.png"_s, u"quote\".png"_s, u"<a>.png"_s,   u"pipe|.png"_s, u"a,b.png"_s, u"tab\t.png"_s,
           u"dot."_s,      u"blank "_s,      u"CON"_s,       u"nul.png"_s,   u"Com1.png"_s,
           u"LPT9"_s }) {
        EXPECT_FALSE(IsPortableFileName(name)) << name.toStdString();
    }
}

class ImageImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(workDir);
        // The source lives outside the work folder, so placing it must copy rather than find it
        // already there.
        ASSERT_TRUE(WriteFileBytes(dir.filePath(u"outside/pic.png"_s), "new picture"));
    }

    QString Work(const QString &name) const { return workDir + name; }

    QTemporaryDir dir;
    // The trailing slash lets Work() form paths by plain concatenation.
    QString workDir = dir.path() + u"/Work/"_s;
    QString source = dir.path() + u"/outside/pic.png"_s;
    // Members start in declaration order, so import is built after workDir already holds its path.
    TImageImport import { workDir };
};

TEST_F(ImageImportTest, AnUnnamedCopyGoesAgainOnRollbackAndANamedOneStays)
{
    // A fresh copy is Copied and marked Created. A Rollback predicate returning false for its name
    // deletes it again, while returning true keeps it.
    EXPECT_EQ(import.Place(source, u"pic.png"_s), TImageImport::TResult::Copied);
    EXPECT_TRUE(import.Created(u"pic.png"_s));
    EXPECT_EQ(ReadFileBytes(Work(u"pic.png"_s)), "new picture");
    import.Rollback([](const QString &) { return false;
});
EXPECT_FALSE(QFile::exists(Work(u"pic.png"_s)));

import.Place(source, u"pic.png"_s);
    import.Rollback([](const QString &name) { return name == u"pic.png"_s;
    });
    EXPECT_TRUE(QFile::exists(Work(u"pic.png"_s)));
    }

    TEST_F(ImageImportTest, AnotherFileOfTheNameIsReplacedOnlyWhenAskedAndComesBackOnRollback)
    {
        ASSERT_TRUE(WriteFileBytes(Work(u"PIC.png"_s), "old picture"));
        // ExistingName finds the file whose name differs only in case. Without the replace flag,
        // Place reports NeedsReplace and leaves the old content untouched.
        EXPECT_EQ(import.ExistingName(u"pic.png"_s), u"PIC.png"_s);
        EXPECT_EQ(import.Place(source, u"pic.png"_s), TImageImport::TResult::NeedsReplace);
        EXPECT_EQ(ReadFileBytes(Work(u"PIC.png"_s)), "old picture");

        EXPECT_EQ(import.Place(source, u"pic.png"_s, true), TImageImport::TResult::Copied);
        // The copy replaced a file that was already there, so it does not count as Created. The
        // listing shows the new name's case taking the old file's place.
        EXPECT_FALSE(import.Created(u"pic.png"_s));
        EXPECT_EQ(testsupport::FilesIn(workDir), QStringList({ u"pic.png"_s }));
    import.Rollback([](const QString &) { return true;
    });
    // Even with a predicate that keeps every name, Rollback brings back the replaced file under
    // its old name and content.
    EXPECT_EQ(testsupport::FilesIn(workDir), QStringList({ u"PIC.png"_s }));
    EXPECT_EQ(ReadFileBytes(Work(u"PIC.png"_s)), "old picture");
    }

    TEST_F(ImageImportTest, TheSamePictureAlreadyThereIsLeftAloneAndNeverRemoved)
    {
        ASSERT_TRUE(WriteFileBytes(Work(u"pic.png"_s), "new picture"));
        // Identical content, and also placing the work file onto itself, both give AlreadyThere.
        // Rollback then removes nothing, because nothing was created.
        EXPECT_EQ(import.Place(source, u"pic.png"_s), TImageImport::TResult::AlreadyThere);
        EXPECT_EQ(import.Place(Work(u"pic.png"_s), u"pic.png"_s),
                  TImageImport::TResult::AlreadyThere);
    import.Rollback([](const QString &) { return false;
    });
    EXPECT_TRUE(QFile::exists(Work(u"pic.png"_s)));
    }

    TEST_F(ImageImportTest, RevertTakesBackOneNameAndCommitKeepsEverything)
    {
        import.Place(source, u"pic.png"_s);
        import.Place(source, u"renamed.png"_s);
    import.Revert(u"pic.png"_s, [](const QString &) { return false;
    });
    // Revert undoes only "pic.png". After Commit, Rollback finds nothing left to undo and
    // "renamed.png" survives.
    EXPECT_EQ(testsupport::FilesIn(workDir), QStringList({ u"renamed.png"_s }));
    import.Commit();
    import.Rollback([](const QString &) { return false;
    });
    EXPECT_EQ(testsupport::FilesIn(workDir), QStringList({ u"renamed.png"_s }));
    }
