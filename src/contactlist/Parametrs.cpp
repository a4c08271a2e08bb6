/*
 * Reads, writes and draws the graphics of one object state. Command lines are cut into parts by
 * SplitKeeping. ReadState turns the seven parts picked by a TParametrsTable into a TParametrs, and
 * WriteState turns one back into a seven-field descriptor. GlyphValue, StateLinesOf and
 * AppendStateLines build skin-file glyph and selector lines from the same parts. RenderState draws
 * a TParametrs into a picture in one of three ways: it clears it, fills it with a solid colour, or
 * fits an image (or a fragment of one) with the routine the method names, keeping full renders in
 * the render cache by key.
 */
#include "contactlist/Parametrs.h"

#include "contactlist/RenderCache.h"

#include "core/ColorRef.h"
#include "core/Errors.h"
#include "core/Fitting.h"
#include "core/QelImage.h"

#include <QFileInfo>
#include <QStringBuilder>

#include <algorithm>

// Built from the field defaults: none.png drawn StretchBoth, alpha 255, no margins, no fragment.
const TParametrs EmptyParametrs {};

bool SameParametrs(const TParametrs &a, const TParametrs &b)
{
    return a.FileName == b.FileName && a.StrethMethod == b.StrethMethod
        && a.ColorSolid == b.ColorSolid && a.Color == b.Color && a.Alpha == b.Alpha && a.L == b.L
        && a.T == b.T && a.R == b.R && a.B == b.B && a.Fragment == b.Fragment
        && a.FragmentX == b.FragmentX && a.FragmentY == b.FragmentY && a.FragmentW == b.FragmentW
        && a.FragmentH == b.FragmentH;
}

qint32 MakeColor(quint8 red, quint8 green, quint8 blue)
{
    // Red sits in the lowest byte: red 1, green 2, blue 3 gives 1 + 512 + 196608 = 197121.
    return red + green * 256 + blue * 65536;
}

namespace {

// Removes leading and trailing characters of code 32 or less.
QString TrimControl(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    // A text made only of such characters gives an empty string, since begin meets end.
    return text.mid(begin, end - begin).toString();
}

quint16 Low16(const QString &field)
{
    // Keeps the low 16 bits of the parsed number: 65537 becomes 1 and -1 becomes 65535.
    return static_cast<quint16>(StrToInt(field) & 0xFFFF);
}

} // namespace

namespace {

// SplitCommand keeping only parts 0 to `lastKept`; the count covers them all.
TVMStruct SplitKeeping(const QString &text, int lastKept)
{
    TVMStruct result;
    // Without a blank, the whole text is the command and no part is made; PCount stays 0.
    const int blank = text.indexOf(u' ');
    if (blank < 0) {
        result.Command = text;
        return result;
    }
    result.Command = text.left(blank);
    // Every comma after the blank ends a part, up to the last part, which
    // keeps the rest of the text. Parts are cut from the text where they
    // stand, never from copies of its rest: splitting stays linear in the
    // length of the line.
    const QStringView whole(text);
    // The index of the final part is the number of commas after the blank, capped at 99. So "Get
    // a,b,c" gives 2.
    const int last
        = int(std::min<qsizetype>(whole.mid(blank + 1).count(u','), TVMStruct::MaxParts - 1));
    // The final part actually cut; parts after it are never made, but PCount still reports last.
    const int kept = std::min(last, lastKept);
    result.Parametrs.reserve(kept + 1);
    qsizetype start = blank + 1;
    // Since kept is at most the number of commas after the blank, each of these parts finds its
    // closing comma.
    for (int part = 0; part < kept; ++part) {
        const qsizetype comma = text.indexOf(u',', start);
        result.Parametrs.append(TrimControl(whole.mid(start, comma - start)));
        start = comma + 1;
    }
    // A final part that is made runs untrimmed to the end of the text, so a line with 120 commas
    // leaves 21 of them inside part 99. Otherwise the part at kept is cut at its own comma and
    // trimmed like the others.
    if (kept == last)
        result.Parametrs.append(text.mid(start));
    else
        result.Parametrs.append(TrimControl(whole.mid(start, text.indexOf(u',', start) - start)));
    result.PCount = last;
    return result;
}

} // namespace

TVMStruct SplitCommand(const QString &text)
{
    return SplitKeeping(text, TVMStruct::MaxParts - 1);
}

TVMStruct SplitCommandHead(const QString &text, int lastPart)
{
    return SplitKeeping(text, lastPart);
}

bool SplitMethodField(const QString &field, QString &method, int rect[4])
{
    method = field;
    // Most methods are plain words: nothing to take apart.
    if (!field.contains(u'|'))
        return false;
    // A fragment field is exactly five pieces, such as "StretchBoth|10|20|30|40": the method, then
    // X, Y, W and H. Any other count, or a piece that is not an integer, returns false with method
    // left as the whole field; entries of rect read before the failing piece keep their values.
    const QStringList pieces = field.split(u'|');
    if (pieces.size() != 5)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        rect[i] = pieces[i + 1].toInt(&ok);
        if (!ok)
            return false;
    }
    method = pieces[0];
    return true;
}

bool IsDrawNothingMethod(const QString &method)
{
    return method == QLatin1String("Skip") || method == QLatin1String("None");
}

// m_text is only a view, so the text must live as long as the object does.
TUpperCaseText::TUpperCaseText(QStringView text)
    : m_text(text)
    , m_ascii(std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
{
    // Outside ASCII, upper-casing may change the length ("ß" becomes "SS") or
    // meet letters that ignoring case would not ("ı" becomes "I").
    if (!m_ascii)
        m_upper = text.toString().toUpper();
}

bool TUpperCaseText::Is(QLatin1String upper) const
{
    if (!m_ascii)
        return m_upper == upper;
    // For ASCII text, a case-insensitive comparison of equal lengths answers the same as
    // upper-casing would, without making a copy.
    return m_text.size() == upper.size() && m_text.compare(upper, Qt::CaseInsensitive) == 0;
}

bool UpperCaseIs(QStringView text, QLatin1String upper)
{
    // Upper-casing never makes a text shorter.
    return text.size() <= upper.size() && TUpperCaseText(text).Is(upper);
}

bool IsBuiltinImageName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String("%.tga"), Qt::CaseInsensitive);
}

// The method field is split first, so StrethMethod never holds the rectangle. For Solid, the T, R
// and B fields are red, green and blue and L stays 0: "Solid,none.png,0,255,128,0,200" gives Color
// 255 + 128 * 256 = 33023.
TParametrs ReadState(const TVMStruct &parts, const TParametrsTable &m)
{
    const auto &p = parts.Parametrs;
    TParametrs state;
    int rect[4] = { 0, 0, 0, 0 };
    state.Fragment = SplitMethodField(p[m[0]], state.StrethMethod, rect);
    if (state.Fragment) {
        state.FragmentX = rect[0];
        state.FragmentY = rect[1];
        state.FragmentW = rect[2];
        state.FragmentH = rect[3];
    }
    state.FileName = p[m[1]];
    // The comparison is case-sensitive, so "solid" is read as an image method with margins.
    if (state.StrethMethod != QLatin1String("Solid")) {
        state.ColorSolid = false;
        state.Color = 0;
        state.L = Low16(p[m[2]]);
        state.T = Low16(p[m[3]]);
        state.R = Low16(p[m[4]]);
        state.B = Low16(p[m[5]]);
    } else {
        state.T = Low16(p[m[3]]);
        state.R = Low16(p[m[4]]);
        state.B = Low16(p[m[5]]);
        // MakeColor takes bytes, so a component above 255 keeps only its low byte: 300 gives 44.
        state.Color = MakeColor(state.T, state.R, state.B);
        state.ColorSolid = true;
    }
    state.Alpha = Low16(p[m[6]]);
    return state;
}

QString CommaFreeField(const QString &text)
{
    QString field = text;
    field.replace(u',', u';');
    field.replace(u'\r', u' ');
    field.replace(u'\n', u' ');
    return field;
}

int EndOfTypeAndID(const QString &text, const QString &typeAndID)
{
    int at = text.indexOf(typeAndID, 0, Qt::CaseSensitive);
    if (at < 0)
        at = text.indexOf(typeAndID, 0, Qt::CaseInsensitive);
    return at < 0 ? -1 : at + typeAndID.size();
}

QString WriteState(const TParametrs &s)
{
    QString method = CommaFreeField(s.StrethMethod);
    // A '|' left in the method would read back as a fragment separator, so it becomes '/' before
    // any rectangle is added.
    method.replace(u'|', u'/');
    // A solid state never writes a rectangle, so reading it back gives Fragment false.
    if (s.Fragment && !s.ColorSolid)
        method += QStringLiteral("|%1|%2|%3|%4")
                      .arg(s.FragmentX)
                      .arg(s.FragmentY)
                      .arg(s.FragmentW)
                      .arg(s.FragmentH);
    const QString head = method + u',' + CommaFreeField(s.FileName) + u',';
    if (s.ColorSolid)
        return head + QStringLiteral("0,%1,%2,%3,%4").arg(s.T).arg(s.R).arg(s.B).arg(s.Alpha);
    return head + QStringLiteral("%1,%2,%3,%4,%5").arg(s.L).arg(s.T).arg(s.R).arg(s.B).arg(s.Alpha);
}

bool StateHasGraphic(const TVMStruct &parts, const TParametrsTable &m)
{
    const QString &method = parts.Parametrs[m[0]];
    const QString &file = parts.Parametrs[m[1]];
    // An empty file field names no file: it is no graphic either.
    return method == QLatin1String("Solid") || IsDrawNothingMethod(method)
        || (file != NoImageFile && !file.isEmpty());
}

QString GlyphValue(const TVMStruct &parts, const TParametrsTable &m)
{
    const auto &p = parts.Parametrs;
    // A solid glyph copies the T, R, B and alpha fields only; the file and the L field are left
    // out.
    if (p[m[0]] == QLatin1String("Solid"))
        return QStringLiteral("sGlyph,Solid,") % p[m[3]] % u',' % p[m[4]] % u',' % p[m[5]] % u','
            % p[m[6]];
    if (IsDrawNothingMethod(p[m[0]]))
        return QStringLiteral("sGlyph,") + p[m[0]];
    QString method;
    int rect[4];
    const QString margins
        = p[m[2]] % u',' % p[m[3]] % u',' % p[m[4]] % u',' % p[m[5]] % u',' % p[m[6]];
    // For method "StretchBoth|1|2|3|4" and file "a.png", this gives
    // "sGlyph,Fragment,a.png,1,2,3,4,StretchBoth," followed by L, T, R, B and alpha as written.
    if (SplitMethodField(p[m[0]], method, rect))
        return QStringLiteral("sGlyph,Fragment,%1,%2,%3,%4,%5,")
                   .arg(p[m[1]])
                   .arg(rect[0])
                   .arg(rect[1])
                   .arg(rect[2])
                   .arg(rect[3])
            % method % u',' % margins;
    // An image glyph puts the file before the method, the reverse of the descriptor's order.
    return QStringLiteral("sGlyph,Image,") % p[m[1]] % u',' % p[m[0]] % u',' % margins;
}

QString GlyphValueOfDescriptor(const QString &descriptor)
{
    // The "Get " command word makes SplitCommand place the descriptor's seven fields at parts 0 to
    // 6.
    return GlyphValue(SplitCommand(QStringLiteral("Get ") + descriptor), ParametrsTableFrom(0));
}

QString GlyphLine(const QString &glyphName, const TVMStruct &parts, const TParametrsTable &m)
{
    return u'$' + glyphName + u'=' + GlyphValue(parts, m);
}

TStateLines StateLinesOf(int state,
                         const QString &glyphName,
                         const TVMStruct &parts,
                         const TParametrsTable &matrix,
                         const QString &selectorTail)
{
    TStateLines lines;
    lines.State = state;
    lines.GlyphName = glyphName;
    lines.SelectorTail = selectorTail;
    lines.Written = StateHasGraphic(parts, matrix);
    lines.GlyphValue = GlyphValue(parts, matrix);
    const auto &p = parts.Parametrs;
    lines.Descriptor = p[matrix[0]] % u',' % p[matrix[1]] % u',' % p[matrix[2]] % u','
        % p[matrix[3]] % u',' % p[matrix[4]] % u',' % p[matrix[5]] % u',' % p[matrix[6]];
    return lines;
}

void AppendStateLines(const QList<TStateLines> &states, QStringList &glyphs, QStringList &selectors)
{
    // Pointers into the caller's list avoid copying the entries, and stable_sort keeps the given
    // order among entries with the same state number.
    QList<const TStateLines *> byState;
    for (const TStateLines &state : states)
        if (state.Written)
            byState << &state;
    std::stable_sort(
        byState.begin(), byState.end(), [](const TStateLines *a, const TStateLines *b) {
            return a->State < b->State;
        });
    for (const TStateLines *state : byState)
        glyphs << state->GlyphLine();
    // Selectors keep the order of the input, unlike the glyph lines, which are sorted.
    for (const TStateLines &state : states)
        if (state.Written)
            selectors << state.Selector();
}

QString StateImagePath(const TParametrs &state, const QString &workDir, const QString &builtinImage)
{
    if (state.FileName.isEmpty() || state.FileName == NoImageFile)
        return QString();
    if (IsBuiltinImageName(state.FileName))
        return builtinImage;
    return workDir + state.FileName;
}

void ClearToTransparentWhite(QImage &picture)
{
    // Converted first so that the cleared picture has the same format as the pictures TQelBitmap
    // makes.
    if (picture.format() != TQelBitmap::PixelFormat())
        picture = picture.convertToFormat(TQelBitmap::PixelFormat());
    picture.fill(QColor(255, 255, 255, 0).rgba());
}

QImage StateSource(const TParametrs &s, const QImage &image)
{
    if (!s.Fragment)
        return image;
    // A negative width or height counts as 0, which makes the rectangle empty and the result a
    // null image.
    const QRect wanted(
        s.FragmentX, s.FragmentY, std::max(s.FragmentW, 0), std::max(s.FragmentH, 0));
    const QRect part = wanted.intersected(image.rect());
    return part.isEmpty() ? QImage() : image.copy(part);
}

TRenderResult RenderState(const TParametrs &s, QImage &picture, const TRenderTarget &target)
{
    // Solid needs both the flag and the method word. A ColorSolid state with any other method goes
    // down the image path.
    const bool solid = s.ColorSolid && s.StrethMethod == QLatin1String("Solid");
    // No image and no colour: nothing to show. This also covers "none.png"
    // with a method other than StretchBoth, an empty file field, and the
    // kinds that draw nothing ("Skip", "None").
    // A built-in name without a built-in picture to read draws nothing too.
    const QString path = solid ? QString() : StateImagePath(s, target.WorkDir, target.BuiltinImage);
    // QFileInfo::exists is false for an empty path, so an empty BuiltinImage also makes a built-in
    // name draw nothing.
    const bool noBuiltin = IsBuiltinImageName(s.FileName) && !QFileInfo::exists(path);
    if (!solid
        && (s.FileName == NoImageFile || s.FileName.isEmpty() || IsDrawNothingMethod(s.StrethMethod)
            || noBuiltin)) {
        if (target.Clear)
            ClearToTransparentWhite(picture);
        return TRenderResult::Cleared;
    }
    if (solid) {
        // The fill takes the target's size, with negatives as 0, and replaces the picture even for
        // an overlay.
        QImage fill(
            std::max(target.Width, 0), std::max(target.Height, 0), TQelBitmap::PixelFormat());
        fill.fill(FromColorRef(s.Color, s.Alpha).rgba());
        picture = fill;
        return TRenderResult::Drawn;
    }
    if (path.isEmpty())
        return TRenderResult::Missing;
    const TFileStamp stamp = StampOf(path);
    if (!stamp.Exists)
        return TRenderResult::Missing;
    // A fresh picture depends only on what the key holds: one drawn before
    // for the same file, state and size is taken as it is.
    const QString key = target.Clear ? RenderedStateKey(s, target, path, stamp) : QString();
    if (!key.isEmpty()) {
        if (const QImage kept = FindRenderedState(key); !kept.isNull()) {
            picture = kept;
            return TRenderResult::Drawn;
        }
    }
    QImage source = StateSource(s, TQelBitmap::FromFile(path));
    // An overlay draws onto the existing picture, which is swapped for a blank one when its size
    // differs from the target's.
    QImage destination = target.Clear ? TQelBitmap::Blank(target.Width, target.Height) : picture;
    if (!target.Clear
        && (destination.width() != target.Width || destination.height() != target.Height))
        destination = TQelBitmap::Blank(target.Width, target.Height);
    // The plug-in stretches an image whose method is none of the four (a
    // misspelt "StrechBoth", a tooltip mode): so does the preview.
    TFitRoutine routine = FitRoutineByName(s.StrethMethod);
    // A "TM_" method is always drawn stretched, even when FitRoutineByName knows a routine for
    // that name.
    if (!routine || s.StrethMethod.startsWith(QLatin1String("TM_")))
        routine = FitStretchBoth;
    // A fragment lying outside its image gives a null source. The destination then stays blank (or
    // as it was, for an overlay) and the result still counts as Drawn.
    if (!source.isNull()) {
        // Alpha is turned into an opacity from 0 to 1: 255 gives 1.0 and 128 about 0.502.
        const double opacity = s.Alpha * 100.0 / 255.0 / 100.0;
        const int sw = source.width();
        const int sh = source.height();
        // The source's size is read before the image is moved into the routine.
        routine(std::move(source),
                destination,
                s.L,
                s.T,
                s.R,
                s.B,
                target.Width,
                target.Height,
                sh,
                sw,
                opacity,
                target.Fast,
                target.Clear);
    }
    // Cached after drawing, so the next render with the same key takes this picture as it is.
    if (!key.isEmpty())
        KeepRenderedState(key, destination);
    picture = destination;
    return TRenderResult::Drawn;
}
