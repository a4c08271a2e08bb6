/*
 * Finds the areas of a nine-piece picture that will look wrong once a named method fits it. The
 * margins split the image into edges, corners and a centre. The Treats table says for each method
 * whether the middle columns and rows are kept, stretched or tiled, and whether edges and centre
 * are drawn. TBandChecker tests each treated band along its axis with the tolerance-based Alike
 * comparison, and the add helper keeps each kind and area once. Corners are never examined.
 */
#include "core/PatchHints.h"

#include <cstdlib>

namespace {

// How a method treats the middle of one axis.
enum class TTreat { Keep, Stretch, Tile };

struct TMethodTreat
{
    const char *Name;
    TTreat Horizontal; // the middle columns: top edge, centre, bottom edge
    TTreat Vertical; // the middle rows: left edge, centre, right edge
    bool Edges; // the edges along the treated axis are drawn
    bool Centre; // the centre is drawn
};

// The two TM_TILE_* rows leave out the centre, so only their edges are checked. Names match the
// method string exactly, case included.
constexpr TMethodTreat Treats[] = {
    { "StretchBoth", TTreat::Stretch, TTreat::Stretch, true, true },
    { "TileVert", TTreat::Stretch, TTreat::Tile, true, true },
    { "TileHorz", TTreat::Tile, TTreat::Stretch, true, true },
    { "TileBoth", TTreat::Tile, TTreat::Tile, true, true },
    { "TM_STRECH_ALL", TTreat::Stretch, TTreat::Stretch, true, true },
    { "TM_TILE_ALL", TTreat::Tile, TTreat::Tile, true, true },
    { "TM_STRECH_HORIZONTAL", TTreat::Stretch, TTreat::Keep, true, true },
    { "TM_STRECH_VERTICAL", TTreat::Keep, TTreat::Stretch, true, true },
    { "TM_TILE_HORIZONTAL", TTreat::Tile, TTreat::Keep, true, false },
    { "TM_TILE_VERTICAL", TTreat::Keep, TTreat::Tile, true, false },
};

const TMethodTreat *TreatOf(const QString &method)
{
    for (const TMethodTreat &treat : Treats)
        if (method == QLatin1String(treat.Name))
            return &treat;
    return nullptr;
}

// Two pixels alike within the tolerance, compared premultiplied so that
// fully transparent pixels of any colour are alike.
bool Alike(QRgb a, QRgb b, int tolerance)
{
    if (a == b)
        return true;
    const QRgb pa = qPremultiply(a);
    const QRgb pb = qPremultiply(b);
    // Each of the four bytes (alpha and the three premultiplied colours) may differ by at most the
    // tolerance. With 6, the bytes 100 and 106 are alike, but 100 and 107 are not.
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

class TBandChecker
{
public:
    TBandChecker(const QImage &image, int tolerance)
        : m_image(image)
        , m_tolerance(tolerance)
    {
    }

    QRgb At(int x, int y) const
    {
        // This reads the scanline as 32-bit pixels, which holds only because FindPatchHints
        // converts the image to ARGB32 first. m_image is a reference, so the checker must not
        // outlive that image.
        return reinterpret_cast<const QRgb *>(m_image.constScanLine(y))[x];
    }

    // Some row changes from left to right.
    bool VariesAcross(const QRect &band) const
    {
        // Each pixel is compared with the first pixel of its row, not with its neighbour. A slow
        // gradient that drifts beyond the tolerance across the band therefore still counts.
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left() + 1; x <= band.right(); ++x)
                if (!Alike(At(band.left(), y), At(x, y), m_tolerance))
                    return true;
        return false;
    }

    // Some column changes from top to bottom.
    bool VariesDown(const QRect &band) const
    {
        for (int y = band.top() + 1; y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (!Alike(At(x, band.top()), At(x, y), m_tolerance))
                    return true;
        return false;
    }

    // The first and the last column differ.
    bool EndsDifferAcross(const QRect &band) const
    {
        // For tiling only the two end columns matter, because they meet when copies are laid side
        // by side.
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (!Alike(At(band.left(), y), At(band.right(), y), m_tolerance))
                return true;
        return false;
    }

    // The first and the last row differ.
    bool EndsDifferDown(const QRect &band) const
    {
        for (int x = band.left(); x <= band.right(); ++x)
            if (!Alike(At(x, band.top()), At(x, band.bottom()), m_tolerance))
                return true;
        return false;
    }

private:
    const QImage &m_image;
    int m_tolerance;
};

} // namespace

QList<TPatchHint> FindPatchHints(
    const QImage &source, int L, int T, int R, int B, const QString &method, int tolerance)
{
    QList<TPatchHint> hints;
    if (source.isNull())
        return hints;
    const int W = source.width();
    const int H = source.height();
    const QRect whole(0, 0, W, H);
    // The sum is taken in 64 bits so that huge margins cannot overflow int. For example, W=100,
    // L=30, R=80 gives 110 > 100, which yields a MarginsTooWide hint over the whole image.
    const bool tooWide = qint64(L) + R > W;
    const bool tooHigh = qint64(T) + B > H;
    if (tooWide)
        hints.append({ TPatchHintKind::MarginsTooWide, whole });
    if (tooHigh)
        hints.append({ TPatchHintKind::MarginsTooHigh, whole });
    const TMethodTreat *treat = TreatOf(method);
    // Negative margins, margins that are too large, or an unknown method all stop here, before any
    // band is built. As a result, no rectangle below gets a negative size.
    if (!treat || tooWide || tooHigh || L < 0 || T < 0 || R < 0 || B < 0)
        return hints;

    const QImage image = source.format() == QImage::Format_ARGB32
        ? source
        : source.convertToFormat(QImage::Format_ARGB32);
    const TBandChecker check(image, tolerance);
    // With W=100, H=50, L=10, T=5, R=20, B=15: the top edge is at (10,0) sized 70×5, the left edge
    // at (0,5) sized 10×30, and the centre at (10,5) sized 70×30.
    const QRect topEdge(L, 0, W - L - R, T);
    const QRect bottomEdge(L, H - B, W - L - R, B);
    const QRect leftEdge(0, T, L, H - T - B);
    const QRect rightEdge(W - R, T, R, H - T - B);
    const QRect centre(L, T, W - L - R, H - T - B);
    // The centre goes through both passes and can get the same kind twice; the contains check
    // keeps one copy.
    const auto add = [&](TPatchHintKind kind, const QRect &area) {
        const TPatchHint hint { kind, area };
        if (!hints.contains(hint))
            hints.append(hint);
    };

    QList<QRect> columns; // the bands treated along the horizontal axis
    if (treat->Edges)
        columns << topEdge << bottomEdge;
    if (treat->Centre)
        columns << centre;
    for (const QRect &band : std::as_const(columns)) {
        // A zero margin gives a band of zero height or width, and it is skipped. For example, T=0
        // empties the top edge.
        if (band.isEmpty())
            continue;
        if (treat->Horizontal == TTreat::Stretch && check.VariesAcross(band))
            add(TPatchHintKind::StretchedBandVaries, band);
        else if (treat->Horizontal == TTreat::Tile && check.EndsDifferAcross(band))
            add(TPatchHintKind::TiledBandSeam, band);
    }
    QList<QRect> rows; // the bands treated along the vertical axis
    if (treat->Edges)
        rows << leftEdge << rightEdge;
    if (treat->Centre)
        rows << centre;
    for (const QRect &band : std::as_const(rows)) {
        if (band.isEmpty())
            continue;
        // A kept axis (TTreat::Keep) matches neither branch, so TM_TILE_HORIZONTAL looks only at
        // its top and bottom edges, and only for seams.
        if (treat->Vertical == TTreat::Stretch && check.VariesDown(band))
            add(TPatchHintKind::StretchedBandVaries, band);
        else if (treat->Vertical == TTreat::Tile && check.EndsDifferDown(band))
            add(TPatchHintKind::TiledBandSeam, band);
    }
    return hints;
}
