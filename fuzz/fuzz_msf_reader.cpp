// The *.msf reader up to the objects, all in memory: the description and
// margins as the load reads them, the lines sorted, the selectors matched
// and the commands built, the file's lines kept for the save. No folder is
// listed, no picture read, no object created, so it runs thousands of times
// a second; the checks of `tavrelle-cli check` and the whole load with its
// pictures are fuzz_msf_render's.
#include "FuzzSupport.h"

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

    TModernSkinReader reader{ QString() }; // no resource folder: nothing to list
    reader.Analyse(TModernSkinReader::SortLines(fileLines));
    for (const QString &command : reader.RowCommands() + reader.ObjectCommands())
        SplitCommand(QStringLiteral("Get ") + command);
    const TModernSkinDocument document(fileLines);
    return 0;
}
