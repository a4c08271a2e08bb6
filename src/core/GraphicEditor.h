#pragma once

#include <QString>

// Opens an image of the work folder in the user's graphic editor: the
// program `editorPath`, started directly (never through a shell) with the
// image's full path as its one argument. Where `editorPath` names no program
// that exists (for example the Windows paint program on another system),
// the desktop's default application for the image opens it instead. Does not
// wait for the editor. False when the image does not exist or nothing could
// be started.
bool OpenInGraphicEditor(const QString &editorPath, const QString &imagePath);
