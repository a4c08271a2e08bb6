/*
 * Paints the glyphs of a loaded plug-in skin, and the texts tied to them, into a QPainter. SetSkin
 * must come first: it sets the skin and folder, rebuilds a lower-case index of the folder's files
 * and empties both caches. Draw asks the skin for the glyph matching a request and passes it to
 * DrawGlyph. DrawGlyph fills a solid glyph or fits its source image to the rectangle, then
 * DrawTexts lays out each text of that glyph. Loaded pictures are cached by path, and fitted
 * images by glyph name and size.
 */
#include "contactlist/MirandaGlyphPainter.h"

#include "contactlist/Parametrs.h"
#include "core/Fitting.h"
#include "core/QelImage.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>

namespace {

// This caps the fitted-image cache. Reaching the cap empties the whole cache rather than dropping
// single entries.
constexpr qsizetype MostFittedGlyphs = 512;

// The plug-in knows three tiling names (case-insensitive); anything else,
// "TileHor" included, stretches.
TFitRoutine FitOf(const QString &fit)
{
    if (fit.compare(QLatin1String("TileBoth"), Qt::CaseInsensitive) == 0)
        return FitTileBoth;
    if (fit.compare(QLatin1String("TileVert"), Qt::CaseInsensitive) == 0)
        return FitTileVert;
    if (fit.compare(QLatin1String("TileHorz"), Qt::CaseInsensitive) == 0)
        return FitTileHorz;
    return FitStretchBoth;
}

// An edge of a text box: measured from the far edge, half the span (without
// the glyph's own offset, as the plug-in does), or the near edge.
int TextEdge(QChar letter, QChar far, int offset, int nearEdge, int span)
{
    // With letter "R", rect left 10, width 100 and offset -5, the edge is 105. With "C", width 100
    // and offset 4, it is 54 whatever the rect's left.
    if (letter == far)
        return nearEdge + span + offset;
    if (letter == u'C')
        return span / 2 + offset;
    return nearEdge + offset;
}

QFont FontOf(const TPluginFont &font)
{
    QFont qfont(font.Face);
    // Positive: pixel character height; negative: points at 96 dpi.
    const int pixels = font.Size > 0 ? font.Size : qMax(1, -font.Size * 96 / 72);
    qfont.setPixelSize(qMax(1, pixels));
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    return qfont;
}

} // namespace

void TMirandaGlyphPainter::SetSkin(const TPluginSkin *skin,
                                   const QString &imageFolder,
                                   const QString &builtinImage)
{
    m_skin = skin;
    // A trailing "/" is added once, so the folder can be joined directly to a file name. An empty
    // folder stays empty and is not listed.
    m_folder
        = imageFolder.isEmpty() || imageFolder.endsWith(u'/') ? imageFolder : imageFolder + u'/';
    m_builtin = builtinImage;
    m_files.clear();
    m_pictures.clear();
    m_fitted.clear();
    // Keys are lower-case names and values are the real spellings. This way a skin's "Back.PNG"
    // finds a file stored as "back.png".
    if (!m_folder.isEmpty())
        for (const QString &entry : QDir(m_folder).entryList(QDir::Files))
            m_files.insert(entry.toLower(), entry);
}

QImage TMirandaGlyphPainter::Picture(const QString &file)
{
    QString path;
    if (IsBuiltinImageName(file)) {
        path = m_builtin;
    } else {
        // Names are relative to the skin's folder, written with "\".
        const QString name = QString(file).replace(u'\\', u'/');
        if (name.contains(u'/') || name.contains(u':'))
            path = m_folder + name; // a sub-folder or a drive: taken as it is
        else
            path = m_folder + m_files.value(name.toLower(), name);
    }
    // An empty path, such as a built-in name with no built-in image given, yields a null image and
    // is not cached.
    if (path.isEmpty())
        return QImage();
    const auto known = m_pictures.constFind(path);
    if (known != m_pictures.constEnd())
        return *known;
    // Missing files are cached as null images, so each path is checked on disk only once until
    // SetSkin runs again.
    const QImage picture = QFileInfo(path).isFile() ? TQelBitmap::FromFile(path) : QImage();
    m_pictures.insert(path, picture);
    return picture;
}

QImage TMirandaGlyphPainter::Source(const TPluginGlyph &glyph)
{
    const QImage picture = Picture(glyph.File);
    if (picture.isNull() || glyph.Kind != TPluginGlyph::Fragment)
        return picture;
    // The fragment's part is clipped to the picture. A part lying wholly outside gives a null
    // image, which DrawGlyph reports as not drawn.
    const QRect part = glyph.Part.intersected(picture.rect());
    return part.isEmpty() ? QImage() : picture.copy(part);
}

bool TMirandaGlyphPainter::Draw(QPainter &painter,
                                const TPluginMask &request,
                                const QRect &rect,
                                int *winner)
{
    if (!m_skin)
        return false;
    const TPluginGlyph *glyph = m_skin->GlyphFor(request, winner);
    return glyph && DrawGlyph(painter, *glyph, rect);
}

bool TMirandaGlyphPainter::DrawGlyph(QPainter &painter,
                                     const TPluginGlyph &glyph,
                                     const QRect &rect)
{
    // Empty rectangles and Skip glyphs draw nothing, texts included, and report false.
    if (rect.isEmpty() || glyph.Kind == TPluginGlyph::Skip)
        return false;
    if (glyph.Kind == TPluginGlyph::Solid) {
        QColor colour = glyph.Colour;
        colour.setAlpha(glyph.Alpha);
        painter.fillRect(rect, colour);
        DrawTexts(painter, glyph, rect);
        return true;
    }
    // The key holds only the name and size, so two glyphs with the same name share fitted images
    // at equal sizes.
    const QString key
        = QStringLiteral("%1|%2|%3").arg(glyph.Name).arg(rect.width()).arg(rect.height());
    QImage fitted = m_fitted.value(key);
    if (fitted.isNull()) {
        QImage source = Source(glyph);
        if (source.isNull())
            return false; // an image that does not load draws nothing, texts included
        fitted = TQelBitmap::Blank(rect.width(), rect.height());
        const int sw = source.width();
        const int sh = source.height();
        FitOf(glyph.Fit)(std::move(source),
                         fitted,
                         glyph.L,
                         glyph.T,
                         glyph.R,
                         glyph.B,
                         rect.width(),
                         rect.height(),
                         sh,
                         sw,
                         glyph.Alpha / 255.0,
                         m_fast,
                         true);
        // Dragging the window's edge makes a new size at every step: the
        // drawings of old sizes go before they pile up.
        if (m_fitted.size() >= MostFittedGlyphs)
            m_fitted.clear();
        m_fitted.insert(key, fitted);
    }
    painter.drawImage(rect.topLeft(), fitted);
    DrawTexts(painter, glyph, rect);
    return true;
}

QString TMirandaGlyphPainter::ExpandText(const QString &text) const
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            out += text[i];
            continue;
        }
        // "a%%b%Profile%c" becomes "a%b", then the profile, then "c". Other names between "%"
        // signs are dropped, and "x%y" becomes "x".
        const qsizetype close = text.indexOf(u'%', i + 1);
        if (close < 0)
            break; // a lone "%" drops the rest
        const QString name = text.mid(i + 1, close - i - 1);
        if (name.isEmpty())
            out += u'%';
        else if (name.compare(QLatin1String("Profile"), Qt::CaseInsensitive) == 0)
            out += m_profile;
        i = close;
    }
    return out;
}

void TMirandaGlyphPainter::DrawTexts(QPainter &painter,
                                     const TPluginGlyph &glyph,
                                     const QRect &rect)
{
    if (!m_skin)
        return;
    for (const TPluginText &text : m_skin->Texts) {
        // Texts are tied to a glyph by exact, case-sensitive name.
        if (text.Glyph != glyph.Name)
            continue;
        const auto font = m_skin->Fonts.constFind(text.Font);
        const QColor colour = TPluginText::DrawnColour(text.ColourText);
        if (font == m_skin->Fonts.constEnd() || !colour.isValid())
            continue;
        // A missing anchor letter counts as "L", which means the near edge and left or top
        // alignment.
        const auto letter
            = [&text](int i) { return i < text.Anchors.size() ? text.Anchors.at(i) : QChar(u'L'); };
        const int left = TextEdge(letter(0), u'R', text.L, rect.left(), rect.width());
        const int top = TextEdge(letter(1), u'B', text.T, rect.top(), rect.height());
        const int right = TextEdge(letter(2), u'R', text.R, rect.left(), rect.width());
        const int bottom = TextEdge(letter(3), u'B', text.B, rect.top(), rect.height());
        if (right <= left || bottom <= top)
            continue;
        // QRect's two-point form includes both corners, so subtracting 1 keeps right and bottom as
        // exclusive edges.
        const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
        Qt::Alignment align = letter(4) == u'C' ? Qt::AlignHCenter
            : letter(4) == u'R'                 ? Qt::AlignRight
                                                : Qt::AlignLeft;
        align |= letter(5) == u'C' ? Qt::AlignVCenter
            : letter(5) == u'B'    ? Qt::AlignBottom
                                   : Qt::AlignTop;
        // Save and restore keep this text's clip, font and pen away from later drawing.
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.setFont(FontOf(*font));
        painter.setPen(colour);
        painter.drawText(box, int(align | Qt::TextSingleLine), ExpandText(text.Text));
        painter.restore();
    }
}
