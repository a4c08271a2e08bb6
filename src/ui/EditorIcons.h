#pragma once

#include <QIcon>

// The pictures of the contact-list editor's image list, indices 0 to 16:
// 0-12 the frame-button families of tree groups 0-12, 13 the window
// background (the tree's root), 14 the panels, 15 the contact-list elements,
// 16 the user buttons. The add-object bar shows the family pictures too.
QIcon ObjectTreeIcon(int index);
