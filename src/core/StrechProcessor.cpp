/*
 * Implements the stretch dialog's preview. The constructors build a render scene holding two image
 * items, background and viewer. Changing the record, the sampling flag or the size calls Render,
 * which picks a path by skin kind. That path clears the viewer, fills it with one colour, or calls
 * Fit, which reads the image from disk, crops a contact-list fragment, and runs the named fitting
 * routine into a fresh picture. Missing or undecodable files leave the viewer's picture untouched.
 */
#include "core/StrechProcessor.h"

#include "core/ColorRef.h"
#include "core/Fitting.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "i18n/Translation.h"

#include <QFileInfo>
#include <QPainter>
#include <QWidget>

namespace {

// Alpha is zero, so a cleared viewer lets the background show through.
constexpr QRgb TransparentWhite = 0x00FFFFFF;

// Makes a picture of the target size, filled with one colour built from the record's Color and
// Alpha.
QImage SolidPicture(int width, int height, const TParametrs &s)
{
    QImage picture(width, height, TQelBitmap::PixelFormat());
    picture.fill(FromColorRef(s.Color, s.Alpha).rgba());
    return picture;
}

} // namespace

// The render must exist before CreateItems runs, because CreateItems reads the render's size; the
// member initialisers guarantee that order.
TQELRealTimeStrechProcessor::TQELRealTimeStrechProcessor(QWidget *ownerObject,
                                                         const QString &exePath)
    : FExePath(exePath)
    , FMainRender(new TQELRender(ownerObject))
    , FOwnerObject(ownerObject)
{
    CreateItems();
}

TQELRealTimeStrechProcessor::TQELRealTimeStrechProcessor(int width,
                                                         int height,
                                                         const QString &exePath)
    : FExePath(exePath)
    , FMainRender(new TQELRender(width, height))
{
    CreateItems();
}

// The items were handed to the render through AddItem, so they are released through DeleteAllItems
// and not deleted here. The pointers are cleared before the render itself goes.
TQELRealTimeStrechProcessor::~TQELRealTimeStrechProcessor()
{
    FMainRender->DeleteAllItems();
    FBG = nullptr;
    FViewer = nullptr;
    delete FMainRender;
}

// Looks in a folder beside the program's own folder: "/opt/app/qel" gives
// "/opt/app/Resource/Qel_Strech.jpg".
QString TQELRealTimeStrechProcessor::DesignBackgroundPath() const
{
    return QFileInfo(FExePath).absolutePath() + QStringLiteral("/Resource/Qel_Strech.jpg");
}

// The background item is added first, and the viewer is brought to the front, so the result always
// draws over it. SetPreviewBackground needs FBG, so it is called only after FBG is added. Both
// items start at the scene's size.
void TQELRealTimeStrechProcessor::CreateItems()
{
    const int width = FMainRender->Width();
    const int height = FMainRender->Height();
    FBG = new TQelImage();
    FBG->SetName(QStringLiteral("StrechBG"));
    FMainRender->AddItem(FBG);
    FBG->SetBounds(0, 0, width, height);
    SetPreviewBackground(TPreviewBackground::Design);

    FViewer = new TQelImage();
    FViewer->SetName(QStringLiteral("StrechViewer"));
    FMainRender->AddItem(FViewer);
    FViewer->SetBounds(0, 0, width, height);
    FViewer->SetBitmap(TQelBitmap::Blank(width, height));
    FViewer->BringToFront();
}

const QImage &TQELRealTimeStrechProcessor::Picture() const
{
    return FViewer->Bitmap();
}

void TQELRealTimeStrechProcessor::SetStruct(const TParametrs &value)
{
    FStruct = value;
    Render();
}

void TQELRealTimeStrechProcessor::SetHighRender(bool value)
{
    FHighRender = value;
    Render();
}

TPreviewResult TQELRealTimeStrechProcessor::SetNewSize(int Nw, int NH)
{
    // Clamps each side to at least 1: a size of (0, -5) becomes 1 x 1.
    FViewer->SetWidth(Nw > 0 ? Nw : 1);
    FViewer->SetHeight(NH > 0 ? NH : 1);
    return Render();
}

void TQELRealTimeStrechProcessor::Clear()
{
    QImage picture(int(FViewer->Width()), int(FViewer->Height()), TQelBitmap::PixelFormat());
    picture.fill(TransparentWhite);
    FViewer->SetBitmap(picture);
}

TPreviewResult TQELRealTimeStrechProcessor::Render()
{
    // The target size is the viewer's, truncated.
    const int width = int(FViewer->Width());
    const int height = int(FViewer->Height());
    return FRenderFor == QEL_Tipper ? RenderTipper(width, height) : RenderModern(width, height);
}

TPreviewResult TQELRealTimeStrechProcessor::RenderModern(int width, int height)
{
    const TParametrs &s = FStruct;
    const bool noImage = s.FileName == NoImageFile;
    // "Solid" draws only when ColorSolid is also set. ColorSolid with any other method, the
    // no-image name, or a method outside the list all clear the viewer.
    if (s.ColorSolid && s.StrethMethod == QLatin1String("Solid")) {
        FViewer->SetBitmap(SolidPicture(width, height, s));
        return TPreviewResult::Drawn;
    }
    const QStringList &methods = MethodNames(QEL_Modern);
    if (s.ColorSolid || noImage || !methods.contains(s.StrethMethod)) {
        Clear();
        return TPreviewResult::Cleared;
    }
    // The opacity works out to Alpha / 255: an Alpha of 255 gives 1.0, and 128 gives about 0.502.
    return Fit(s.StrethMethod, s.Alpha * 100.0 / 255.0 / 100.0, width, height);
}

TPreviewResult TQELRealTimeStrechProcessor::RenderTipper(int width, int height)
{
    // "none.png" means nothing special here; the modes ignore the alpha.
    if (FStruct.FileName.isEmpty() || !MethodNames(QEL_Tipper).contains(FStruct.StrethMethod)) {
        Clear();
        return TPreviewResult::Cleared;
    }
    return Fit(FStruct.StrethMethod, 1.0, width, height);
}

TPreviewResult
TQELRealTimeStrechProcessor::Fit(const QString &method, double opacity, int width, int height)
{
    const bool modern = FRenderFor == QEL_Modern;
    // The contact-list path comes from StateImagePath and may be empty. The tooltip path is a
    // plain concatenation, so FWorkDir must end in a delimiter.
    const QString path
        = modern ? StateImagePath(FStruct, FWorkDir, FBuiltinImage) : FWorkDir + FStruct.FileName;
    // Returns without touching FViewer, so the previous picture stays on screen.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return TPreviewResult::Missing;
    QImage source = TQelBitmap::FromFile(path);
    if (source.isNull())
        return TPreviewResult::Undecodable;
    if (modern && FStruct.Fragment) {
        // Replaces the image with its fragment rectangle, so the fitting below works on the
        // cropped size.
        source = StateSource(FStruct, source);
        if (source.isNull()) {
            // A rectangle outside its image draws nothing, as in the skin's preview.
            Clear();
            return TPreviewResult::Cleared;
        }
    }
    const TParametrs &s = FStruct;
    // The sizes are read before the call because source is moved into the routine.
    const int sw = source.width();
    const int sh = source.height();
    QImage picture = TQelBitmap::Blank(width, height);
    FitRoutineByName(method)(std::move(source),
                             picture,
                             s.L,
                             s.T,
                             s.R,
                             s.B,
                             width,
                             height,
                             sh,
                             sw,
                             opacity,
                             FHighRender,
                             true);
    FViewer->SetBitmap(picture);
    return TPreviewResult::Drawn;
}

// Each list is built once, and the returned reference stays valid for the life of the program. Any
// kind other than QEL_Tipper gets the contact-list list.
const QStringList &TQELRealTimeStrechProcessor::MethodNames(TRenderFor kind)
{
    static const QStringList modern = { QStringLiteral("StretchBoth"),
                                        QStringLiteral("TileHorz"),
                                        QStringLiteral("TileVert"),
                                        QStringLiteral("TileBoth") };
    static const QStringList tipper = { QStringLiteral("TM_NONE"),
                                        QStringLiteral("TM_CENTRE"),
                                        QStringLiteral("TM_STRECH_ALL"),
                                        QStringLiteral("TM_STRECH_HORIZONTAL"),
                                        QStringLiteral("TM_STRECH_VERTICAL"),
                                        QStringLiteral("TM_TILE_ALL"),
                                        QStringLiteral("TM_TILE_HORIZONTAL"),
                                        QStringLiteral("TM_TILE_VERTICAL") };
    return kind == QEL_Tipper ? tipper : modern;
}

TGraphicsTypes TQELRealTimeStrechProcessor::GetGraphicsTypes() const
{
    TGraphicsTypes types;
    const QStringList &keys = GraphicsTypeKeys();
    // Tooltip skins get only the last key, and the list is disabled; Selected stays 0 for both
    // kinds.
    if (FRenderFor == QEL_Tipper) {
        types.Items << LangTextOrUntagged(keys.last());
        types.Enabled = false;
    } else {
        for (const QString &key : keys)
            types.Items << LangTextOrUntagged(key);
    }
    return types;
}

void TQELRealTimeStrechProcessor::GetRenderTypesNames(QStringList &Obj) const
{
    const QStringList &keys
        = FRenderFor == QEL_Tipper ? TipperStretchMethodKeys() : ModernStretchMethodKeys();
    Obj.clear();
    // "1" marks a key that the language file lacks.
    for (const QString &key : keys)
        Obj << FindLangText(key).value_or(QStringLiteral("1"));
}

QImage TQELRealTimeStrechProcessor::Checkerboard(int width, int height, int cell)
{
    QImage image(std::max(width, 1), std::max(height, 1), TQelBitmap::PixelFormat());
    image.fill(QColor(0xFF, 0xFF, 0xFF));
    QPainter painter(&image);
    const QColor dark(0xCC, 0xCC, 0xCC);
    // Each row of cells starts its dark cells at x = 0 on even rows and at x = cell on odd rows,
    // stepping 2 * cell. With cell 8, row y = 0 is dark at 0, 16, 32… and row y = 8 at 8, 24, 40…
    for (int y = 0; y < image.height(); y += cell)
        for (int x = (y / cell % 2) * cell; x < image.width(); x += 2 * cell)
            painter.fillRect(x, y, cell, cell, dark);
    return image;
}

void TQELRealTimeStrechProcessor::SetPreviewBackground(TPreviewBackground kind,
                                                       const QColor &colour)
{
    FBackgroundKind = kind;
    // Uses the scene's size, not the viewer's: the background always fills the whole scene.
    const int width = FMainRender->Width();
    const int height = FMainRender->Height();
    QImage picture;
    switch (kind) {
    case TPreviewBackground::Design: {
        // Without the file the background stays empty.
        const QString path = DesignBackgroundPath();
        // A missing file leaves picture null, so the background item is given an empty bitmap
        // while the kind is still recorded.
        if (QFileInfo(path).isFile())
            picture = TQelBitmap::FromFile(path);
        break;
    }
    case TPreviewBackground::Checkerboard:
        picture = Checkerboard(width, height);
        break;
    case TPreviewBackground::Solid:
        picture = QImage(std::max(width, 1), std::max(height, 1), TQelBitmap::PixelFormat());
        // QColor::rgb() is always fully opaque, so any alpha in `colour` is dropped.
        picture.fill(colour.rgb());
        break;
    }
    FBG->SetBitmap(picture);
}
