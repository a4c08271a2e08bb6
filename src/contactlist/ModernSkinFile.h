#pragma once

#include "contactlist/ModernSkinReader.h"
#include "core/TextCodec.h"

#include <QString>
#include <QStringList>

// Everything the load needs from a *.msf file, read from its text before
// anything changes: the description, the client margins and the lines.
struct TModernSkinFile
{
    QString Name, SubStyle, Author, Contact, URL, Preview, Description, SkinFolder;
    int Top = 0, Left = 0, Right = 0, Bottom = 0;
    QStringList FileLines; // the file as it stands
    TTextLayout Layout;    // its encoding and line ends
    TModernSkinLines Lines; // its object lines, sorted
};

// Reads the text of a *.msf file. False, with the message for the user in
// `error`, when it holds no line or a client margin is no number; the lines
// are read by then. A resource folder name that would lead out of the skin's
// folder is dropped.
bool ReadModernSkinText(const QString &text, TModernSkinFile &skin, QString &error);
