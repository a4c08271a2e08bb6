/*
 * Turns the text of a skin file into a TModernSkinFile. It splits the text into lines, sorts out
 * the object lines, and then reads the description keys and the four client margins from those
 * same lines through an ini reader. The split lines are stored before any check runs, so they are
 * filled in even when the read fails.
 */
#include "contactlist/ModernSkinFile.h"

#include "core/Errors.h"
#include "core/FileServices.h"
#include "core/IniFile.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"

namespace {

const char *const DescriptionSection = "Skin_Description_Section";

// Reads a margin of [CLUI]: the value without its type letter ("b20" -> 20).
bool ReadMargin(const TIniFile &ini, const QString &key, int &value, QString &error)
{
    // A missing key falls back to "00", whose tail "0" reads as 0, so an absent margin gives 0
    // rather than an error.
    const QString text = ini.ReadString(QStringLiteral("CLUI"), key, QStringLiteral("00"));
    // Only the first character is dropped, whatever it is: "b20" gives "20", which is 20, and a
    // bare "20" gives "0", which is 0.
    const std::optional<int> number = TryStrToInt(text.mid(1));
    if (!number) {
        error = MsgClientMarginNotNumber + key + u'=' + text;
        return false;
    }
    value = *number;
    return true;
}

} // namespace

bool ReadModernSkinText(const QString &text, TModernSkinFile &skin, QString &error)
{
    skin.FileLines = SplitLines(text);
    skin.Lines = TModernSkinReader::SortLines(skin.FileLines);
    // A file with no usable object line is refused before any description key or margin is read.
    if (skin.Lines.UsableCount == 0) {
        error = MsgSkinFileHoldsNoLine;
        return false;
    }

    TIniFile ini;
    ini.LoadFromLines(skin.FileLines);
    const QString section = QString::fromLatin1(DescriptionSection);
    auto read = [&](const char *key) {
        return ini.ReadString(section, QString::fromLatin1(key), QString());
    };
    skin.Name = read("Name");
    skin.SubStyle = read("SubStyle");
    skin.Author = read("Author");
    skin.Contact = read("Contact");
    skin.URL = read("URL");
    skin.Preview = read("Preview");
    skin.SkinFolder = read("SkinFolder");
    skin.Description = read("Description");
    // Names from the file never lead out of the skin's folder.
    if (!skin.SkinFolder.isEmpty() && !IsBareFileName(skin.SkinFolder))
        skin.SkinFolder.clear();

    // The && chain stops at the first margin that is no number. The margins after it keep the
    // values they had, and error names only that key.
    return ReadMargin(ini, QStringLiteral("TopClientMargin"), skin.Top, error)
        && ReadMargin(ini, QStringLiteral("LeftClientMargin"), skin.Left, error)
        && ReadMargin(ini, QStringLiteral("RightClientMargin"), skin.Right, error)
        && ReadMargin(ini, QStringLiteral("BottomClientMargin"), skin.Bottom, error);
}
