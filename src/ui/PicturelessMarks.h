#pragma once

#include <QObject>

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
struct TSkinManagers;

// Marks the object tree's nodes of objects that a save would leave out, or
// cut, for want of a picture: a distinct colour and a hint that says why.
// The marks follow the skin once the commands of a moment have run, so a
// run of edits of a large skin pays for one walk over its objects.
class TPicturelessMarks : public QObject
{
public:
    // The tree's root node is the window, its groups' children the objects.
    TPicturelessMarks(QTreeWidget *tree, const TSkinManagers &managers);

    // Marks again when the event loop next runs.
    void Schedule();
    // Marks now.
    void Refresh();

    // Whether a node carries the mark.
    static bool Marked(const QTreeWidgetItem *node);

private:
    QTreeWidget *m_tree;
    const TSkinManagers &m_managers;
    QTimer *m_timer;
};
