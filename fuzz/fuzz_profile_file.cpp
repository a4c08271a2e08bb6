// The profile-file reader (skin descriptions, *.tsf skins, Settings.ops):
// every section and key read back in every form, then written to.
#include "FuzzSupport.h"

#include "core/IniFile.h"
#include "core/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TIniFile ini;
    ini.LoadFromText(DecodeText(InputBytes(data, size)));
    const QStringList sections = ini.Sections();
    for (const QString &section : sections) {
        for (const QString &key : ini.Keys(section)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
    }
    ini.WriteInteger(QStringLiteral("Tipper"), QStringLiteral("AvatarSize"), 64);
    if (!sections.isEmpty()) {
        ini.WriteString(sections.first(), QStringLiteral("Image"), QStringLiteral("a\r\nb"));
        ini.DeleteKey(sections.last(), QStringLiteral("Image"));
        ini.EraseSection(sections.last());
    }
    EncodeTextLines(ini.Lines(), ini.Encoding());
    return 0;
}
