#pragma once

#include <QList>
#include <QString>

// Where the lines of an object read from a *.msf file stand in that file, so
// that saving the skin again rewrites only the lines of what was edited.
// Line numbers count the file's lines from 0.

// One state of an object.
struct TStateOrigin
{
    QString Glyph; // the glyph name its selector gives ("$$Window"); empty: no selector
    QList<int> Selectors; // the selector lines that select this state
};

// One object: its states in state order (1 first), and for a frame button
// its "#" line and the ID the file gives it ("minimize").
struct TObjectOrigin
{
    QList<TStateOrigin> States;
    int ButtonLine = -1;
    QString ButtonID;
};
