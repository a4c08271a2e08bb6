// Draws the application icon's PNG sizes from its SVG for the hicolor icon
// theme: OUT_DIR/hicolor/NxN/apps/tavrelle.png for every size the desktops
// look up.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// Each size becomes one NxN folder under hicolor.
const int IconSizes[] = {16, 32, 48, 64, 128, 256};

bool DrawIcon(QSvgRenderer &svg, int size, const QString &outDir)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // QImage memory starts uninitialised, so clear it first; any area the SVG leaves unpainted
    // stays transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales the whole SVG to fill the square; size 48 renders into 48x48.
    svg.render(&painter, QRectF(0, 0, size, size));
    // Finishes painting before the image is converted and saved.
    painter.end();
    // With outDir "out" and size 48 this gives "out/hicolor/48x48/apps".
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(outDir).arg(size);
    // mkpath also succeeds when the folder exists; if it fails, the save is skipped.
    return QDir().mkpath(folder)
           && image.convertToFormat(QImage::Format_ARGB32)
                  .save(folder + QStringLiteral("/tavrelle.png"), "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    // Lets the tool run without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: tavrelle-make-icons ICON.svg OUT_DIR\n", stderr);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "tavrelle-make-icons: cannot read %s\n", argv[1]);
        return 1;
    }
    // Stops at the first failure, so larger sizes are not written.
    for (const int size : IconSizes) {
        if (!DrawIcon(svg, size, QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "tavrelle-make-icons: cannot write the %dx%d icon\n", size, size);
            return 1;
        }
    }
    return 0;
}
