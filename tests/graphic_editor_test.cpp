// Opening an image in the external graphic editor.

#include "TestFiles.h"

#include "core/GraphicEditor.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records the addresses the desktop was asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Registering a handler for the "file" scheme sends QDesktopServices::openUrl calls for local
    // files to Open rather than to the real desktop. The destructor removes the handler, so later
    // tests reach the desktop again.
    UrlRecorder() { QDesktopServices::setUrlHandler(u"file"_s, this, "Open"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(u"file"_s); }
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl &url) { Opened << url; }
};

// Waits until the file exists and has content.
QByteArray WaitForFile(const QString &fileName)
{
    // Polls every 20 ms for up to 10 seconds, because the editor script runs as its own process
    // and may write the log after OpenInGraphicEditor has returned. Content counts only once it
    // ends in a newline, which printf writes last. A timeout returns an empty array, so the
    // caller's comparison fails instead of hanging.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        const QByteArray bytes = testsupport::ReadFileBytes(fileName);
        if (bytes.endsWith('\n'))
            return bytes;
        QThread::msleep(20);
    }
    return QByteArray();
}

} // namespace

#ifndef Q_OS_WIN
TEST(GraphicEditor, TheEditorGetsTheFullPathAsItsOnlyArgumentWithoutAShell)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(u"log.txt"_s);
    const QString editor = dir.filePath(u"editor.sh"_s);
    ASSERT_TRUE(testsupport::WriteFileBytes(
        editor, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > '" + log.toUtf8() + "'\n"));
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A name that a shell would split and run.
    const QString image = dir.filePath(u"my pic; touch pwned $(id).png"_s);
    ASSERT_TRUE(testsupport::WriteFileBytes(image, "png"));

    UrlRecorder desktop;
    ASSERT_TRUE(OpenInGraphicEditor(editor, image));
    EXPECT_EQ(WaitForFile(log), "1|" + image.toUtf8() + "\n");
    // No "pwned" file means the text inside the image name was never run as a command. An empty
    // recorder means the editor handled the image, not the desktop fallback.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"pwned"_s)));
    EXPECT_TRUE(desktop.Opened.isEmpty());
}
#endif

TEST(GraphicEditor, WithoutTheProgramTheDesktopOpensTheImage)
{
    QTemporaryDir dir;
    const QString image = dir.filePath(u"a.png"_s);
    ASSERT_TRUE(testsupport::WriteFileBytes(image, "png"));
    UrlRecorder desktop;
    // A nonexistent editor path and an empty one both fall back to the desktop and return true.
    // Each records the image's file URL once, which gives two equal entries.
    EXPECT_TRUE(OpenInGraphicEditor(dir.filePath(u"no-such-editor.exe"_s), image));
    EXPECT_TRUE(OpenInGraphicEditor(QString(), image));
    EXPECT_EQ(desktop.Opened, QList<QUrl>(2, QUrl::fromLocalFile(image)));

    // No image: nothing is started.
    EXPECT_FALSE(OpenInGraphicEditor(QString(), dir.filePath(u"gone.png"_s)));
    // The failed call for a missing image added nothing, so the count stays at the two entries
    // from above.
    EXPECT_EQ(desktop.Opened.size(), 2);
}

#include "graphic_editor_test.moc"
