#include "core/Fitting.h"

#include <cmath>

// Placeholder bodies; the fitting routines are being written.
void DrawImagePart(QImage &, const QImage &, const TRectL &, const TRectL &, double, bool, bool) {}

int TileCount(int D, int S)
{
    if (S == 0)
        return D;
    if (D == 0)
        return S;
    return static_cast<int>(std::ceil(static_cast<double>(D) / S));
}

#define TAVRELLE_FIT_STUB(name)                                                                    \
    void name(QImage, QImage &, int, int, int, int, int, int, int, int, double, bool, bool) {}
TAVRELLE_FIT_STUB(FitStretchBoth)
TAVRELLE_FIT_STUB(FitTileVert)
TAVRELLE_FIT_STUB(FitTileHorz)
TAVRELLE_FIT_STUB(FitTileBoth)
TAVRELLE_FIT_STUB(FitTmNone)
TAVRELLE_FIT_STUB(FitTmCentre)
TAVRELLE_FIT_STUB(FitTmStrechHorizontal)
TAVRELLE_FIT_STUB(FitTmStrechVertical)
TAVRELLE_FIT_STUB(FitTmTileHorizontal)
TAVRELLE_FIT_STUB(FitTmTileVertical)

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
