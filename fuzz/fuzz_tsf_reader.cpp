// The *.tsf reader: a fresh tooltip manager reads the file as the editor
// does (its pictures from the skin's folder, which holds a few), without
// rendering the preview scene; then the checks of `tavrelle-cli check`.
#include "FuzzSupport.h"

#include "core/Errors.h"
#include "core/TextCodec.h"
#include "tooltip/TipperSkinCheck.h"
#include "tooltip/TypperSkinManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzPath("skin/tip.tsf");
    WriteInput(file, data, size);
    {
        TTypperSkinManager tipper(
            TTypperSkinManager::TipWidth, TTypperSkinManager::TipHeight, FuzzPath("work/"));
        try {
            tipper.LoadSkin(file);
        } catch (const EConvertError &) {
            // A bad colour text: reported to the user, the rest is loaded.
        }
    }
    RemoveFolder(FuzzPath("work"));
    CheckTipperSkin(SplitLines(DecodeText(InputBytes(data, size))), FuzzPath("skin"));
    return 0;
}
