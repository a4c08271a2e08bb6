#include "core/GraphicEditor.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The program a setting names: an existing executable file, or a bare
// program name found on the search path; empty for anything else.
QString ResolveProgram(const QString &editorPath)
{
    if (editorPath.trimmed().isEmpty())
        return QString();
    const QFileInfo file(editorPath);
    if (file.isFile() && file.isExecutable())
        return file.absoluteFilePath();
    if (!editorPath.contains(u'/') && !editorPath.contains(u'\\'))
        return QStandardPaths::findExecutable(editorPath);
    return QString();
}

} // namespace

bool OpenInGraphicEditor(const QString &editorPath, const QString &imagePath)
{
    const QFileInfo image(imagePath);
    if (!image.isFile())
        return false;
    const QString fullPath = QDir::toNativeSeparators(image.absoluteFilePath());
    const QString program = ResolveProgram(editorPath);
    if (!program.isEmpty() && QProcess::startDetached(program, { fullPath }, image.absolutePath()))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(image.absoluteFilePath()));
}
