#pragma once

#include <QImage>
#include <QStringList>

// Command-line verbs for tooltip skins (*.tsf). `args` are the verb's
// arguments after the verb name. Each verb loads the skin into a fresh
// manager with a private temporary work folder. Exit codes: 0 success, 1 the
// skin is refused or a file cannot be written (one line on stderr), 2 bad
// arguments.

// info SKIN.tsf: the skin's values as JSON on stdout.
int RunTipperInfo(const QStringList &args);
// render SKIN.tsf OUT.png [--fast] [--no-background]: the 400 x 250 preview.
int RunTipperRender(const QStringList &args);
// The preview that render writes: loads the skin and draws it into
// `picture`. CliSuccess, or the exit code after a message on stderr.
int RenderTipperSkin(const char *verb,
                     const QString &fileName,
                     bool fast,
                     bool noBackground,
                     QImage &picture);
// resave IN.tsf OUT.tsf: loads and saves, with the images copied beside OUT.
int RunTipperResave(const QStringList &args);
// check SKIN.tsf: what the plug-in would misread, one "SKIN:LINE: text" per
// line on stdout; 0 when clean, 1 when something was found.
int RunTipperCheck(const QStringList &args);
