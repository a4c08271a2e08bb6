#include "contactlist/Parametrs.h"
#include "core/PatchHints.h"
#include "core/QelImage.h"
#include "core/StrechProcessor.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

// The stretch dialog's preview: one Render of a 64 x 64 PNG into the
// 290 x 210 preview for every method (the contact-list methods and the
// tooltip modes), nearest-neighbour and smooth, reading
// the file each time as the dialog does; and one guide step: a margin moves
// by a pixel, the bad-patch hints are found again and the preview redrawn.
//
// Names: stretch/preview/290x210/METHOD/MODE, stretch/guide-step.
// Goals (bench/report.py): a preview render at most 4 ms, a guide step
// within half a 60 Hz frame (8 ms).

namespace {

constexpr int SourceSide = 64;
constexpr int Margin = 12;

// A button-like picture: gradients, opaque inside, corners fading out.
QImage ButtonPicture()
{
    QImage image(SourceSide, SourceSide, TQelBitmap::PixelFormat());
    const double centre = (SourceSide - 1) / 2.0;
    for (int y = 0; y < SourceSide; ++y) {
        for (int x = 0; x < SourceSide; ++x) {
            const double distance = std::hypot(x - centre, y - centre);
            const int alpha = distance < 28 ? 255 : std::max(0, int(255 - (distance - 28) * 40));
            image.setPixel(x, y, qRgba(40 + x * 3, 90 + y * 2, 200 - x * 2, alpha));
        }
    }
    return image;
}

// The work folder with the picture, made once for the whole run.
QString WorkDir()
{
    static QTemporaryDir dir;
    static const bool written = ButtonPicture().save(dir.filePath(QStringLiteral("b.png")), "PNG");
    (void)written;
    return dir.path() + u'/';
}

TParametrs Record(const QString &method)
{
    TParametrs record;
    record.FileName = QStringLiteral("b.png");
    record.StrethMethod = method;
    record.L = record.T = record.R = record.B = Margin;
    return record;
}

std::unique_ptr<TQELRealTimeStrechProcessor>
Processor(TRenderFor kind, const TParametrs &record, bool fast)
{
    auto processor
        = std::make_unique<TQELRealTimeStrechProcessor>(TQELRealTimeStrechProcessor::PreviewWidth,
                                                        TQELRealTimeStrechProcessor::PreviewHeight,
                                                        QCoreApplication::applicationFilePath());
    processor->SetRenderFor(kind);
    processor->SetWorkDir(WorkDir());
    processor->SetHighRender(fast);
    processor->SetStruct(record);
    return processor;
}

void RegisterPreview(TRenderFor kind, const QString &method, bool fast)
{
    const std::string name
        = "stretch/preview/290x210/" + method.toStdString() + (fast ? "/fast" : "/smooth");
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State &state) {
        auto processor = Processor(kind, Record(method), fast);
        for (auto _ : state) {
            if (processor->Render() != TPreviewResult::Drawn)
                state.SkipWithError("the preview was not drawn");
            benchmark::DoNotOptimize(processor->Picture().constBits());
        }
    });
}

void GuideStep(benchmark::State &state)
{
    TParametrs record = Record(QStringLiteral("StretchBoth"));
    auto processor = Processor(QEL_Modern, record, false);
    const QImage shown = TQelBitmap::FromFile(WorkDir() + record.FileName);
    for (auto _ : state) {
        record.L = record.L == Margin ? Margin + 1 : Margin;
        benchmark::DoNotOptimize(
            FindPatchHints(shown, record.L, record.T, record.R, record.B, record.StrethMethod));
        processor->SetStruct(record);
        benchmark::DoNotOptimize(processor->Picture().constBits());
    }
}

const bool Registered = [] {
    for (const TRenderFor kind : { QEL_Modern, QEL_Tipper })
        for (const QString &method : TQELRealTimeStrechProcessor::MethodNames(kind))
            for (bool fast : { true, false })
                RegisterPreview(kind, method, fast);
    benchmark::RegisterBenchmark("stretch/guide-step", GuideStep);
    return true;
}();

} // namespace
