#pragma once

#include <QString>
#include <QList>

// The program-wide message texts. Each starts with its built-in Russian text;
// a language change replaces it with the text of the language file found
// under its key. Every message the program shows is taken from here.
struct TLangMessage
{
    QString Key;      // the English key of the language files
    QString BuiltIn;  // the built-in Russian text
    QString *Text;    // the program-wide value shown to the user
};

// Every message with its key, in the order of the language files.
const QList<TLangMessage> &LangMessages();
// Puts the built-in texts back.
void ResetLangMessages();
