#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <array>

// The graphics of one object state: an image fitted by a stretch method with
// four margins and an alpha, a rectangle of an image (a fragment) fitted the
// same way, a solid colour, or nothing ("none.png").
//
// Skin files know two more kinds that draw nothing: "Skip" and "None" (the
// method field says which, the file is "none.png"); they are kept so that
// they are written back as they were. A method that is none of the four
// stretch methods is kept as written and drawn stretched, as the plug-in does.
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
    // A fragment draws the rectangle X, Y, W, H of its image as if it were
    // the whole image, with the margins inside that rectangle.
    bool Fragment = false;
    int FragmentX = 0;
    int FragmentY = 0;
    int FragmentW = 0;
    int FragmentH = 0;
};

// A state without graphic.
extern const TParametrs EmptyParametrs;

// The descriptor every new state starts with.
inline const QString DefaultDescriptor = QStringLiteral("StretchBoth,none.png,0,0,0,0,255");
inline const QString NoImageFile = QStringLiteral("none.png");

// All fields equal; file and method compare case-sensitively.
bool SameParametrs(const TParametrs &a, const TParametrs &b);

qint32 MakeColor(quint8 red, quint8 green, quint8 blue);

// The parts of a split command by index. Every index may be read: a part
// past the last one is empty. Only the parts there are take room, so a split
// line costs as much as its text.
class TVMParts
{
public:
    const QString &operator[](int index) const
    {
        static const QString empty;
        return index < m_parts.size() ? m_parts.at(index) : empty;
    }
    QString &operator[](int index)
    {
        if (index >= m_parts.size())
            m_parts.resize(index + 1);
        return m_parts[index];
    }
    void reserve(int count) { m_parts.reserve(count); }
    // Puts a part after the last one there is.
    void append(QString part) { m_parts.append(std::move(part)); }

private:
    QList<QString> m_parts;
};

// The command splitter's result: the text before the first blank, and the
// comma-separated parts after it.
struct TVMStruct
{
    static constexpr int MaxParts = 100;

    QString Command;
    TVMParts Parametrs;
    int PCount = 0; // index of the last part
};

// Splits "Command part0,part1,...". Every part but the last is trimmed of
// blanks and control characters. A text with more than 99 commas keeps the
// rest of the text, unsplit, in the last part (index 99).
TVMStruct SplitCommand(const QString &text);
// The same with only parts 0 to `lastPart` made (the later ones read empty)
// and PCount as SplitCommand gives it: a look at the head of a long line.
TVMStruct SplitCommandHead(const QString &text, int lastPart);

// The split positions of one state's method, file, L, T, R, B and alpha.
using TParametrsTable = std::array<int, 7>;

// The table of seven consecutive positions starting at `first`.
constexpr TParametrsTable ParametrsTableFrom(int first)
{
    return { first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6 };
}

// Reads one state from split parts; a non-numeric field raises EConvertError.
TParametrs ReadState(const TVMStruct &parts, const TParametrsTable &matrix);

// Writes a state as its seven-field descriptor. A comma or line break in the
// file name or method would shift every later field of the command line (or
// split the skin file's line), so each is written as ';' or a blank. A
// fragment keeps its rectangle in the method field: "StretchBoth|X|Y|W|H".
QString WriteState(const TParametrs &state);

// The method field of a descriptor taken apart: the method, and for a
// fragment its rectangle. False (and the field whole as the method) when the
// field holds no fragment.
bool SplitMethodField(const QString &field, QString &method, int rect[4]);

// The kinds of glyph that draw nothing but are kept as written.
bool IsDrawNothingMethod(const QString &method);

// A text compared in upper case with upper-case ASCII words, as
// text.toUpper() == word says, without making the upper-case copy for the
// plain ASCII texts that skin files hold.
class TUpperCaseText
{
public:
    explicit TUpperCaseText(QStringView text);
    bool Is(QLatin1String upper) const;

private:
    QStringView m_text;
    QString m_upper; // made only for a text beyond ASCII
    bool m_ascii = true;
};

// TUpperCaseText(text).Is(upper), for one comparison.
bool UpperCaseIs(QStringView text, QLatin1String upper);

// A file name of the form "*%.tga" names the contact-list plug-in's built-in
// image, not a file.
bool IsBuiltinImageName(const QString &fileName);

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
// "Solid", "Skip" or "None", or it names a file (not "none.png", not empty).
bool StateHasGraphic(const TVMStruct &parts, const TParametrsTable &matrix);

// The glyph line of a state, "$" + glyph name + "=" + its glyph value.
QString GlyphLine(const QString &glyphName, const TVMStruct &parts, const TParametrsTable &matrix);
// The glyph value of a state: "sGlyph,Image,...", "sGlyph,Fragment,...",
// "sGlyph,Solid,...", "sGlyph,Skip" or "sGlyph,None", with the fields copied
// as they stand.
QString GlyphValue(const TVMStruct &parts, const TParametrsTable &matrix);
// The same for a descriptor (seven fields).
QString GlyphValueOfDescriptor(const QString &descriptor);
// What one object state writes into a skin file: its glyph line
// ("$" + GlyphName + "=" + GlyphValue) and its selector ("s$" + GlyphName +
// SelectorTail), both only when Written (the state has a graphic).
struct TStateLines
{
    int State = 1; // the state's number, from 1
    QString GlyphName; // object name + state word ("BTNClose1Pressed")
    QString GlyphValue; // "sGlyph,Image,..."
    QString SelectorTail; // ":MButton,ID=Close1,Down=1"
    QString Descriptor; // the state's descriptor as it stands in the command line
    bool Written = false;

    QString GlyphLine() const { return u'$' + GlyphName + u'=' + GlyphValue; }
    QString Selector() const { return QStringLiteral("s$") + GlyphName + SelectorTail; }
};

// The lines of the state at `matrix` of split parts.
TStateLines StateLinesOf(int state,
                         const QString &glyphName,
                         const TVMStruct &parts,
                         const TParametrsTable &matrix,
                         const QString &selectorTail);

// Appends the glyph lines (in state order) and the selectors (in the order
// given) of the written states.
void AppendStateLines(const QList<TStateLines> &states,
                      QStringList &glyphs,
                      QStringList &selectors);

enum class TRenderResult {
    Cleared, // no graphic: the picture became transparent white
    Drawn, // a solid fill or a fitted image replaced the picture
    Missing, // the image file does not exist: the picture was left alone
};

struct TRenderTarget
{
    int Width = 0; // the item's width, rounded
    int Height = 0; // the item's height, rounded
    QString WorkDir;
    bool Fast = false;
    bool Clear = true; // false for overlays, which draw over the row picture
    // The picture that "*%.tga" names stand for; empty (or missing): such
    // states draw nothing.
    QString BuiltinImage;
};

// The file a state's image is read from: the built-in image for "*%.tga"
// names, else the work folder's file; empty when there is none to read.
QString
StateImagePath(const TParametrs &state, const QString &workDir, const QString &builtinImage);

// The part of a source picture that a state draws: the whole picture, or
// the fragment's rectangle cut to the picture (null when it lies outside).
QImage StateSource(const TParametrs &state, const QImage &image);

// Draws one state into `picture` the way the plug-in draws it. The caller
// repaints its item unless the result is Missing.
TRenderResult RenderState(const TParametrs &state, QImage &picture, const TRenderTarget &target);

// Sets every pixel of a picture to transparent white.
void ClearToTransparentWhite(QImage &picture);
