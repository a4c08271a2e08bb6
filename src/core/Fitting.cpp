#include "core/Fitting.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TAVRELLE_FIT_SSE2 1
#endif
// With GCC and Clang on x86 the busiest loop also has an AVX2 form, chosen
// when the processor has AVX2 (and TAVRELLE_FIT_NO_AVX2 is not set, which
// the tests use to check the SSE2 form on such processors).
#if defined(TAVRELLE_FIT_SSE2) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define TAVRELLE_FIT_AVX2 1
#endif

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

// The table of the last opacity, per thread: a picture's pieces share one.
const TAlphaTable &CachedAlphaTable(double opacity)
{
    thread_local double last = -1;
    thread_local TAlphaTable table{};
    if (!(opacity == last)) {
        table = MakeAlphaTable(opacity);
        last = opacity;
    }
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

// With `skipRepeats`, a row that reads the same source row as the row above
// is left for the caller to copy.
template<TWrite Mode, bool WithOpacity>
void DrawNearest(QImage &destination, const QImage &source, const TNearestMap &columns,
                 const TNearestMap &rows, const TAlphaTable &alpha, bool skipRepeats)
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
        if (skipRepeats && j > 0 && rows.Source[j] == rows.Source[j - 1])
            continue;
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

// What was worked out for one axis of the previous pieces: tiles repeat the
// same geometry many times, the nine pieces of a picture use three
// geometries per axis in turn, and a preview is drawn again and again at
// the same size. A few entries per axis and thread, the oldest replaced
// first.
template<class TMap, TMap (*Build)(const TAxis &, int, int)>
const TMap &Cached(const TAxis &axis, int from, int to, bool vertical)
{
    struct TEntry
    {
        TAxis Axis{};
        int From = 0;
        int To = -1;
        TMap Map;
    };
    constexpr int Entries = 4;
    thread_local TEntry entries[2][Entries];
    thread_local int next[2] = {0, 0};
    TEntry *axisEntries = entries[vertical ? 1 : 0];
    for (int e = 0; e < Entries; ++e) {
        TEntry &entry = axisEntries[e];
        if (entry.Axis == axis && entry.From == from && entry.To == to)
            return entry.Map;
    }
    int &oldest = next[vertical ? 1 : 0];
    TEntry &entry = axisEntries[oldest];
    oldest = (oldest + 1) % Entries;
    entry.Map = Build(axis, from, to);
    entry.Axis = axis;
    entry.From = from;
    entry.To = to;
    return entry.Map;
}

const TFilter &CachedFilter(const TAxis &axis, int from, int to, bool vertical)
{
    return Cached<TFilter, BuildFilter>(axis, from, to, vertical);
}

const TNearestMap &CachedNearestMap(const TAxis &axis, int from, int to, bool vertical)
{
    return Cached<TNearestMap, NearestMap>(axis, from, to, vertical);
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
    // Opaque pixels, the common case: every sum is 255 times the plain
    // colour sum S (at most 255 x 65536, so the product fits 32 bits), and
    // (255 S + Opaque / 2) / Opaque is (S + 32768) / 65536. S comes back
    // exactly by multiplying by the inverse of 255 modulo 2^32.
    if (a == Opaque) {
        constexpr quint32 InverseOf255 = 0xFEFEFEFFu;
        const auto plain = [](quint64 c) { return (quint32(c) * InverseOf255 + 32768u) >> 16; };
        return qRgb(plain(r), plain(g), plain(b));
    }
    const uint alpha = uint((a + 0x8000) >> 16);
    if (alpha == 0)
        return 0;
    const double scale = 1.0 / double(a);
    const auto colour = [&](quint64 c) { return uint(double(c) * scale + 0.5); };
    return qRgba(colour(r), colour(g), colour(b), alpha);
}

// The general sum: any alpha.
struct TAnySum
{
    static TLanes Spread(QRgb p) { return ::Spread(p); }
    static QRgb Resolve(const TLanes &l) { return ::Resolve(l); }
};

// The sum of a piece whose every pixel read is opaque: plain colour, red and
// blue in two 32-bit lanes, green in a third, each ending at most at
// 255 x 65536. Rounded from the weighted sum S of a channel as (S + 32768)
// / 65536, which is exactly what the general sum gives for opaque pixels
// (its alpha factor 255 cancels), at a fraction of the work.
struct TOpaqueSum
{
    static TLanes Spread(QRgb p)
    {
        return {qRed(p) | (quint64(qBlue(p)) << 32), quint64(qGreen(p))};
    }
    static QRgb Resolve(const TLanes &l)
    {
        constexpr quint64 Half = (quint64(1) << 15) | (quint64(1) << 47);
        const quint64 redBlue = (l.BlueRed + Half) >> 16;
        return qRgb(uint(redBlue & 0xFF), uint((l.GreenAlpha + 0x8000) >> 16),
                    uint((redBlue >> 32) & 0xFF));
    }
};

// Whether every source pixel the filters read is opaque.
bool OpaqueRegion(const QImage &source, const TFilter &columns, const TFilter &rows)
{
    for (int y = rows.SourceLow; y < rows.SourceHigh; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = columns.SourceLow; x < columns.SourceHigh; ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// Whether every destination pixel of the filter reads a single source pixel
// (the piece keeps its size along this axis).
bool SingleTaps(const TFilter &filter)
{
    return filter.Index.size() == size_t(filter.Count);
}

// Smooth sampling of a piece that keeps its height (a tile of a row): each
// destination row filters one source row across, in one pass.
template<TWrite Mode, class Sum>
void DrawSmoothAcross(QImage &destination, const QImage &source, const TFilter &columns,
                      const TFilter &rows, bool withOpacity, const TAlphaTable &alpha)
{
    uchar *bits = destination.bits();
    const qsizetype stride = destination.bytesPerLine();
    std::vector<TLanes> spread(columns.SourceHigh - columns.SourceLow);
    for (int j = 0; j < rows.Count; ++j) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(rows.Index[j]));
        for (int s = columns.SourceLow; s < columns.SourceHigh; ++s)
            spread[s - columns.SourceLow] = Sum::Spread(in[s]);
        QRgb *out = reinterpret_cast<QRgb *>(bits + (rows.First + j) * stride) + columns.First;
        const TLanes *lanes = spread.data();
        const int low = columns.SourceLow;
        const int *offset = columns.Offset.data();
        const int *index = columns.Index.data();
        const uint *weight = columns.Weight.data();
        for (int i = 0; i < columns.Count; ++i) {
            TLanes sum;
            // The row's own weight, 256, folded into the column weights.
            const int t = offset[i];
            if (offset[i + 1] - t == 2) {
                sum.Add(lanes[index[t] - low], weight[t] << 8);
                sum.Add(lanes[index[t + 1] - low], weight[t + 1] << 8);
            } else {
                for (int u = t; u < offset[i + 1]; ++u)
                    sum.Add(lanes[index[u] - low], weight[u] << 8);
            }
            const QRgb pixel = Sum::Resolve(sum);
            Put<Mode>(out[i], withOpacity ? WithAlpha(pixel, alpha) : pixel);
        }
    }
}

// Smooth sampling in two passes: every source row a destination row reads,
// filtered across; then down the columns.
template<TWrite Mode>
void DrawSmoothBothWays(QImage &destination, const QImage &source, const TFilter &columns,
                        const TFilter &rows, bool withOpacity, const TAlphaTable &alpha)
{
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
    uchar *bits = destination.bits();
    const qsizetype stride = destination.bytesPerLine();
    std::vector<const TLanes *> lines;
    for (int j = 0; j < rows.Count; ++j) {
        lines.clear();
        for (int t = rows.Offset[j]; t < rows.Offset[j + 1]; ++t)
            lines.push_back(&across[size_t(rows.Index[t] - rows.SourceLow) * width]);
        const uint *weight = &rows.Weight[rows.Offset[j]];
        QRgb *out = reinterpret_cast<QRgb *>(bits + (rows.First + j) * stride) + columns.First;
        const size_t taps = lines.size();
        if (taps == 2) {
            // Enlarging reads two rows.
            const TLanes *upper = lines[0];
            const TLanes *lower = lines[1];
            for (int i = 0; i < width; ++i) {
                TLanes sum;
                sum.Add(upper[i], weight[0]);
                sum.Add(lower[i], weight[1]);
                const QRgb pixel = Resolve(sum);
                Put<Mode>(out[i], withOpacity ? WithAlpha(pixel, alpha) : pixel);
            }
            continue;
        }
        for (int i = 0; i < width; ++i) {
            TLanes sum;
            for (size_t t = 0; t < taps; ++t)
                sum.Add(lines[t][i], weight[t]);
            const QRgb pixel = Resolve(sum);
            Put<Mode>(out[i], withOpacity ? WithAlpha(pixel, alpha) : pixel);
        }
    }
}

// The same for a piece whose every pixel read is opaque, in plain colour.
// The first pass keeps, per channel, the weighted sum H (at most 255 x 256)
// less 32768, so that it fits a signed 16-bit lane, in the byte order of a
// pixel (blue, green, red, and -32768 where alpha would be). The second
// gives (sum of w x H + 32768) / 65536 per channel, exactly what the general
// sum gives for opaque pixels. Where there is SSE2 both passes weigh the two
// pixels (or rows) that enlarging reads in one multiply-add per pixel.
constexpr int OpaqueBias = 32768;

void OpaqueRow(const QRgb *in, const TFilter &columns, qint16 *line)
{
    int i = 0;
#ifdef TAVRELLE_FIT_SSE2
    // Destination pixels of one or two taps: the channels of both source
    // pixels as 16-bit pairs, weighed and added in one step.
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set_epi32(OpaqueBias, OpaqueBias, OpaqueBias, OpaqueBias);
    const __m128i noAlpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    for (; i < columns.Count; ++i) {
        const int t = columns.Offset[i];
        const int taps = columns.Offset[i + 1] - t;
        if (taps > 2)
            break;
        const int second = taps == 2 ? t + 1 : t;
        const uint w1 = taps == 2 ? columns.Weight[t + 1] : 0;
        const __m128i p0 = _mm_cvtsi32_si128(int(in[columns.Index[t]]));
        const __m128i p1 = _mm_cvtsi32_si128(int(in[columns.Index[second]]));
        const __m128i pairs = _mm_unpacklo_epi16(_mm_unpacklo_epi8(p0, zero),
                                                 _mm_unpacklo_epi8(p1, zero));
        const __m128i weights = _mm_set1_epi32(int(columns.Weight[t]) | int(w1 << 16));
        const __m128i sums = _mm_sub_epi32(_mm_madd_epi16(pairs, weights), bias);
        // Blue, green, red as they are; the alpha lane becomes -32768.
        const __m128i packed = _mm_or_si128(_mm_andnot_si128(noAlpha, _mm_packs_epi32(sums, sums)),
                                            _mm_and_si128(noAlpha, _mm_set1_epi16(-OpaqueBias)));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(line + 4 * i), packed);
    }
#endif
    for (; i < columns.Count; ++i) {
        int blue = 0, green = 0, red = 0;
        for (int t = columns.Offset[i]; t < columns.Offset[i + 1]; ++t) {
            const QRgb p = in[columns.Index[t]];
            const int w = int(columns.Weight[t]);
            blue += w * qBlue(p);
            green += w * qGreen(p);
            red += w * qRed(p);
        }
        line[4 * i] = qint16(blue - OpaqueBias);
        line[4 * i + 1] = qint16(green - OpaqueBias);
        line[4 * i + 2] = qint16(red - OpaqueBias);
        line[4 * i + 3] = qint16(-OpaqueBias);
    }
}

// The bias of the lanes, 256 times, and the rounding half.
constexpr int OpaqueOffset = OpaqueBias * 256 + 32768;

// One destination row from `taps` first-pass rows whose weights add up to
// 256, one pixel at a time.
void OpaqueColumns(const qint16 *const *lines, const uint *weight, size_t taps, int from, int width,
                   QRgb *row)
{
    for (int i = from; i < width; ++i) {
        int sums[3] = {OpaqueOffset, OpaqueOffset, OpaqueOffset};
        for (size_t t = 0; t < taps; ++t)
            for (int c = 0; c < 3; ++c)
                sums[c] += int(weight[t]) * lines[t][4 * i + c];
        row[i] = qRgb(sums[2] >> 16, sums[1] >> 16, sums[0] >> 16);
    }
}

// Up to four destination rows that read the same two first-pass rows, each
// with its own two weights (a row that reads one first-pass row reads it
// twice, the second time with the weight 0). Enlarging makes many such rows
// in a row; they share the reading of the two.
struct TOpaqueRows
{
    static constexpr int Most = 4;
    const qint16 *Upper = nullptr;
    const qint16 *Lower = nullptr;
    int Count = 0;
    uint Weight[Most][2] = {};
    QRgb *Out[Most] = {};
};

#ifdef TAVRELLE_FIT_AVX2
bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2")
        && !qEnvironmentVariableIsSet("TAVRELLE_FIT_NO_AVX2");
    return has;
}

// The vector loop of OpaqueColumns below, eight pixels at a time; returns
// how many pixels it did.
__attribute__((target("avx2"))) int OpaqueColumnsAvx2(const TOpaqueRows &rows, int width)
{
    __m256i weights[TOpaqueRows::Most];
    for (int k = 0; k < rows.Count; ++k)
        weights[k] = _mm256_set1_epi32(int(rows.Weight[k][0]) | int(rows.Weight[k][1] << 16));
    const __m256i offset = _mm256_set1_epi32(OpaqueOffset);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        const auto *upper = reinterpret_cast<const __m256i *>(rows.Upper + 4 * i);
        const auto *lower = reinterpret_cast<const __m256i *>(rows.Lower + 4 * i);
        const __m256i a0 = _mm256_loadu_si256(upper), b0 = _mm256_loadu_si256(lower);
        const __m256i a1 = _mm256_loadu_si256(upper + 1), b1 = _mm256_loadu_si256(lower + 1);
        // Within each 128-bit half: pixels i and i + 2 (low), i + 1 and i + 3 (high).
        const __m256i low0 = _mm256_unpacklo_epi16(a0, b0), high0 = _mm256_unpackhi_epi16(a0, b0);
        const __m256i low1 = _mm256_unpacklo_epi16(a1, b1), high1 = _mm256_unpackhi_epi16(a1, b1);
        for (int k = 0; k < rows.Count; ++k) {
            const __m256i w = weights[k];
            const __m256i first = _mm256_packs_epi32(
                _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(low0, w), offset), 16),
                _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(high0, w), offset), 16));
            const __m256i second = _mm256_packs_epi32(
                _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(low1, w), offset), 16),
                _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(high1, w), offset), 16));
            // The halves hold pixels 0, 1, 4, 5 and 2, 3, 6, 7: put them in order.
            const __m256i pixels = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second),
                                                            0xD8);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(rows.Out[k] + i),
                                _mm256_or_si256(pixels, opaque));
        }
    }
    return i;
}
#endif

void OpaqueColumns(const TOpaqueRows &rows, int width)
{
    int i = 0;
#ifdef TAVRELLE_FIT_AVX2
    if (HasAvx2())
        i = OpaqueColumnsAvx2(rows, width);
#endif
#ifdef TAVRELLE_FIT_SSE2
    __m128i weights[TOpaqueRows::Most];
    for (int k = 0; k < rows.Count; ++k)
        weights[k] = _mm_set1_epi32(int(rows.Weight[k][0]) | int(rows.Weight[k][1] << 16));
    const __m128i offset = _mm_set1_epi32(OpaqueOffset);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    // Two pixels of one row from the channels of both first-pass rows,
    // interleaved, each pair weighed and added in one step.
    const auto two = [&](__m128i low, __m128i high, __m128i weight) {
        return _mm_packs_epi32(
            _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(low, weight), offset), 16),
            _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(high, weight), offset), 16));
    };
    for (; i + 4 <= width; i += 4) {
        const auto *upper = reinterpret_cast<const __m128i *>(rows.Upper + 4 * i);
        const auto *lower = reinterpret_cast<const __m128i *>(rows.Lower + 4 * i);
        const __m128i a0 = _mm_loadu_si128(upper), b0 = _mm_loadu_si128(lower);
        const __m128i a1 = _mm_loadu_si128(upper + 1), b1 = _mm_loadu_si128(lower + 1);
        const __m128i low0 = _mm_unpacklo_epi16(a0, b0), high0 = _mm_unpackhi_epi16(a0, b0);
        const __m128i low1 = _mm_unpacklo_epi16(a1, b1), high1 = _mm_unpackhi_epi16(a1, b1);
        for (int k = 0; k < rows.Count; ++k) {
            const __m128i pixels = _mm_packus_epi16(two(low0, high0, weights[k]),
                                                    two(low1, high1, weights[k]));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(rows.Out[k] + i),
                             _mm_or_si128(pixels, opaque));
        }
    }
    for (; i + 2 <= width; i += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows.Upper + 4 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows.Lower + 4 * i));
        const __m128i low = _mm_unpacklo_epi16(a, b), high = _mm_unpackhi_epi16(a, b);
        for (int k = 0; k < rows.Count; ++k) {
            const __m128i pixels = two(low, high, weights[k]);
            _mm_storel_epi64(reinterpret_cast<__m128i *>(rows.Out[k] + i),
                             _mm_or_si128(_mm_packus_epi16(pixels, pixels), opaque));
        }
    }
#endif
    for (int k = 0; k < rows.Count; ++k) {
        const qint16 *lines[2] = {rows.Upper, rows.Lower};
        OpaqueColumns(lines, rows.Weight[k], 2, i, width, rows.Out[k]);
    }
}

template<TWrite Mode>
void DrawSmoothOpaqueBothWays(QImage &destination, const QImage &source, const TFilter &columns,
                              const TFilter &rows, bool withOpacity, const TAlphaTable &alpha)
{
    const int rowCount = rows.SourceHigh - rows.SourceLow;
    const int width = columns.Count;
    std::vector<qint16> across(size_t(rowCount) * width * 4);
    for (int r = 0; r < rowCount; ++r)
        OpaqueRow(reinterpret_cast<const QRgb *>(source.constScanLine(rows.SourceLow + r)), columns,
                  &across[size_t(r) * width * 4]);
    const auto line = [&](int t) {
        return &across[size_t(rows.Index[t] - rows.SourceLow) * width * 4];
    };
    uchar *bits = destination.bits();
    const qsizetype stride = destination.bytesPerLine();
    const auto out = [&](int j) {
        return reinterpret_cast<QRgb *>(bits + (rows.First + j) * stride) + columns.First;
    };
    // Written over a cleared rectangle at full opacity, rows go straight in.
    const bool direct = Mode == TWrite::Replace && !withOpacity;
    std::vector<QRgb> pixels(direct ? 0 : size_t(width) * TOpaqueRows::Most);
    const auto finish = [&](const TOpaqueRows &group, int firstRow) {
        for (int k = 0; !direct && k < group.Count; ++k) {
            QRgb *target = out(firstRow + k);
            for (int i = 0; i < width; ++i)
                Put<Mode>(target[i],
                          withOpacity ? WithAlpha(group.Out[k][i], alpha) : group.Out[k][i]);
        }
    };
    std::vector<const qint16 *> lines;
    for (int j = 0; j < rows.Count;) {
        const int taps = rows.Offset[j + 1] - rows.Offset[j];
        if (taps > 2) {
            // Shrinking: the rows read by this one, weighed one pixel at a time.
            lines.clear();
            for (int t = rows.Offset[j]; t < rows.Offset[j + 1]; ++t)
                lines.push_back(line(t));
            TOpaqueRows single;
            single.Count = 1;
            single.Out[0] = direct ? out(j) : pixels.data();
            OpaqueColumns(lines.data(), &rows.Weight[rows.Offset[j]], lines.size(), 0, width,
                          single.Out[0]);
            finish(single, j);
            ++j;
            continue;
        }
        // This row and the following ones that read the same first-pass rows.
        TOpaqueRows group;
        const int first = j;
        const int upper = rows.Index[rows.Offset[j]];
        const int lower = rows.Index[rows.Offset[j + 1] - 1];
        group.Upper = line(rows.Offset[j]);
        group.Lower = line(rows.Offset[j + 1] - 1);
        while (j < rows.Count && group.Count < TOpaqueRows::Most) {
            const int begin = rows.Offset[j];
            const int count = rows.Offset[j + 1] - begin;
            if (count > 2 || rows.Index[begin] != upper
                || rows.Index[rows.Offset[j + 1] - 1] != lower)
                break;
            const int k = group.Count++;
            group.Weight[k][0] = rows.Weight[begin];
            group.Weight[k][1] = count == 2 ? rows.Weight[begin + 1] : 0;
            group.Out[k] = direct ? out(j) : &pixels[size_t(k) * width];
            ++j;
        }
        OpaqueColumns(group, width);
        finish(group, first);
    }
}

template<TWrite Mode>
void DrawSmooth(QImage &destination, const QImage &source, const TFilter &columns,
                const TFilter &rows, bool withOpacity, const TAlphaTable &alpha)
{
    const bool opaque = OpaqueRegion(source, columns, rows);
    if (SingleTaps(rows)) {
        if (opaque)
            DrawSmoothAcross<Mode, TOpaqueSum>(destination, source, columns, rows, withOpacity,
                                               alpha);
        else
            DrawSmoothAcross<Mode, TAnySum>(destination, source, columns, rows, withOpacity, alpha);
    } else if (opaque) {
        DrawSmoothOpaqueBothWays<Mode>(destination, source, columns, rows, withOpacity, alpha);
    } else {
        DrawSmoothBothWays<Mode>(destination, source, columns, rows, withOpacity, alpha);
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

// DrawImagePart of two plain ARGB32 images. With `skipRepeatedRows`, in
// nearest-neighbour sampling, a row that reads the same source row as the
// row above is not written: the caller copies it.
void DrawPiece(QImage &destination, const QImage &source, const TRectL &sourceRect,
               const TRectL &destinationRect, double opacity, bool fast, bool clear,
               bool skipRepeatedRows = false)
{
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
    const TAlphaTable &alpha = CachedAlphaTable(withOpacity ? opacity : 1.0);
    // At the same size both samplings pick exactly the source pixels.
    const bool sameSize = sourceRect.Width() == destinationRect.Width()
                          && sourceRect.Height() == destinationRect.Height();
    if (fast || sameSize) {
        const TNearestMap &columns = CachedNearestMap(horizontal, clip.Left, clip.Right, false);
        const TNearestMap &rows = CachedNearestMap(vertical, clip.Top, clip.Bottom, true);
        const bool replace = clear
                             && Covers(columns, rows, clip, int(columns.Source.size()),
                                       int(rows.Source.size()));
        if (clear && !replace)
            ClearRect(destination, clip);
        const bool skip = skipRepeatedRows;
        if (replace && withOpacity)
            DrawNearest<TWrite::Replace, true>(destination, source, columns, rows, alpha, skip);
        else if (replace)
            DrawNearest<TWrite::Replace, false>(destination, source, columns, rows, alpha, skip);
        else if (withOpacity)
            DrawNearest<TWrite::Blend, true>(destination, source, columns, rows, alpha, skip);
        else
            DrawNearest<TWrite::Blend, false>(destination, source, columns, rows, alpha, skip);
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

} // namespace

void DrawImagePart(QImage &destination, const QImage &source, const TRectL &sourceRect,
                   const TRectL &destinationRect, double opacity, bool fast, bool clear)
{
    if (destination.isNull())
        return;
    if (destination.format() != QImage::Format_ARGB32)
        destination = destination.convertToFormat(QImage::Format_ARGB32);
    const QImage plain = source.isNull() || source.format() == QImage::Format_ARGB32
        ? source
        : source.convertToFormat(QImage::Format_ARGB32);
    DrawPiece(destination, plain, sourceRect, destinationRect, opacity, fast, clear);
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
        , m_repeatable(Clear && L >= 0 && T >= 0 && R >= 0 && B >= 0 && MSW > 0 && MSH > 0
                       && MDW >= 0 && MDH >= 0 && DW == Width() && DH == Height()
                       && !Destination.isNull() && Destination.format() == QImage::Format_ARGB32)
        , m_bits(m_repeatable ? Destination.bits() : nullptr), m_stride(Destination.bytesPerLine())
    {}

    void Draw(TPiece piece, qint64 left, qint64 top, qint64 right, qint64 bottom)
    {
        DrawImagePart(Destination, Source, SourceRect(piece), Rect(left, top, right, bottom),
                      Opacity, Fast, Clear);
    }

    // Draws a piece leaving the rows that read the same source row as the
    // row above unwritten (nearest neighbour); see DrawBandOnce.
    void DrawSkipping(TPiece piece, qint64 left, qint64 top, qint64 right, qint64 bottom)
    {
        DrawPiece(Destination, Source, SourceRect(piece), Rect(left, top, right, bottom), Opacity,
                  Fast, Clear, true);
    }

    // The rows [top, bottom) of a band of pieces that stretch the source
    // rows [sourceTop, sourceBottom) over them and together cover the whole
    // width, nearest neighbour, where tiles may be copied. `drawBand(rows)`
    // draws the pieces with DrawSkipping and may work on `rows`, the rows
    // written; every other row repeats the one above, and is then copied
    // from it in runs doubling in size, whole rows at a time.
    template<class TDrawBand>
    void DrawBandOnce(qint64 top, qint64 bottom, qint64 sourceTop, qint64 sourceBottom,
                      TDrawBand drawBand)
    {
        const TAxis axis{Narrow(top), Narrow(bottom - top), Narrow(sourceTop),
                         Narrow(sourceBottom - sourceTop), Source.height()};
        const qint64 first = std::max<qint64>(top, 0);
        const qint64 end = std::min<qint64>(bottom, Height());
        if (first >= end)
            return;
        const TNearestMap &map = CachedNearestMap(axis, int(first), int(end), true);
        std::vector<qint64> runs; // the first row of every run, then the end
        for (qint64 y = first; y < end; ++y) {
            const size_t j = size_t(y - map.First);
            if (y < map.First || j >= map.Source.size() || j == 0
                || map.Source[j] != map.Source[j - 1])
                runs.push_back(y);
        }
        drawBand(runs);
        runs.push_back(end);
        for (size_t r = 0; r + 1 < runs.size(); ++r)
            CopyRowDown(runs[r], runs[r + 1]);
    }

    // True when a tile that starts at `start` and every later one, each
    // `step` further on, lie beyond `extent` or are empty: they draw nothing.
    static bool RestDrawNothing(qint64 start, qint64 step, int extent)
    {
        return step <= 0 || start >= extent;
    }
    int Width() const { return Destination.width(); }
    int Height() const { return Destination.height(); }

    // Whether repeated tiles may be copied from the first one instead of
    // being drawn: every piece replaces what it covers (Clear), the margins
    // leave a middle in the source and in the target, the target is the
    // destination, and the pixels are plain ARGB32. Tiles are then the same
    // pixels at every place, and the last piece drawn over a pixel decides
    // it whatever was there, so drawing in another order changes nothing as
    // long as overlapping pieces keep theirs. Decided once, before anything
    // is drawn.
    bool Repeatable() const { return m_repeatable; }

    // Where the tiles that the routines draw from `start`, `count` + 1 of
    // them `period` apart, end within `extent`: the routines stop at the
    // first tile after the first that starts at or beyond the extent.
    static qint64 TilesEnd(qint64 start, qint64 period, int count, int extent)
    {
        const qint64 firstBeyond = std::max<qint64>(1, (extent - start + period - 1) / period);
        const qint64 last = std::min<qint64>(std::max(count, 0), firstBeyond - 1);
        return std::clamp<qint64>(start + (last + 1) * period, 0, extent);
    }

    // Rows [top, bottom): the columns from `from` to `end` repeat the first
    // `period` of them (copied in doubling runs). A row whose first period is
    // the row above's takes the whole run from there.
    void RepeatAcross(qint64 top, qint64 bottom, qint64 from, qint64 period, qint64 end)
    {
        top = std::max<qint64>(top, 0);
        bottom = std::min<qint64>(bottom, Height());
        end = std::min<qint64>(end, Width());
        if (from < 0 || from + period >= end)
            return;
        const size_t pattern = size_t(period) * sizeof(QRgb);
        const size_t run = size_t(end - from - period) * sizeof(QRgb);
        const QRgb *above = nullptr;
        for (qint64 y = top; y < bottom; ++y) {
            QRgb *row = Line(y) + from;
            if (above && std::memcmp(row, above, pattern) == 0) {
                std::memcpy(row + period, above + period, run);
            } else {
                for (qint64 filled = period; filled < end - from;) {
                    const qint64 count = std::min(filled, end - from - filled);
                    std::memcpy(row + filled, row, size_t(count) * sizeof(QRgb));
                    filled += count;
                }
            }
            above = row;
        }
    }

    // Columns [left, right): every row from `from` + `period` to `end`
    // repeats the row `period` above it.
    void RepeatDown(qint64 from, qint64 period, qint64 end, qint64 left, qint64 right)
    {
        left = std::max<qint64>(left, 0);
        right = std::min<qint64>(right, Width());
        end = std::min<qint64>(end, Height());
        if (from < 0 || left >= right)
            return;
        if (left == 0 && right == Width()) {
            // Whole rows lie one after the other: copy growing blocks of them.
            for (qint64 filled = period; from + filled < end;) {
                const qint64 count = std::min(filled, end - from - filled);
                std::memcpy(Line(from + filled), Line(from), size_t(count * m_stride));
                filled += count;
            }
            return;
        }
        for (qint64 y = from + period; y < end; ++y)
            std::memcpy(Line(y) + left, Line(y - period) + left,
                        size_t(right - left) * sizeof(QRgb));
    }

    // Rows (row, end) become copies of the whole row `row`.
    void CopyRowDown(qint64 row, qint64 end) { RepeatDown(row, 1, end, 0, Width()); }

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
    QRgb *Line(qint64 y) const { return reinterpret_cast<QRgb *>(m_bits + y * m_stride); }

    const bool m_repeatable;
    // The destination's pixels once it is plain ARGB32 (where tiles may be copied).
    uchar *const m_bits;
    const qsizetype m_stride;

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
constexpr TPiece NinePieces[3][3] = {{TPiece::TL, TPiece::TE, TPiece::TR},
                                     {TPiece::LE, TPiece::C, TPiece::RE},
                                     {TPiece::BL, TPiece::BE, TPiece::BR}};

void DrawNinePieces(TFitter &f, const TSpans &columns, const TSpans &rows)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            f.Draw(NinePieces[row][column], columns.Start[column], rows.Start[row],
                   columns.End[column], rows.End[row]);
    }
}

} // namespace

void FitStretchBoth(QImage source, QImage &destination, int L, int T, int R, int B, int DW,
                    int DH, int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    const TSpans columns = Stretched(f.L, f.R, f.DW);
    const TSpans rows = Stretched(f.T, f.B, f.DH);
    if (!(f.Fast && f.Repeatable())) {
        DrawNinePieces(f, columns, rows);
        return;
    }
    // Nearest neighbour repeats whole rows of the middle band: draw each
    // once and copy it.
    for (int column = 0; column < 3; ++column)
        f.Draw(NinePieces[0][column], columns.Start[column], 0, columns.End[column], f.T);
    f.DrawBandOnce(f.T, f.DH - f.B, f.T, f.SH - f.B, [&](const std::vector<qint64> &) {
        for (int column = 0; column < 3; ++column)
            f.DrawSkipping(NinePieces[1][column], columns.Start[column], f.T, columns.End[column],
                           f.DH - f.B);
    });
    for (int column = 0; column < 3; ++column)
        f.Draw(NinePieces[2][column], columns.Start[column], f.DH - f.B, columns.End[column], f.DH);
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
    if (f.Repeatable()) {
        // Every further row is the first one again.
        f.RepeatDown(f.T, f.MSH, TFitter::TilesEnd(y, f.MSH, n, f.Height()), 0, f.DW);
        y = f.Height();
    }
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

namespace {

// FitTileHorz in nearest neighbour where tiles may be copied: in each band
// the left piece, the first column copied across and the right piece; in the
// middle band only the rows that do not repeat the one above, which are
// copied afterwards.
void DrawTileHorzOnce(TFitter &f, int n)
{
    const qint64 columnsEnd = TFitter::TilesEnd(f.L + f.MSW, f.MSW, n, f.Width());
    for (int row : {0, 2}) {
        const qint64 top = row == 0 ? 0 : f.DH - f.B;
        const qint64 bottom = row == 0 ? f.T : f.DH;
        f.Draw(NinePieces[row][0], 0, top, f.L, bottom);
        f.Draw(NinePieces[row][1], f.L, top, f.L + f.MSW, bottom);
        f.RepeatAcross(top, bottom, f.L, f.MSW, columnsEnd);
        f.Draw(NinePieces[row][2], f.DW - f.R, top, f.DW, bottom);
    }
    const qint64 top = f.T;
    const qint64 bottom = f.DH - f.B;
    f.DrawBandOnce(top, bottom, f.T, f.SH - f.B, [&](const std::vector<qint64> &rows) {
        f.DrawSkipping(TPiece::LE, 0, top, f.L, bottom);
        f.DrawSkipping(TPiece::C, f.L, top, f.L + f.MSW, bottom);
        for (qint64 y : rows)
            f.RepeatAcross(y, y + 1, f.L, f.MSW, columnsEnd);
        f.DrawSkipping(TPiece::RE, f.DW - f.R, top, f.DW, bottom);
    });
}

} // namespace

void FitTileHorz(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
                 int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    if (f.Fast && f.Repeatable()) {
        DrawTileHorzOnce(f, f.ColumnTiles());
        return;
    }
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
    if (f.Repeatable()) {
        // Every further column is the first one again.
        f.RepeatAcross(0, f.DH, f.L, f.MSW, TFitter::TilesEnd(x, f.MSW, n, f.Width()));
        x = f.Width();
    }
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

// A run of tiles of one piece across, `count` + 1 of them from `start`, in
// the rows [top, bottom): the first drawn and the rest copied where tiles
// may be copied, else each drawn until one starts beyond the destination.
void DrawTilesAcross(TFitter &f, TPiece piece, qint64 start, int count, qint64 top, qint64 bottom)
{
    if (f.Repeatable()) {
        f.Draw(piece, start, top, start + f.MSW, bottom);
        f.RepeatAcross(top, bottom, start, f.MSW,
                       TFitter::TilesEnd(start, f.MSW, count, f.Width()));
        return;
    }
    for (qint64 k = 0; k <= count; ++k) {
        const qint64 left = start + k * f.MSW;
        if (k > 0 && TFitter::RestDrawNothing(left, f.MSW, f.Width()))
            break;
        f.Draw(piece, left, top, left + f.MSW, bottom);
    }
}

// The same down, in the columns [left, right).
void DrawTilesDown(TFitter &f, TPiece piece, qint64 start, int count, qint64 left, qint64 right)
{
    if (f.Repeatable()) {
        f.Draw(piece, left, start, right, start + f.MSH);
        f.RepeatDown(start, f.MSH, TFitter::TilesEnd(start, f.MSH, count, f.Height()), left, right);
        return;
    }
    for (qint64 k = 0; k <= count; ++k) {
        const qint64 top = start + k * f.MSH;
        if (k > 0 && TFitter::RestDrawNothing(top, f.MSH, f.Height()))
            break;
        f.Draw(piece, left, top, right, top + f.MSH);
    }
}

// The bottom edge repeated from the left margin (the bottom row of the
// corner-anchored tiling routines, after its left corner).
void DrawBottomEdgeTiles(TFitter &f, int nc)
{
    DrawTilesAcross(f, TPiece::BE, f.L, nc, f.DH - f.B, f.DH);
}

// The right edge repeated from the top margin.
void DrawRightEdgeTiles(TFitter &f, int nr)
{
    if (f.T < f.SH - f.B)
        DrawTilesDown(f, TPiece::RE, f.T, nr, f.DW - f.R, f.DW);
}

// The corner, left edge, top edge and middle of FitTileBoth, column by
// column of tiles.
void DrawTopLeftTiles(TFitter &f, int nc, int nr)
{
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
}

// The same where tiles may be copied: the first tile of each piece drawn,
// the first row of tiles copied across, then every row of tiles copied down.
void DrawTopLeftByCopies(TFitter &f, int nc, int nr)
{
    f.Draw(TPiece::TL, 0, 0, f.L, f.T);
    f.Draw(TPiece::LE, 0, f.T, f.L, f.T + f.MSH);
    f.Draw(TPiece::TE, f.L, 0, f.L + f.MSW, f.T);
    f.Draw(TPiece::C, f.L, f.T, f.L + f.MSW, f.T + f.MSH);
    const qint64 columnsEnd = TFitter::TilesEnd(f.L, f.MSW, nc, f.Width());
    f.RepeatAcross(0, f.T + f.MSH, f.L, f.MSW, columnsEnd);
    f.RepeatDown(f.T, f.MSH, TFitter::TilesEnd(f.T, f.MSH, nr, f.Height()), 0, columnsEnd);
}

} // namespace

void FitTileBoth(QImage source, QImage &destination, int L, int T, int R, int B, int DW, int DH,
                 int SH, int SW, double opacity, bool fast, bool clear)
{
    TFitter f(std::move(source), destination, L, T, R, B, DW, DH, SH, SW, opacity, fast, clear);
    const int nc = AtLeastOne(f.ColumnTiles());
    const int nr = AtLeastOne(f.RowTiles());
    if (f.Repeatable())
        DrawTopLeftByCopies(f, nc, nr);
    else
        DrawTopLeftTiles(f, nc, nr);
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
    if (f.SW - f.L >= f.R)
        DrawTilesAcross(f, TPiece::TE, f.L, nc, 0, f.T);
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
    if (f.T < f.SH - f.B)
        DrawTilesDown(f, TPiece::LE, f.T, nr, 0, f.L);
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
