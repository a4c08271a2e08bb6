#pragma once

#include <QList>
#include <QString>

class TModernSkinManager;

// An object of the contact-list skin that a save leaves out, wholly or in
// part, for want of a picture: a skin file holds a state only through its
// glyph, and an object only through its states.
struct TPicturelessObject
{
    QString Name; // as the object tree shows it ("ToolBarButtons" for the tool bar)
    // The states (from 1) that were set up (an image method, margins, an
    // alpha) but have no file; empty when the object has no state with a
    // picture at all and so is left out whole.
    QList<int> States;

    bool Whole() const { return States.isEmpty(); }
};

// Every object the next save would leave out or cut, in the writer's walk
// order. The window is never left out (the file always holds it), so it
// is named only for its states.
QList<TPicturelessObject> PicturelessObjects(const TModernSkinManager &manager);
