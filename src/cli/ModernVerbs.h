#pragma once

#include <QImage>
#include <QStringList>

// Command-line verbs for contact-list skins (*.msf). `args` are the verb's
// arguments after the verb name. Each verb loads the skin the way the editor
// does, into a fresh manager whose work folders lie in a private temporary
// folder. Exit codes: 0 success, 1 the skin is refused (the load's message on
// stderr) or a file cannot be written, 2 bad arguments or a missing file.

// Every verb takes --builtin-image FILE: the picture that glyphs naming
// "*%.tga" (the plug-in's built-in image) are drawn from and checked against.

// info SKIN.msf: description, margins and objects as JSON on stdout.
int RunModernInfo(const QStringList &args);
// render SKIN.msf OUT.png [--fast] [--no-background]: the 230 x 460 preview.
int RunModernRender(const QStringList &args);
// The preview that render writes: loads the skin and draws it into
// `picture`. CliSuccess, or the exit code after a message on stderr.
int RenderModernSkin(const char *verb,
                     const QString &fileName,
                     bool fast,
                     bool noBackground,
                     QImage &picture,
                     const QString &builtinImage = QString());
// resave IN.msf OUT.msf [--new]: loads and saves, the resource folder beside OUT.
int RunModernResave(const QStringList &args);
// check SKIN.msf: what the plug-in would misread, one "SKIN:LINE: text" per
// line on stdout; 0 when clean, 1 when something was found.
int RunModernCheck(const QStringList &args);

// Takes "--NAME VALUE" out of a verb's arguments; false when the value is
// missing or the option is given twice.
bool TakeValueOption(QStringList &args, const QString &name, QString &value);
// The same for --builtin-image.
bool TakeBuiltinImageOption(QStringList &args, QString &builtinImage);
// CliSuccess when no built-in image is given or it is a file; else the exit
// code after a message naming it.
int CheckBuiltinImage(const char *verb, const QString &builtinImage);
