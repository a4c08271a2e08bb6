#include "tooltip/TipperSkinCommands.h"

#include "i18n/LangConsts.h"
#include "tooltip/TypperSkinManager.h"

TSkinCommand *NewTipperDescriptionCommand(TTypperSkinManager &manager,
                                          TTipperDescription field,
                                          const QString &text,
                                          int run)
{
    using M = TTypperSkinManager;
    QString (M::*get)() const = &M::Author;
    void (M::*set)(const QString &) = &M::SetAuthor;
    const char *key = "author";
    if (field == TTipperDescription::Contact) {
        get = &M::Contact;
        set = &M::SetContact;
        key = "contact";
    } else if (field == TTipperDescription::URL) {
        get = &M::URL;
        set = &M::SetURL;
        key = "url";
    }
    return new TValueCommand<QString>(
        &MsgCommandDescription,
        [&manager, get] { return (manager.*get)(); },
        [&manager, set](const QString &value) { (manager.*set)(value); },
        text,
        { QStringLiteral("description/") + QLatin1String(key), run });
}
