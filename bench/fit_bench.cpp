/*
 * Registers and runs benchmarks that time each fitting routine against Qt's nine-piece drawing and
 * against the bare cost of a target picture. RegisterAll builds one source picture and its pixmap,
 * then registers fit and peer cases for each size, routine and mode, plus two floors per size.
 * Each lambda holds its own copies of what it uses, so the cases outlive RegisterAll. main needs
 * the application object before registering, and registration before the library reads its
 * arguments.
 */
#include "core/Fitting.h"
#include "core/QelImage.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

// Every fitting routine drawing a 32 x 32 picture with margins 8,8,8,8 into
// the two preview sizes (the contact list's 230 x 460 and the tooltip's
// 400 x 250), nearest-neighbour and smooth, each time into a new target as
// the skin objects do. Beside them: Qt's own nine-piece drawing into the same
// kind of target (the peer), and filling or copying such a target (the floor).
//
// Names: fit/ROUTINE/MODE/WxH, peer/ROUTINE/MODE/WxH, floor/fill/WxH,
// floor/copy/WxH; bench/report.py turns the JSON output into ratios.

namespace {

constexpr int SourceSide = 32;
constexpr int Margin = 8;

struct TRoutine
{
    const char *Name;
    TFitRoutine Routine;
    // The closest of Qt's tile rules: the routine repeats (rather than
    // stretches) its middle along that axis.
    Qt::TileRule Horizontal;
    Qt::TileRule Vertical;
};

// Each peer uses the pair of rules given here: FitTmNone, FitTmCentre and both FitTmStrech
// routines are compared with a plain stretch, and both FitTmTile routines with repeats on both
// axes.
const TRoutine Routines[] = {
    {"FitStretchBoth", FitStretchBoth, Qt::StretchTile, Qt::StretchTile},
    {"FitTileVert", FitTileVert, Qt::StretchTile, Qt::RepeatTile},
    {"FitTileHorz", FitTileHorz, Qt::RepeatTile, Qt::StretchTile},
    {"FitTileBoth", FitTileBoth, Qt::RepeatTile, Qt::RepeatTile},
    {"FitTmNone", FitTmNone, Qt::StretchTile, Qt::StretchTile},
    {"FitTmCentre", FitTmCentre, Qt::StretchTile, Qt::StretchTile},
    {"FitTmStrechHorizontal", FitTmStrechHorizontal, Qt::StretchTile, Qt::StretchTile},
    {"FitTmStrechVertical", FitTmStrechVertical, Qt::StretchTile, Qt::StretchTile},
    {"FitTmTileHorizontal", FitTmTileHorizontal, Qt::RepeatTile, Qt::RepeatTile},
    {"FitTmTileVertical", FitTmTileVertical, Qt::RepeatTile, Qt::RepeatTile},
};

const QSize Sizes[] = {{230, 460}, {400, 250}};

// A button-like picture: colour gradients, opaque inside, corners fading out.
QImage SkinPicture()
{
    QImage image(SourceSide, SourceSide, TQelBitmap::PixelFormat());
    // The middle of the pixel grid, 15.5 for a 32-pixel side, so the fade is symmetric.
    const double centre = (SourceSide - 1) / 2.0;
    for (int y = 0; y < SourceSide; ++y) {
        for (int x = 0; x < SourceSide; ++x) {
            const double distance = std::hypot(x - centre, y - centre);
            // Opaque within 14 pixels of the centre, then 60 less per pixel further out: at
            // distance 15 the alpha is 195, and at a corner (about 21.9) it clamps to 0.
            const int alpha = distance < 14 ? 255 : std::max(0, int(255 - (distance - 14) * 60));
            image.setPixel(x, y, qRgba(40 + x * 6, 90 + y * 4, 200 - x * 3, alpha));
        }
    }
    return image;
}

std::string SizeName(QSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

void RegisterFit(const TRoutine &r, bool fast, QSize size, const QImage &source)
{
    const std::string name =
        std::string("fit/") + r.Name + (fast ? "/fast/" : "/smooth/") + SizeName(size);
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State &state) {
        for (auto _ : state) {
            // A new blank target each step, so its allocation is timed as the skin objects pay it.
            QImage target = TQelBitmap::Blank(size.width(), size.height());
            r.Routine(source, target, Margin, Margin, Margin, Margin, size.width(), size.height(),
                      source.height(), source.width(), 1.0, fast, true);
            benchmark::DoNotOptimize(target.constBits());
        }
    });
}

void RegisterPeer(const TRoutine &r, bool fast, QSize size, const QPixmap &pixmap)
{
    const std::string name =
        std::string("peer/") + r.Name + (fast ? "/fast/" : "/smooth/") + SizeName(size);
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State &state) {
        const QMargins margins(Margin, Margin, Margin, Margin);
        for (auto _ : state) {
            QImage target = TQelBitmap::Blank(size.width(), size.height());
            QPainter painter(&target);
            // Nearest-neighbour in fast mode and smooth otherwise, matching the flag the fit case
            // passes.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, !fast);
            // With the same 8-pixel margins in source and target, the corners are drawn unscaled
            // and only the edges and middle follow the tile rules.
            qDrawBorderPixmap(&painter, QRect(QPoint(0, 0), size), margins, pixmap, pixmap.rect(),
                              margins, QTileRules(r.Horizontal, r.Vertical));
            painter.end();
            benchmark::DoNotOptimize(target.constBits());
        }
    });
}

void RegisterFloors(QSize size)
{
    benchmark::RegisterBenchmark(("floor/fill/" + SizeName(size)).c_str(),
                                 [=](benchmark::State &state) {
                                     // Made once before the loop, so only the fill is timed.
                                     QImage target(size, TQelBitmap::PixelFormat());
                                     for (auto _ : state) {
                                         target.fill(Qt::transparent);
                                         benchmark::DoNotOptimize(target.constBits());
                                     }
                                 });
    benchmark::RegisterBenchmark(("floor/copy/" + SizeName(size)).c_str(),
                                 [=](benchmark::State &state) {
                                     // Copying a blank picture each step measures the bare cost of
                                     // a new target of this size.
                                     const QImage original = TQelBitmap::Blank(size.width(),
                                                                               size.height());
                                     for (auto _ : state) {
                                         QImage copy = original.copy();
                                         benchmark::DoNotOptimize(copy.constBits());
                                     }
                                 });
}

void RegisterAll()
{
    const QImage source = SkinPicture();
    // The pixmap is converted once here, so the peers do not time the conversion.
    const QPixmap pixmap = QPixmap::fromImage(source);
    // Per size, ten routines times two modes times fit and peer give 40 cases, plus two floors: 84
    // in all.
    for (QSize size : Sizes) {
        for (const TRoutine &r : Routines) {
            for (bool fast : {true, false}) {
                RegisterFit(r, fast, size, source);
                RegisterPeer(r, fast, size, pixmap);
            }
        }
        RegisterFloors(size);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Runs without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pixmaps need the window system's application object.
    QApplication app(argc, argv);
    // Registered before Initialize, so the library's filter option can select these names.
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    // Any argument the library did not take ends the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
