// The *.msf reader up to the objects, all in memory: the file's text read as
// the load reads it (description, client margins, sorted lines), the
// selectors matched and the commands built, the file's lines kept for the
// save. No folder is listed, no picture read, no object created, so it runs
// thousands of times a second; the checks of `tavrelle-cli check` and the
// whole load with its pictures are fuzz_msf_render's.
#include "FuzzSupport.h"

#include "contactlist/ModernSkinDocument.h"
#include "contactlist/ModernSkinFile.h"
#include "contactlist/ModernSkinReader.h"
#include "core/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TModernSkinFile skin;
    QString error;
    // A margin that is no number stops the load with a message; the lines,
    // read by then, are analysed all the same to reach further.
    ReadModernSkinText(DecodeText(InputBytes(data, size)), skin, error);
    TModernSkinReader reader { QString() }; // no resource folder: nothing to list
    reader.Analyse(skin.Lines);
    for (const QString &command : reader.RowCommands() + reader.ObjectCommands())
        SplitCommand(QStringLiteral("Get ") + command);
    const TModernSkinDocument document(skin.FileLines);
    return 0;
}
