// The *.tsf reader, all in memory: the file read as a profile and its values
// taken as the load takes them, over a fresh manager's. No picture is looked
// at and nothing is drawn, so it runs thousands of times a second; the checks
// of `tavrelle-cli check`, the pictures and the preview are fuzz_tsf_render's.
#include "FuzzSupport.h"

#include "core/IniFile.h"
#include "core/TextCodec.h"
#include "tooltip/TypperSkinManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const TTypperSkinManager::TSkinValues fresh = [] {
        const TTypperSkinManager tipper(
            TTypperSkinManager::TipWidth, TTypperSkinManager::TipHeight, FuzzPath("work/"));
        return tipper.SkinValues();
    }();
    TIniFile ini;
    ini.LoadFromText(DecodeText(InputBytes(data, size)));
    TTypperSkinManager::ReadSkinValues(ini, fresh);
    return 0;
}
