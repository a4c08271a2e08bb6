// The whole road of a *.msf skin, as tavrelle-cli takes it: the checks of
// `tavrelle-cli check` against a resource folder with a few pictures, then a
// fresh manager on a private work folder loads the file and its resource
// folder, builds every object, lays out and renders the 230 x 460 preview,
// lists its objects and saves the skin again. Slow, kept for depth.
#include "FuzzSupport.h"

#include "contactlist/ModernSkinCheck.h"
#include "contactlist/ModernSkinManager.h"
#include "core/Errors.h"
#include "core/QelRender.h"
#include "core/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList fileLines = SplitLines(DecodeText(InputBytes(data, size)));
    TModernCheckOptions options;
    options.ImageFolder = ModernSkinResourceFolder(FuzzPath("skin.msf"), fileLines);
    options.BuiltinImage = FuzzPath("skin/a.png");
    CheckModernSkin(fileLines, options);

    WriteInput(FuzzPath("skin.msf"), data, size);
    {
        TModernSkinManager manager(FuzzPath("work/"));
        manager.SetWorkRoot(FuzzPath("WorkDir/"));
        manager.SetLeftFreeSpace(5);
        manager.SetTopFreeSpace(20);
        manager.SetRightFreeSpace(5);
        manager.SetBottomFreeSpace(5);
        try {
            if (manager.LoadSkin(FuzzPath("skin.msf"))) {
                manager.MRender()->RenderToImage();
                manager.SkinObjects();
                manager.SaveSkin(FuzzPath("out/skin.msf"), false);
            }
        } catch (const EConvertError &) {
            // A number that is not a number: the editor drops it silently.
        } catch (const ESkinWriteError &) {
            // A save that cannot be made is reported, never half made.
        }
    }
    RemoveFolder(FuzzPath("WorkDir"));
    RemoveFolder(FuzzPath("work"));
    RemoveFolder(FuzzPath("out"));
    return 0;
}
