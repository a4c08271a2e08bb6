/*
 * Sets up what every fuzz target shares. LLVMFuzzerInitialize drops Qt's messages and answers
 * message boxes without showing them. It then starts one offscreen QApplication that lives for the
 * whole run and makes a temporary folder, held by Folder(), with four small seed PNGs in its
 * "skin/" subfolder. FuzzPath builds paths inside that folder, so it depends on initialisation
 * having filled Folder() first. WriteInput and RemoveFolder create and clear the files a target
 * uses there between inputs.
 */
#include "FuzzSupport.h"

#include "core/FileServices.h"
#include "core/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

// Answers every box at once and shows nothing.
class TSilentMessageBoxes : public IMessageBoxes
{
public:
    int Show(const QString &, const QString &, TMsgDlgType) override { return mrOk; }
    int Ask(const QString &, TMsgDlgType, TMsgDlgButtons buttons, const QStringList &) override
    {
        // Returns FirstButtonResult for the offered buttons, so a question is answered at once and
        // nothing waits for a user.
        return FirstButtonResult(buttons);
    }
};

// Installed as Qt's message handler, so the warnings a bad input causes are discarded instead of
// printed.
void DropQtMessages(QtMsgType, const QMessageLogContext &, const QString &) { }

std::unique_ptr<QTemporaryDir> &Folder()
{
    // Stays null until LLVMFuzzerInitialize fills it; FuzzPath dereferences it, so no path can be
    // built before then.
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

// The pictures that the seed skins name.
void WriteSeedPictures(const QString &folder)
{
    QDir().mkpath(folder);
    const QRgb colours[] = { qRgba(200, 40, 40, 255),
                             qRgba(40, 200, 40, 128),
                             qRgba(40, 40, 200, 255),
                             qRgba(90, 90, 90, 255) };
    const char *names[] = { "a.png", "b.png", "c.png", "pre.png" };
    for (int i = 0; i < 4; ++i) {
        // Each picture gets its own size, from 12 x 10 for i = 0 to 15 x 16 for i = 3, and its
        // top-left pixel is made fully transparent.
        QImage image(12 + i, 10 + 2 * i, QImage::Format_ARGB32);
        image.fill(colours[i]);
        image.setPixel(0, 0, qRgba(255, 255, 255, 0));
        image.save(folder + QLatin1String(names[i]), "PNG");
    }
}

} // namespace

QString FuzzPath(const char *relative)
{
    return IncludeTrailingPathDelimiter(Folder()->path()) + QLatin1String(relative);
}

QByteArray InputBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

void WriteInput(const QString &fileName, const uint8_t *data, size_t size)
{
    // The parent folder is made first, so a path such as "skin/tip.tsf" can be written into a
    // folder that does not exist yet; if the file cannot be opened, nothing is written and nothing
    // is reported.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
}

void RemoveFolder(const QString &folder)
{
    // Only an existing folder is passed to FullRemoveDir, so removing a folder the input never
    // caused to be made does nothing.
    if (QFileInfo(folder).isDir())
        FullRemoveDir(folder, true, false, true);
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Set before the QApplication is built, so Qt picks the offscreen platform and needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropQtMessages);
    // Lives for the whole run, as in the programs.
    static QApplication application(*argc, *argv);
    static TSilentMessageBoxes boxes;
    SetMessageBoxes(&boxes);
    // Must come before WriteSeedPictures, whose path comes from FuzzPath and so from this folder.
    Folder() = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                               + QStringLiteral("/tavrelle-fuzz-XXXXXX"));
    WriteSeedPictures(FuzzPath("skin/"));
    return 0;
}
