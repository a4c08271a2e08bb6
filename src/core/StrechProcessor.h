#pragma once

#include "contactlist/Parametrs.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;
class TQELRender;
class TQelImage;

// The kind of skin whose pictures are being edited.
enum TRenderFor {
    QEL_Modern = 0, // contact-list skins: four stretch methods and "Solid"
    QEL_Tipper = 1, // tooltip skins: the eight "TM_" modes
};

// What the stretch dialog's graphics-type list holds for a skin kind.
struct TGraphicsTypes
{
    QStringList Items;
    bool Enabled = true;
    int Selected = 0;
};

// How one preview render ended.
enum class TPreviewResult {
    Cleared, // nothing to draw: the preview became transparent white
    Drawn, // a solid fill or a fitted image replaced the preview
    Missing, // the image file does not exist: the preview kept its picture
    Undecodable, // the file is there but is no image: the preview kept its picture
};

// What stands behind the preview picture.
enum class TPreviewBackground {
    Design, // the program's "Qel_Strech.jpg"
    Checkerboard, // grey checkers, so that transparent pixels show
    Solid, // one colour of the user's choice
};

// The preview engine of the stretch dialog: renders one graphics record into
// a picture of a chosen size through the fitting routines, over a background
// picture, and lists the graphics types and method captions of a skin kind.
//
// The preview is a scene with two items: the background, filling the scene,
// and the result picture on top of it at (0, 0), whose size is the target
// size. Every change of the record, the sampling flag or the size renders
// again; the image file is read anew each time, so that a file edited on disk
// shows at the next render. A contact-list fragment draws its rectangle of
// the image, as the skin's preview does.
class TQELRealTimeStrechProcessor
{
public:
    static constexpr int PreviewWidth = 290;
    static constexpr int PreviewHeight = 210;

    // The preview shown inside `ownerObject`, covering it. `exePath` is the
    // running program's full path: "Resource/Qel_Strech.jpg" beside it is the
    // background.
    TQELRealTimeStrechProcessor(QWidget *ownerObject, const QString &exePath);
    // A preview of the given size with no window (tests, benchmarks).
    TQELRealTimeStrechProcessor(int width, int height, const QString &exePath);
    ~TQELRealTimeStrechProcessor();

    TQELRealTimeStrechProcessor(const TQELRealTimeStrechProcessor &) = delete;
    TQELRealTimeStrechProcessor &operator=(const TQELRealTimeStrechProcessor &) = delete;

    // Redraws the result picture from the record.
    TPreviewResult Render();
    // The target size; values of 0 or less become 1. Renders.
    TPreviewResult SetNewSize(int Nw, int NH);

    const TParametrs &Struct() const { return FStruct; }
    void SetStruct(const TParametrs &value);
    bool HighRender() const { return FHighRender; }
    void SetHighRender(bool value);
    // The folder of the skin's images, with a trailing delimiter. No render.
    QString WorkDir() const { return FWorkDir; }
    void SetWorkDir(const QString &value) { FWorkDir = value; }
    // The picture that contact-list names "*%.tga" stand for (the plug-in's
    // built-in image); empty: such records draw nothing. No render.
    QString BuiltinImage() const { return FBuiltinImage; }
    void SetBuiltinImage(const QString &value) { FBuiltinImage = value; }
    TRenderFor RenderFor() const { return FRenderFor; }
    void SetRenderFor(TRenderFor value) { FRenderFor = value; }
    QString ExePath() const { return FExePath; }

    // The graphics types of the current kind: "None", "Solid color", "Image"
    // (enabled) for contact-list skins, only "Image" (disabled) for tooltip
    // skins; the first one selected. Translated where the language file has
    // a text.
    TGraphicsTypes GetGraphicsTypes() const;
    // Empties `Obj` and fills it with the method captions of the current
    // kind, in the order of MethodNames(): each is the language file's text
    // of its key, the key itself when there is no language file, and "1"
    // when the file lacks the key.
    void GetRenderTypesNames(QStringList &Obj) const;
    // The method names in list order: "StretchBoth", "TileHorz", "TileVert",
    // "TileBoth" for contact-list skins, the eight "TM_" modes for tooltips.
    static const QStringList &MethodNames(TRenderFor kind);

    // What stands behind the result picture (the design's picture at first).
    void SetPreviewBackground(TPreviewBackground kind, const QColor &colour = Qt::white);
    TPreviewBackground PreviewBackground() const { return FBackgroundKind; }

    TQELRender *MainRender() const { return FMainRender; }
    TQelImage *BG() const { return FBG; }
    TQelImage *Viewer() const { return FViewer; }
    // The result picture.
    const QImage &Picture() const;

    // Grey checkers of `cell` pixels: the usual sign for "transparent here".
    static QImage Checkerboard(int width, int height, int cell = 8);

private:
    void CreateItems();
    void Clear();
    TPreviewResult RenderModern(int width, int height);
    TPreviewResult RenderTipper(int width, int height);
    // Loads the record's file and fits it with the named routine.
    TPreviewResult Fit(const QString &method, double opacity, int width, int height);
    QString DesignBackgroundPath() const;

    QString FExePath;
    QString FWorkDir;
    QString FBuiltinImage;
    TQelImage *FBG = nullptr;
    TQelImage *FViewer = nullptr;
    TRenderFor FRenderFor = QEL_Modern;
    TQELRender *FMainRender = nullptr;
    QWidget *FOwnerObject = nullptr;
    TParametrs FStruct;
    bool FHighRender = false;
    TPreviewBackground FBackgroundKind = TPreviewBackground::Design;
};
