#pragma once

#include <QImage>
#include <QString>
#include <array>

// The graphics of one object state: an image fitted by a stretch method with
// four margins and an alpha, a solid colour, or nothing ("none.png").
struct TParametrs
{
    QString FileName = QStringLiteral("none.png");
    QString StrethMethod = QStringLiteral("StretchBoth");
    bool ColorSolid = false;
    qint32 Color = 0; // red in the lowest byte, then green, then blue
    quint16 Alpha = 255;
    quint16 L = 0; // image: left margin; solid: 0
    quint16 T = 0; // image: top margin; solid: red
    quint16 R = 0; // image: right margin; solid: green
    quint16 B = 0; // image: bottom margin; solid: blue
};

// A state without graphic.
extern const TParametrs EmptyParametrs;

// The descriptor every new state starts with.
inline const QString DefaultDescriptor = QStringLiteral("StretchBoth,none.png,0,0,0,0,255");
inline const QString NoImageFile = QStringLiteral("none.png");

// All nine fields equal; file and method compare case-sensitively.
bool SameParametrs(const TParametrs &a, const TParametrs &b);

qint32 MakeColor(quint8 red, quint8 green, quint8 blue);

// The command splitter's result: the text before the first blank, and the
// comma-separated parts after it.
struct TVMStruct
{
    static constexpr int MaxParts = 100;

    QString Command;
    std::array<QString, MaxParts> Parametrs;
    int PCount = 0; // index of the last part
};

// Splits "Command part0,part1,...". Every part but the last is trimmed of
// blanks and control characters. A text with more than 99 commas keeps the
// rest of the text, unsplit, in the last part (index 99).
TVMStruct SplitCommand(const QString &text);

// The split positions of one state's method, file, L, T, R, B and alpha.
using TParametrsTable = std::array<int, 7>;

// The table of seven consecutive positions starting at `first`.
constexpr TParametrsTable ParametrsTableFrom(int first)
{
    return {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6};
}

// Reads one state from split parts; a non-numeric field raises EConvertError.
TParametrs ReadState(const TVMStruct &parts, const TParametrsTable &matrix);

// Writes a state as its seven-field descriptor. A comma or line break in the
// file name or method would shift every later field of the command line (or
// split the skin file's line), so each is written as ';' or a blank.
QString WriteState(const TParametrs &state);

// A free text made safe to store as one comma-separated field: commas become
// ';' and line breaks blanks.
QString CommaFreeField(const QString &text);

// The position just after the first occurrence of a type-and-ID in a command
// text: an exact match first, then one that ignores letter case (skin files
// may write types and IDs in any case); -1 when there is neither.
int EndOfTypeAndID(const QString &text, const QString &typeAndID);

// One state slot of the tool bar or a view-mode button while a skin is read,
// and one standard tool-bar icon: a name and whether it is used.
struct TCLElem
{
    QString Name;
    bool Used = false;
};

// Whether the state at `matrix` is written to a skin file: its method is
// "Solid" or its file is not "none.png".
bool StateHasGraphic(const TVMStruct &parts, const TParametrsTable &matrix);

// The glyph line of a state, "$" + glyph name + "=sGlyph,Image,..." or
// "=sGlyph,Solid,...", with the fields copied as they stand.
QString GlyphLine(const QString &glyphName, const TVMStruct &parts, const TParametrsTable &matrix);

enum class TRenderResult {
    Cleared, // no graphic: the picture became transparent white
    Drawn,   // a solid fill or a fitted image replaced the picture
    Missing, // the image file does not exist: the picture was left alone
};

struct TRenderTarget
{
    int Width = 0;  // the item's width, rounded
    int Height = 0; // the item's height, rounded
    QString WorkDir;
    bool Fast = false;
    bool Clear = true; // false for overlays, which draw over the row picture
};

// Draws one state into `picture` the way the plug-in draws it. The caller
// repaints its item unless the result is Missing.
TRenderResult RenderState(const TParametrs &state, QImage &picture, const TRenderTarget &target);

// Sets every pixel of a picture to transparent white.
void ClearToTransparentWhite(QImage &picture);
