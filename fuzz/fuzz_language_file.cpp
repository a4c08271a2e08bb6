// The language-file reader: the file read, every key the program looks up
// found in it, and the message texts translated and put back.
#include "FuzzSupport.h"

#include "core/TextCodec.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TLangFile lang;
    lang.LoadFromText(DecodeText(InputBytes(data, size)));
    static const QStringList keys = AllLanguageKeys();
    for (const QString &key : keys) {
        if (const std::optional<QString> text = lang.Find(key))
            LangLineBreaks(*text);
    }
    lang.Author();
    lang.Date();
    for (const QString &name : lang.LanguageNames())
        LanguageNameOfEntry(QLatin1Char('[') + name + QLatin1Char(']'));
    TranslateMessages(lang);
    ResetLangMessages();
    return 0;
}
