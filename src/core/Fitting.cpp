#include "core/Fitting.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

// The pixel work is done on the straight-alpha ARGB32 scanlines directly:
// QPainter on Format_ARGB32 turns a cleared pixel's transparent white into
// transparent black, and skins rely on that white (it is what the plug-ins
// leave behind where they clear).

namespace {

constexpr QRgb TransparentWhite = 0x00FFFFFF;

TRectL Intersect(const TRectL &rect, int width, int height)
{
    return {std::max(rect.Left, 0),
            std::max(rect.Top, 0),
            std::min(rect.Right, width),
            std::min(rect.Bottom, height)};
}

void ClearRect(QImage &destination, const TRectL &rect)
{
    const TRectL clip = Intersect(rect, destination.width(), destination.height());
    if (clip.IsEmpty())
        return;
    uchar *bits = destination.bits();
    const qsizetype stride = destination.bytesPerLine();
    for (int y = clip.Top; y < clip.Bottom; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(bits + y * stride);
        std::fill(line + clip.Left, line + clip.Right, TransparentWhite);
    }
}

// Source over, both pixels with straight alpha; the source alpha already
// carries the opacity. Computed exactly from the two alpha weights so that a
// pixel drawn over a transparent one keeps its own colour.
inline void BlendPixel(QRgb &destination, QRgb source)
{
    const uint sa = qAlpha(source);
    if (sa == 0)
        return;
    const uint da = qAlpha(destination);
    if (sa == 255 || da == 0) {
        destination = source;
        return;
    }
    const uint sourceWeight = sa * 255;
    const uint destinationWeight = da * (255 - sa);
    const uint total = sourceWeight + destinationWeight;
    const auto mix = [&](uint s, uint d) {
        return (s * sourceWeight + d * destinationWeight + total / 2) / total;
    };
    destination = qRgba(mix(qRed(source), qRed(destination)),
                        mix(qGreen(source), qGreen(destination)),
                        mix(qBlue(source), qBlue(destination)),
                        (total + 127) / 255);
}

// The source alpha after opacity, for every alpha value.
using TAlphaTable = std::array<uchar, 256>;

TAlphaTable MakeAlphaTable(double opacity)
{
    TAlphaTable table{};
    for (int a = 0; a < 256; ++a)
        table[a] = static_cast<uchar>(std::lround(a * opacity));
    return table;
}

inline QRgb WithAlpha(QRgb pixel, const TAlphaTable &alpha)
{
    return (pixel & 0x00FFFFFF) | (QRgb(alpha[qAlpha(pixel)]) << 24);
}

// One axis of a piece: where its destination span starts and how long it is,
// the same for its source span, and how long the source image is on this axis.
struct TAxis
{
    qint64 DestinationStart;
    qint64 DestinationLength;
    qint64 SourceStart;
    qint64 SourceLength;
    qint64 ImageLength;

    bool operator==(const TAxis &) const = default;
};

// How a drawn pixel meets the destination: blended over what is there, or
// (when the rectangle is cleared first) written over transparent white
// directly, which saves a pass and gives the same pixels.
enum class TWrite { Blend, Replace };

template<TWrite Mode>
inline void Put(QRgb &destination, QRgb pixel)
{
    if constexpr (Mode == TWrite::Replace)
        destination = qAlpha(pixel) ? pixel : TransparentWhite;
    else
        BlendPixel(destination, pixel);
}

// Nearest neighbour: the source pixel under the centre of each destination
// pixel in [from, to). Destination pixels whose source pixel lies outside the
// source image are left out, so the result may be shorter at either end.
struct TNearestMap
{
    int First = 0;
    std::vector<int> Source;

    // Whether the source pixels are consecutive (the piece keeps its size
    // along this axis), so that a row can be read straight through. The steps
    // of the map differ by at most one, so the span tells.
    bool Consecutive() const
    {
        return Source.empty() || Source.back() - Source.front() + 1 == int(Source.size());
    }
};

TNearestMap NearestMap(const TAxis &axis, int from, int to)
{
    TNearestMap map;
    map.First = from;
    if (from >= to)
        return map;
    map.Source.reserve(to - from);
    // Source offset of destination pixel k: floor((2k + 1) x S / 2D), stepped
    // along with quotient and remainder instead of dividing for every pixel.
    // Unsigned 64 bits hold the numerator for any pair of 32-bit rectangles.
    const quint64 denominator = 2 * quint64(axis.DestinationLength);
    const quint64 numerator = (2 * quint64(qint64(from) - axis.DestinationStart) + 1)
                              * quint64(axis.SourceLength);
    quint64 offset = numerator / denominator;
    quint64 remainder = numerator % denominator;
    const quint64 step = 2 * quint64(axis.SourceLength);
    const quint64 stepOffset = step / denominator;
    const quint64 stepRemainder = step % denominator;
    constexpr quint64 FarBeyond = quint64(1) << 40; // past any 32-bit image
    for (int i = from; i < to; ++i) {
        if (offset >= FarBeyond)
            break;
        const qint64 s = axis.SourceStart + qint64(offset);
        if (s < 0)
            map.First = i + 1;
        else if (s >= axis.ImageLength)
            break;
        else
            map.Source.push_back(int(s));
        offset += stepOffset;
        remainder += stepRemainder;
        if (remainder >= denominator) {
            ++offset;
            remainder -= denominator;
        }
    }
    return map;
}

template<TWrite Mode, bool WithOpacity>
void DrawNearest(QImage &destination, const QImage &source, const TNearestMap &columns,
                 const TNearestMap &rows, const TAlphaTable &alpha)
{
    uchar *bits = destination.bits();
    const qsizetype stride = destination.bytesPerLine();
    const uchar *sourceBits = source.constBits();
    const qsizetype sourceStride = source.bytesPerLine();
    const int width = int(columns.Source.size());
    const int *sourceColumn = columns.Source.data();
    const bool consecutive = columns.Consecutive();
    const QRgb *previous = nullptr;
    for (int j = 0; j < int(rows.Source.size()); ++j) {
        QRgb *out = reinterpret_cast<QRgb *>(bits + (rows.First + j) * stride) + columns.First;
        // Written over a cleared rectangle, a row from the same source row
        // as the row above is that row again.
        if (Mode == TWrite::Replace && previous && rows.Source[j] == rows.Source[j - 1]) {
            std::memcpy(out, previous, width * sizeof(QRgb));
            continue;
        }
        const QRgb *in = reinterpret_cast<const QRgb *>(sourceBits + rows.Source[j] * sourceStride);
        if (consecutive) {
            const QRgb *run = in + (width > 0 ? sourceColumn[0] : 0);
            for (int i = 0; i < width; ++i)
                Put<Mode>(out[i], WithOpacity ? WithAlpha(run[i], alpha) : run[i]);
        } else {
            for (int i = 0; i < width; ++i) {
                const QRgb pixel = in[sourceColumn[i]];
                Put<Mode>(out[i], WithOpacity ? WithAlpha(pixel, alpha) : pixel);
            }
        }
        previous = out;
    }
}

// Smooth sampling: a tent filter over source pixel centres, one pixel wide
// when enlarging (bilinear interpolation) and as wide as the reduction when
// shrinking (so every source pixel counts). Taps never reach beyond the
// piece: a piece never picks up colour from its neighbours in the source.
// The weights of one destination pixel add up to 256.
struct TFilter
{
    int First = 0;              // first destination index covered
    int Count = 0;              // destination indices covered
    int SourceLow = 0;          // lowest source index any tap reads
    int SourceHigh = 0;         // one past the highest
    std::vector<int> Offset;    // Count + 1 offsets into Index/Weight
    std::vector<int> Index;     // source index of each tap
    std::vector<uint> Weight;   // weight of each tap

    // Adds a tap to the current destination pixel; taps on the same source
    // pixel (where the piece's border pixel stands in) become one.
    void AddTap(int index, uint weight, size_t pixelStart)
    {
        if (Index.size() > pixelStart && Index.back() == index) {
            Weight.back() += weight;
        } else {
            Index.push_back(index);
            Weight.push_back(weight);
        }
    }
};

// Enlarging (or keeping the size): the two source pixels whose centres
// enclose the sample point, weighed by distance; beyond the piece's border
// pixel centres the border pixel stands in.
void AddBilinearTaps(TFilter &filter, double centre, qint64 low, qint64 high)
{
    const double position = centre - 0.5;
    const double k = std::floor(position);
    const uint far = uint(std::lround((position - k) * 256));
    const size_t start = filter.Index.size();
    const auto clamped = [&](double index) {
        return int(std::clamp<qint64>(qint64(index), low, high - 1));
    };
    filter.AddTap(clamped(k), 256 - far, start);
    if (far > 0)
        filter.AddTap(clamped(k + 1), far, start);
}

// Shrinking: every source pixel of the piece whose centre lies within the
// tent, weighed by the tent's height there. At the piece's borders the tent
// is cut off and the remaining weights scaled up to the full sum, which also
// keeps the work bounded by the piece's size. The weights are rounded to
// 256ths and the rounding error goes to the heaviest tap.
void AddTentTaps(TFilter &filter, double centre, double radius, qint64 low, qint64 high,
                 std::vector<double> &raw)
{
    const size_t start = filter.Index.size();
    raw.clear();
    const qint64 kFirst = std::max(low, qint64(std::floor(centre - 0.5 - radius)));
    const qint64 kLast = std::min(high - 1, qint64(std::ceil(centre - 0.5 + radius)));
    for (qint64 k = kFirst; k <= kLast; ++k) {
        const double w = 1.0 - std::abs(k + 0.5 - centre) / radius;
        if (w <= 0)
            continue;
        filter.Index.push_back(int(k));
        raw.push_back(w);
    }
    double total = 0;
    for (double w : raw)
        total += w;
    uint sum = 0;
    size_t largest = 0;
    for (size_t t = 0; t < raw.size(); ++t) {
        const uint w = uint(std::lround(raw[t] / total * 256));
        filter.Weight.push_back(w);
        sum += w;
        if (raw[t] > raw[largest])
            largest = t;
    }
    filter.Weight[start + largest] += 256 - sum;
}

TFilter BuildFilter(const TAxis &axis, int from, int to)
{
    TFilter filter;
    const qint64 low = std::max<qint64>(axis.SourceStart, 0);
    const qint64 high = std::min<qint64>(qint64(axis.SourceStart) + axis.SourceLength,
                                         axis.ImageLength);
    if (low >= high)
        return filter;
    filter.SourceLow = int(high);
    filter.SourceHigh = int(low);
    filter.Offset.reserve(std::max(to - from, 0) + 1);
    filter.Offset.push_back(0);
    const double scale = double(axis.SourceLength) / axis.DestinationLength;
    std::vector<double> raw;
    for (int i = from; i < to; ++i) {
        const double centre = axis.SourceStart + (i - axis.DestinationStart + 0.5) * scale;
        if (centre < low)
            continue;
        if (centre >= high)
            break;
        if (filter.Count == 0)
            filter.First = i;
        ++filter.Count;
        const size_t start = filter.Index.size();
        if (scale <= 1)
            AddBilinearTaps(filter, centre, low, high);
        else
            AddTentTaps(filter, centre, scale, low, high, raw);
        filter.SourceLow = std::min(filter.SourceLow, filter.Index[start]);
        filter.SourceHigh = std::max(filter.SourceHigh, filter.Index.back() + 1);
        filter.Offset.push_back(int(filter.Index.size()));
    }
    return filter;
}

// The filter of one axis, kept from the previous piece: tiles repeat the same
// geometry along one axis many times in a row. One entry per axis and thread.
const TFilter &CachedFilter(const TAxis &axis, int from, int to, bool vertical)
{
    struct TEntry
    {
        TAxis Axis{};
        int From = 0;
        int To = -1;
        TFilter Filter;
    };
    thread_local TEntry entries[2];
    TEntry &entry = entries[vertical ? 1 : 0];
    if (!(entry.Axis == axis && entry.From == from && entry.To == to)) {
        entry.Filter = BuildFilter(axis, from, to);
        entry.Axis = axis;
        entry.From = from;
        entry.To = to;
    }
    return entry.Filter;
}

// A pixel as the filter sums it: alpha, and every colour channel multiplied
// by alpha (premultiplied at full precision), in two pairs of 32-bit lanes so
// that one 64-bit multiply weighs two channels. Each pass weighs by 256 in
// all, so a lane ends at most at 255 x 255 x 65536, which fits its 32 bits;
// dividing the colour sums by the alpha sum gives straight colour back
// without the rounding loss of an 8-bit premultiplied detour.
struct TLanes
{
    quint64 BlueRed = 0;    // blue x alpha, red x alpha
    quint64 GreenAlpha = 0; // green x alpha, alpha

    void Add(const TLanes &l, uint weight)
    {
        BlueRed += l.BlueRed * weight;
        GreenAlpha += l.GreenAlpha * weight;
    }
};

inline TLanes Spread(QRgb p)
{
    const quint64 a = qAlpha(p);
    return {qBlue(p) * a | (quint64(qRed(p) * a) << 32), qGreen(p) * a | (a << 32)};
}

inline QRgb Resolve(const TLanes &l)
{
    constexpr quint64 Opaque = 255ull << 16;
    const quint64 a = l.GreenAlpha >> 32;
    const quint64 b = l.BlueRed & 0xFFFFFFFF;
    const quint64 r = l.BlueRed >> 32;
    const quint64 g = l.GreenAlpha & 0xFFFFFFFF;
    // Opaque pixels, the common case, divide by a constant.
    if (a == Opaque)
        return qRgb(uint((r + Opaque / 2) / Opaque), uint((g + Opaque / 2) / Opaque),
                    uint((b + Opaque / 2) / Opaque));
    const uint alpha = uint((a + 0x8000) >> 16);
    if (alpha == 0)
        return 0;
    const double scale = 1.0 / double(a);
    const auto colour = [&](quint64 c) { return uint(double(c) * scale + 0.5); };
    return qRgba(colour(r), colour(g), colour(b), alpha);
}

// Whether every destination pixel of the filter reads a single source pixel
// (the piece keeps its size along this axis).
bool SingleTaps(const TFilter &filter)
{
    return filter.Index.size() == size_t(filter.Count);
}

// Smooth sampling of a piece that keeps its height (a tile of a row): each
// destination row filters one source row across, in one pass.
template<TWrite Mode>
void DrawSmoothAcross(QImage &destination, const QImage &source, const TFilter &columns,
                      const TFilter &rows, bool withOpacity, const TAlphaTable &alpha)
{
    uchar *bits = destination.bits();
    const qsizetype stride = destination.bytesPerLine();
    std::vector<TLanes> spread(columns.SourceHigh - columns.SourceLow);
    for (int j = 0; j < rows.Count; ++j) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(rows.Index[j]));
        for (int s = columns.SourceLow; s < columns.SourceHigh; ++s)
            spread[s - columns.SourceLow] = Spread(in[s]);
        QRgb *out = reinterpret_cast<QRgb *>(bits + (rows.First + j) * stride) + columns.First;
        for (int i = 0; i < columns.Count; ++i) {
            TLanes sum;
            // The row's own weight, 256, folded into the column weights.
            for (int t = columns.Offset[i]; t < columns.Offset[i + 1]; ++t)
                sum.Add(spread[columns.Index[t] - columns.SourceLow], columns.Weight[t] << 8);
            const QRgb pixel = Resolve(sum);
            Put<Mode>(out[i], withOpacity ? WithAlpha(pixel, alpha) : pixel);
        }
    }
}

template<TWrite Mode>
void DrawSmooth(QImage &destination, const QImage &source, const TFilter &columns,
                const TFilter &rows, bool withOpacity, const TAlphaTable &alpha)
{
    if (SingleTaps(rows)) {
        DrawSmoothAcross<Mode>(destination, source, columns, rows, withOpacity, alpha);
        return;
    }
    // Rows first: every source row a destination row reads, filtered across.
    const int rowCount = rows.SourceHigh - rows.SourceLow;
    const int width = columns.Count;
    std::vector<TLanes> across(size_t(rowCount) * width);
    std::vector<TLanes> spread(columns.SourceHigh - columns.SourceLow);
    for (int r = 0; r < rowCount; ++r) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(rows.SourceLow + r));
        for (int s = columns.SourceLow; s < columns.SourceHigh; ++s)
            spread[s - columns.SourceLow] = Spread(in[s]);
        TLanes *line = &across[size_t(r) * width];
        for (int i = 0; i < width; ++i) {
            for (int t = columns.Offset[i]; t < columns.Offset[i + 1]; ++t)
                line[i].Add(spread[columns.Index[t] - columns.SourceLow], columns.Weight[t]);
        }
    }
    // Then down the columns, and write.
    uchar *bits = destination.bits();
    const qsizetype stride = destination.bytesPerLine();
    std::vector<const TLanes *> lines;
    for (int j = 0; j < rows.Count; ++j) {
        lines.clear();
        for (int t = rows.Offset[j]; t < rows.Offset[j + 1]; ++t)
            lines.push_back(&across[size_t(rows.Index[t] - rows.SourceLow) * width]);
        const uint *weight = &rows.Weight[rows.Offset[j]];
        const size_t taps = lines.size();
        QRgb *out = reinterpret_cast<QRgb *>(bits + (rows.First + j) * stride) + columns.First;
        for (int i = 0; i < width; ++i) {
            TLanes sum;
            for (size_t t = 0; t < taps; ++t)
                sum.Add(lines[t][i], weight[t]);
            const QRgb pixel = Resolve(sum);
            Put<Mode>(out[i], withOpacity ? WithAlpha(pixel, alpha) : pixel);
        }
    }
}

// Whether the drawn pixels fill the whole clipped destination rectangle; they
// do unless the source rectangle reaches outside the source image.
template<typename TMap>
bool Covers(const TMap &columns, const TMap &rows, const TRectL &clip, int columnCount,
            int rowCount)
{
    return columns.First == clip.Left && columnCount == clip.Width() && rows.First == clip.Top
           && rowCount == clip.Height();
}

} // namespace

void DrawImagePart(QImage &destination, const QImage &source, const TRectL &sourceRect,
                   const TRectL &destinationRect, double opacity, bool fast, bool clear)
{
    if (destination.isNull())
        return;
    if (destination.format() != QImage::Format_ARGB32)
        destination = destination.convertToFormat(QImage::Format_ARGB32);
    if (!source.isNull() && source.format() != QImage::Format_ARGB32) {
        DrawImagePart(destination, source.convertToFormat(QImage::Format_ARGB32), sourceRect,
                      destinationRect, opacity, fast, clear);
        return;
    }
    const TRectL clip = Intersect(destinationRect, destination.width(), destination.height());
    // Empty and inverted rectangles draw nothing; so does a non-positive or
    // undefined opacity. The destination rectangle is still cleared.
    if (sourceRect.IsEmpty() || destinationRect.IsEmpty() || !(opacity > 0) || source.isNull()
        || clip.IsEmpty()) {
        if (clear)
            ClearRect(destination, destinationRect);
        return;
    }

    const TAxis horizontal{destinationRect.Left, destinationRect.Width(), sourceRect.Left,
                           sourceRect.Width(), source.width()};
    const TAxis vertical{destinationRect.Top, destinationRect.Height(), sourceRect.Top,
                         sourceRect.Height(), source.height()};
    const bool withOpacity = opacity < 1;
    TAlphaTable alpha; // only read with opacity
    if (withOpacity)
        alpha = MakeAlphaTable(opacity);
    // At the same size both samplings pick exactly the source pixels.
    const bool sameSize = sourceRect.Width() == destinationRect.Width()
                          && sourceRect.Height() == destinationRect.Height();
    if (fast || sameSize) {
        const TNearestMap columns = NearestMap(horizontal, clip.Left, clip.Right);
        const TNearestMap rows = NearestMap(vertical, clip.Top, clip.Bottom);
        const bool replace = clear
                             && Covers(columns, rows, clip, int(columns.Source.size()),
                                       int(rows.Source.size()));
        if (clear && !replace)
            ClearRect(destination, clip);
        if (replace && withOpacity)
            DrawNearest<TWrite::Replace, true>(destination, source, columns, rows, alpha);
        else if (replace)
            DrawNearest<TWrite::Replace, false>(destination, source, columns, rows, alpha);
        else if (withOpacity)
            DrawNearest<TWrite::Blend, true>(destination, source, columns, rows, alpha);
        else
            DrawNearest<TWrite::Blend, false>(destination, source, columns, rows, alpha);
        return;
    }
    const TFilter &columns = CachedFilter(horizontal, clip.Left, clip.Right, false);
    const TFilter &rows = CachedFilter(vertical, clip.Top, clip.Bottom, true);
    const bool replace = clear && Covers(columns, rows, clip, columns.Count, rows.Count);
    if (clear && !replace)
        ClearRect(destination, clip);
    if (columns.Count == 0 || rows.Count == 0)
        return;
    if (replace)
        DrawSmooth<TWrite::Replace>(destination, source, columns, rows, withOpacity, alpha);
    else
        DrawSmooth<TWrite::Blend>(destination, source, columns, rows, withOpacity, alpha);
}

int TileCount(int D, int S)
{
    if (S == 0)
        return D;
    if (D == 0)
        return S;
    // INT_MIN / -1 does not fit an int: the count is held to the int range.
    const double tiles = std::ceil(static_cast<double>(D) / S);
    return static_cast<int>(std::clamp(
        tiles, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

namespace {

enum class TPiece { TL, TE, TR, LE, C, RE, BL, BE, BR };

// The inputs of one fitting call and the drawing of its pieces. Coordinates
// are worked out in 64 bits, so that tile positions cannot overflow.
class TFitter
{
public:
    TFitter(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH, int SH,
            int SW, double opacity, bool fast, bool clear)
        : Source(source.format() == QImage::Format_ARGB32
                     ? std::move(source)
                     : source.convertToFormat(QImage::Format_ARGB32))
        , Destination(destination)
        , L(L), T(T), R(R), B(B), DW(DW), DH(DH), SH(SH), SW(SW)
        , MSW(qint64(SW) - L - R), MSH(qint64(SH) - T - B)
        , MDW(qint64(DW) - L - R), MDH(qint64(DH) - T - B)
        , Opacity(opacity), Fast(fast), Clear(clear)
    {}

    void Draw(TPiece piece, qint64 left, qint64 top, qint64 right, qint64 bottom)
    {
        DrawImagePart(Destination, Source, SourceRect(piece), Rect(left, top, right, bottom),
                      Opacity, Fast, Clear);
    }

    // True when a tile that starts at `start` and every later one, each
    // `step` further on, lie beyond `extent` or are empty: they draw nothing.
    static bool RestDrawNothing(qint64 start, qint64 step, int extent)
    {
        return step <= 0 || start >= extent;
    }
    int Width() const { return Destination.width(); }
    int Height() const { return Destination.height(); }

    // TileCount of the middles; n < 0 means "no tiles" for the routines that
    // take it as is and becomes 1 for the routines that repeat from the corner.
    int ColumnTiles() const { return TileCount(Narrow(MDW), Narrow(MSW)); }
    int RowTiles() const { return TileCount(Narrow(MDH), Narrow(MSH)); }

    const QImage Source;
    QImage &Destination;
    const qint64 L, T, R, B, DW, DH, SH, SW;
    const qint64 MSW, MSH, MDW, MDH;
    const double Opacity;
    const bool Fast;
    const bool Clear;

private:
    static int Narrow(qint64 value)
    {
        return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    }
    static TRectL Rect(qint64 left, qint64 top, qint64 right, qint64 bottom)
    {
        return {Narrow(left), Narrow(top), Narrow(right), Narrow(bottom)};
    }

    TRectL SourceRect(TPiece piece) const
    {
        switch (piece) {
        case TPiece::TL: return Rect(0, 0, L, T);
        case TPiece::TE: return Rect(L, 0, SW - R, T);
        case TPiece::TR: return Rect(SW - R, 0, SW, T);
        case TPiece::LE: return Rect(0, T, L, SH - B);
        case TPiece::C: return Rect(L, T, SW - R, SH - B);
        case TPiece::RE: return Rect(SW - R, T, SW, SH - B);
        case TPiece::BL: return Rect(0, SH - B, L, SH);
        case TPiece::BE: return Rect(L, SH - B, SW - R, SH);
        case TPiece::BR: return Rect(SW - R, SH - B, SW, SH);
        }
        return {};
    }
};

// The spans of the three columns (or rows) of a nine-piece layout: the near
// margin, the middle and the far margin.
struct TSpans
{
    qint64 Start[3];
    qint64 End[3];
};

// Margins at their size at both ends of the target, the middle between them.
TSpans Stretched(qint64 nearMargin, qint64 farMargin, qint64 target)
{
    return {{0, nearMargin, target - farMargin}, {nearMargin, target - farMargin, target}};
}

// The middle at source size after the near margin; the far margin pinned to
// the end of the target.
TSpans AtSourceSize(qint64 nearMargin, qint64 farMargin, qint64 source, qint64 target)
{
    return {{0, nearMargin, target - farMargin}, {nearMargin, source - farMargin, target}};
}

// The nine pieces in reading order, each into its column and row span.
void DrawNinePieces(TFitter &f, const TSpans &columns, const TSpans &rows)
{
    static constexpr TPiece Pieces[3][3] = {{TPiece::TL, TPiece::TE, TPiece::TR},
                                            {TPiece::LE, TPiece::C, TPiece::RE},
                                            {TPiece::BL, TPiece::BE, TPiece::BR}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            f.Draw(Pieces[row][column], columns.Start[column], rows.Start[row],
                   columns.End[column], rows.End[row]);
    }
}

} // namespace

void FitStretchBoth(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                    int DH, int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    DrawNinePieces(f, Stretched(f.L, f.R, f.DW), Stretched(f.T, f.B, f.DH));
}

void FitTileVert(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
                 int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    const bool middleColumn = f.L == 0 || f.SW - f.R > f.L;
    f.Draw(TPiece::TL, 0, 0, f.L, f.T);
    if (middleColumn)
        f.Draw(TPiece::TE, f.L, 0, f.DW - f.R, f.T);
    f.Draw(TPiece::TR, f.DW - f.R, 0, f.DW, f.T);
    // The first middle row at source height, then n + 1 more.
    f.Draw(TPiece::LE, 0, f.T, f.L, f.SH - f.B);
    if (middleColumn)
        f.Draw(TPiece::C, f.L, f.T, f.DW - f.R, f.SH - f.B);
    f.Draw(TPiece::RE, f.DW - f.R, f.T, f.DW, f.SH - f.B);
    const int n = f.RowTiles();
    qint64 y = f.SH - f.B;
    for (qint64 i = 0; i <= n && !TFitter::RestDrawNothing(y, f.MSH, f.Height()); ++i) {
        f.Draw(TPiece::LE, 0, y, f.L, y + f.MSH);
        if (middleColumn)
            f.Draw(TPiece::C, f.L, y, f.DW - f.R, y + f.MSH);
        f.Draw(TPiece::RE, f.DW - f.R, y, f.DW, y + f.MSH);
        y += f.MSH;
    }
    if (f.B > 0) {
        f.Draw(TPiece::BL, 0, f.DH - f.B, f.L, f.DH);
        if (f.SW - f.R > f.L)
            f.Draw(TPiece::BE, f.L, f.DH - f.B, f.DW - f.R, f.DH);
        f.Draw(TPiece::BR, f.DW - f.R, f.DH - f.B, f.DW, f.DH);
    }
}

void FitTileHorz(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
                 int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    const bool middleRow = f.SH - f.T > f.B;
    f.Draw(TPiece::TL, 0, 0, f.L, f.T);
    if (middleRow)
        f.Draw(TPiece::LE, 0, f.T, f.L, f.DH - f.B);
    f.Draw(TPiece::BL, 0, f.DH - f.B, f.L, f.DH);
    // The first middle column at source width, then n + 1 more.
    f.Draw(TPiece::TE, f.L, 0, f.SW - f.R, f.T);
    if (middleRow)
        f.Draw(TPiece::C, f.L, f.T, f.SW - f.R, f.DH - f.B);
    f.Draw(TPiece::BE, f.L, f.DH - f.B, f.SW - f.R, f.DH);
    const int n = f.ColumnTiles();
    qint64 x = f.SW - f.R;
    for (qint64 i = 0; i <= n && !TFitter::RestDrawNothing(x, f.MSW, f.Width()); ++i) {
        f.Draw(TPiece::TE, x, 0, x + f.MSW, f.T);
        if (middleRow || f.L == 0)
            f.Draw(TPiece::C, x, f.T, x + f.MSW, f.DH - f.B);
        f.Draw(TPiece::BE, x, f.DH - f.B, x + f.MSW, f.DH);
        x += f.MSW;
    }
    f.Draw(TPiece::TR, f.DW - f.R, 0, f.DW, f.T);
    if (middleRow)
        f.Draw(TPiece::RE, f.DW - f.R, f.T, f.DW, f.DH - f.B);
    f.Draw(TPiece::BR, f.DW - f.R, f.DH - f.B, f.DW, f.DH);
}

namespace {

// Tile counts as the corner-anchored tiling routines use them.
int AtLeastOne(int n)
{
    return n < 0 ? 1 : n;
}

// The bottom edge repeated from the left margin (the bottom row of the
// corner-anchored tiling routines, after its left corner).
void DrawBottomEdgeTiles(TFitter &f, int nc)
{
    for (qint64 k = 0; k <= nc; ++k) {
        const qint64 left = f.L + k * f.MSW;
        if (k > 0 && TFitter::RestDrawNothing(left, f.MSW, f.Width()))
            break;
        f.Draw(TPiece::BE, left, f.DH - f.B, left + f.MSW, f.DH);
    }
}

// The right edge repeated from the top margin.
void DrawRightEdgeTiles(TFitter &f, int nr)
{
    if (f.T >= f.SH - f.B)
        return;
    for (qint64 k = 0; k <= nr; ++k) {
        const qint64 top = f.T + k * f.MSH;
        if (k > 0 && TFitter::RestDrawNothing(top, f.MSH, f.Height()))
            break;
        f.Draw(TPiece::RE, f.DW - f.R, top, f.DW, top + f.MSH);
    }
}

} // namespace

void FitTileBoth(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
                 int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    const int nc = AtLeastOne(f.ColumnTiles());
    const int nr = AtLeastOne(f.RowTiles());
    const bool middleRows = f.T < f.SH - f.B;
    const bool middleColumns = f.SW - f.L >= f.R;
    for (qint64 i = 0; i <= nc; ++i) {
        const qint64 left = f.L + i * f.MSW;
        if (i > 0 && TFitter::RestDrawNothing(left, f.MSW, f.Width()))
            break;
        for (qint64 j = 0; j <= nr; ++j) {
            const qint64 top = f.T + j * f.MSH;
            // Only the top row draws the corner and the top edge, except
            // when the middle has no height: then every row draws them again
            // at the same place. Cleared first, such a repeat changes nothing.
            const bool topRow = j * f.MSH == 0;
            if (j > 0 && !(topRow && !f.Clear) && TFitter::RestDrawNothing(top, f.MSH, f.Height()))
                break;
            if (i == 0) {
                if (topRow)
                    f.Draw(TPiece::TL, 0, 0, f.L, f.T);
                if (middleRows)
                    f.Draw(TPiece::LE, 0, top, f.L, top + f.MSH);
            }
            if (middleColumns) {
                if (topRow)
                    f.Draw(TPiece::TE, left, 0, left + f.MSW, f.T);
                if (middleRows)
                    f.Draw(TPiece::C, left, top, left + f.MSW, top + f.MSH);
            }
        }
    }
    if (f.B > 0) {
        f.Draw(TPiece::BL, 0, f.DH - f.B, f.L, f.DH);
        DrawBottomEdgeTiles(f, nc);
    }
    if (f.R > 0) {
        f.Draw(TPiece::TR, f.DW - f.R, 0, f.DW, f.T);
        DrawRightEdgeTiles(f, nr);
        f.Draw(TPiece::BR, f.DW - f.R, f.DH - f.B, f.DW, f.DH);
    }
}

void FitTmNone(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
               int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    DrawNinePieces(f, AtSourceSize(f.L, f.R, f.SW, f.DW), AtSourceSize(f.T, f.B, f.SH, f.DH));
}

void FitTmCentre(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
                 int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    // Halves truncated toward zero: an odd middle loses its last pixel.
    const qint64 cx = f.DW / 2;
    const qint64 cy = f.DH / 2;
    const qint64 hw = f.MSW / 2;
    const qint64 hh = f.MSH / 2;
    const TSpans columns{{0, cx - hw, f.DW - f.R}, {f.L, cx + hw, f.DW}};
    const TSpans rows{{0, cy - hh, f.DH - f.B}, {f.T, cy + hh, f.DH}};
    DrawNinePieces(f, columns, rows);
}

void FitTmStrechHorizontal(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                           int DH, int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    DrawNinePieces(f, Stretched(f.L, f.R, f.DW), AtSourceSize(f.T, f.B, f.SH, f.DH));
}

void FitTmStrechVertical(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                         int DH, int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    DrawNinePieces(f, AtSourceSize(f.L, f.R, f.SW, f.DW), Stretched(f.T, f.B, f.DH));
}

void FitTmTileHorizontal(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                         int DH, int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    const int nc = AtLeastOne(f.ColumnTiles());
    f.Draw(TPiece::TL, 0, 0, f.L, f.T);
    if (f.SW - f.L >= f.R) {
        for (qint64 i = 0; i <= nc; ++i) {
            const qint64 left = f.L + i * f.MSW;
            if (i > 0 && TFitter::RestDrawNothing(left, f.MSW, f.Width()))
                break;
            f.Draw(TPiece::TE, left, 0, left + f.MSW, f.T);
        }
    }
    if (f.B > 0) {
        f.Draw(TPiece::BL, 0, f.DH - f.B, f.L, f.DH);
        DrawBottomEdgeTiles(f, nc);
    }
    if (f.R > 0) {
        f.Draw(TPiece::TR, f.DW - f.R, 0, f.DW, f.T);
        f.Draw(TPiece::BR, f.DW - f.R, f.DH - f.B, f.DW, f.DH);
    }
}

void FitTmTileVertical(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                       int DH, int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    const int nr = AtLeastOne(f.RowTiles());
    f.Draw(TPiece::TL, 0, 0, f.L, f.T);
    if (f.T < f.SH - f.B) {
        for (qint64 j = 0; j <= nr; ++j) {
            const qint64 top = f.T + j * f.MSH;
            if (j > 0 && TFitter::RestDrawNothing(top, f.MSH, f.Height()))
                break;
            f.Draw(TPiece::LE, 0, top, f.L, top + f.MSH);
        }
    }
    if (f.B > 0)
        f.Draw(TPiece::BL, 0, f.DH - f.B, f.L, f.DH);
    if (f.R > 0) {
        f.Draw(TPiece::TR, f.DW - f.R, 0, f.DW, f.T);
        DrawRightEdgeTiles(f, nr);
        f.Draw(TPiece::BR, f.DW - f.R, f.DH - f.B, f.DW, f.DH);
    }
}

TFitRoutine FitRoutineByName(const QString &name)
{
    static const struct
    {
        const char *name;
        TFitRoutine routine;
    } table[] = {
        {"StretchBoth", FitStretchBoth},
        {"TileVert", FitTileVert},
        {"TileHorz", FitTileHorz},
        {"TileBoth", FitTileBoth},
        {"TM_STRECH_ALL", FitStretchBoth},
        {"TM_TILE_ALL", FitTileBoth},
        {"TM_NONE", FitTmNone},
        {"TM_CENTRE", FitTmCentre},
        {"TM_STRECH_HORIZONTAL", FitTmStrechHorizontal},
        {"TM_STRECH_VERTICAL", FitTmStrechVertical},
        {"TM_TILE_HORIZONTAL", FitTmTileHorizontal},
        {"TM_TILE_VERTICAL", FitTmTileVertical},
    };
    for (const auto &entry : table) {
        if (name == QLatin1String(entry.name))
            return entry.routine;
    }
    return nullptr;
}
