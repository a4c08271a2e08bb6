// The *.msf reader up to the objects: the description and margins as the
// load reads them, the lines sorted, the selectors matched and the commands
// built, the file's lines kept for the save, and the checks of
// `tavrelle-cli check`, against a resource folder with a few pictures. No
// object is created, nothing drawn or copied: far quicker than the whole
// load-and-render road of fuzz_msf_render.
#include "FuzzSupport.h"

#include "contactlist/ModernSkinCheck.h"
#include "contactlist/ModernSkinDocument.h"
#include "contactlist/ModernSkinReader.h"
#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = DecodeText(InputBytes(data, size));
    const QStringList fileLines = SplitLines(text);
    TIniFile ini;
    ini.LoadFromText(text);
    for (const char *key :
         { "Name", "SubStyle", "Author", "Contact", "URL", "Preview", "SkinFolder", "Description" })
        ini.ReadString(QStringLiteral("Skin_Description_Section"), QLatin1String(key), QString());
    for (const char *key :
         { "TopClientMargin", "LeftClientMargin", "RightClientMargin", "BottomClientMargin" })
        StrToIntDef(
            ini.ReadString(QStringLiteral("CLUI"), QLatin1String(key), QStringLiteral("00")).mid(1),
            0);

    TModernSkinReader reader(FuzzPath("skin/"));
    reader.Analyse(TModernSkinReader::SortLines(fileLines));
    for (const QString &command : reader.RowCommands() + reader.ObjectCommands())
        SplitCommand(QStringLiteral("Get ") + command);
    const TModernSkinDocument document(fileLines);

    TModernCheckOptions options;
    options.ImageFolder = FuzzPath("skin");
    options.BuiltinImage = FuzzPath("skin/a.png");
    CheckModernSkin(fileLines, options);
    ModernSkinResourceFolder(FuzzPath("skin.msf"), fileLines);
    return 0;
}
