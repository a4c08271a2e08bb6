// The whole road of a *.tsf skin, as tavrelle-cli takes it: the checks of
// `tavrelle-cli check` against the skin's folder with a few pictures, then a
// fresh manager on a private work folder loads the file and its pictures,
// renders the 400 x 250 preview and saves the skin again. Slow, kept for
// depth.
#include "FuzzSupport.h"

#include "core/Errors.h"
#include "core/QelRender.h"
#include "core/TextCodec.h"
#include "tooltip/TipperSkinCheck.h"
#include "tooltip/TypperSkinManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CheckTipperSkin(SplitLines(DecodeText(InputBytes(data, size))), FuzzPath("skin"));
    WriteInput(FuzzPath("skin/tip.tsf"), data, size);
    {
        TTypperSkinManager tipper(
            TTypperSkinManager::TipWidth, TTypperSkinManager::TipHeight, FuzzPath("work/"));
        bool loaded = false;
        try {
            loaded = tipper.LoadSkin(FuzzPath("skin/tip.tsf"));
        } catch (const EConvertError &) {
            loaded = true; // a bad colour text: the rest is loaded
        }
        if (loaded) {
            tipper.MRender()->RenderToImage();
            tipper.SaveSkin(FuzzPath("out/tip.tsf"));
        }
    }
    RemoveFolder(FuzzPath("work"));
    RemoveFolder(FuzzPath("out"));
    return 0;
}
