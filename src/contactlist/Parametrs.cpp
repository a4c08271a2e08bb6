#include "contactlist/Parametrs.h"

#include "contactlist/RenderCache.h"

#include "core/Errors.h"
#include "core/Fitting.h"
#include "core/QelImage.h"

#include <QFileInfo>

const TParametrs EmptyParametrs{};

bool SameParametrs(const TParametrs &a, const TParametrs &b)
{
    return a.FileName == b.FileName && a.StrethMethod == b.StrethMethod
           && a.ColorSolid == b.ColorSolid && a.Color == b.Color && a.Alpha == b.Alpha
           && a.L == b.L && a.T == b.T && a.R == b.R && a.B == b.B;
}

qint32 MakeColor(quint8 red, quint8 green, quint8 blue)
{
    return red + green * 256 + blue * 65536;
}

namespace {

// Removes leading and trailing characters of code 32 or less.
QString TrimControl(const QString &text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

quint16 Low16(const QString &field)
{
    return static_cast<quint16>(StrToInt(field) & 0xFFFF);
}

} // namespace

TVMStruct SplitCommand(const QString &text)
{
    TVMStruct result;
    const int blank = text.indexOf(u' ');
    if (blank < 0) {
        result.Command = text;
        return result;
    }
    result.Command = text.left(blank);
    QString rest = text.mid(blank + 1);
    int comma;
    while (result.PCount < TVMStruct::MaxParts - 1 && (comma = rest.indexOf(u',')) >= 0) {
        result.Parametrs[result.PCount] = TrimControl(rest.left(comma));
        rest = rest.mid(comma + 1);
        ++result.PCount;
    }
    result.Parametrs[result.PCount] = rest;
    return result;
}

TParametrs ReadState(const TVMStruct &parts, const TParametrsTable &m)
{
    const auto &p = parts.Parametrs;
    TParametrs state;
    state.StrethMethod = p[m[0]];
    state.FileName = p[m[1]];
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
    const QString head = CommaFreeField(s.StrethMethod) + u',' + CommaFreeField(s.FileName) + u',';
    if (s.ColorSolid)
        return head + QStringLiteral("0,%1,%2,%3,%4").arg(s.T).arg(s.R).arg(s.B).arg(s.Alpha);
    return head + QStringLiteral("%1,%2,%3,%4,%5").arg(s.L).arg(s.T).arg(s.R).arg(s.B).arg(s.Alpha);
}

bool StateHasGraphic(const TVMStruct &parts, const TParametrsTable &m)
{
    return parts.Parametrs[m[0]] == QLatin1String("Solid") || parts.Parametrs[m[1]] != NoImageFile;
}

QString GlyphLine(const QString &glyphName, const TVMStruct &parts, const TParametrsTable &m)
{
    const auto &p = parts.Parametrs;
    if (p[m[0]] == QLatin1String("Solid"))
        return u'$' + glyphName + QStringLiteral("=sGlyph,Solid,") + p[m[3]] + u',' + p[m[4]] + u','
               + p[m[5]] + u',' + p[m[6]];
    return u'$' + glyphName + QStringLiteral("=sGlyph,Image,") + p[m[1]] + u',' + p[m[0]] + u','
           + p[m[2]] + u',' + p[m[3]] + u',' + p[m[4]] + u',' + p[m[5]] + u',' + p[m[6]];
}

void ClearToTransparentWhite(QImage &picture)
{
    if (picture.format() != TQelBitmap::PixelFormat())
        picture = picture.convertToFormat(TQelBitmap::PixelFormat());
    picture.fill(QColor(255, 255, 255, 0).rgba());
}

TRenderResult RenderState(const TParametrs &s, QImage &picture, const TRenderTarget &target)
{
    const bool solid = s.ColorSolid && s.StrethMethod == QLatin1String("Solid");
    // No image and no colour: nothing to show. This also covers "none.png"
    // with a method other than StretchBoth, which has nothing to draw either.
    if (!solid && s.FileName == NoImageFile) {
        if (target.Clear)
            ClearToTransparentWhite(picture);
        return TRenderResult::Cleared;
    }
    if (solid) {
        QImage fill(std::max(target.Width, 0), std::max(target.Height, 0), TQelBitmap::PixelFormat());
        const QRgb colour = qRgba(s.Color & 0xFF, (s.Color >> 8) & 0xFF, (s.Color >> 16) & 0xFF,
                                  s.Alpha & 0xFF);
        fill.fill(colour);
        picture = fill;
        return TRenderResult::Drawn;
    }
    const QString path = target.WorkDir + s.FileName;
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
    QImage source = TQelBitmap::FromFile(path);
    QImage destination = target.Clear ? TQelBitmap::Blank(target.Width, target.Height) : picture;
    if (!target.Clear && (destination.width() != target.Width || destination.height() != target.Height))
        destination = TQelBitmap::Blank(target.Width, target.Height);
    // An image with a method none of the four names leaves the picture blank.
    if (TFitRoutine routine = FitRoutineByName(s.StrethMethod);
        routine && !source.isNull() && !s.StrethMethod.startsWith(QLatin1String("TM_"))) {
        const double opacity = s.Alpha * 100.0 / 255.0 / 100.0;
        const int sw = source.width();
        const int sh = source.height();
        routine(std::move(source), destination, s.L, s.T, s.R, s.B, target.Width, target.Height,
                sh, sw, opacity, target.Fast, target.Clear);
    }
    if (!key.isEmpty())
        KeepRenderedState(key, destination);
    picture = destination;
    return TRenderResult::Drawn;
}
