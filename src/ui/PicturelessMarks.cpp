/*
 * Marks, in the first column of a two-level tree, the nodes whose names match the modern skin's
 * pictureless objects. The root is matched as "Window" and each grandchild by its text. Marks are
 * shown with colour, italics and a hint tooltip, and are kept in a custom item role that Marked
 * reads. Schedule defers Refresh to a zero-interval single-shot timer, so several requests in one
 * event-loop pass cost one scan.
 */
#include "PicturelessMarks.h"

#include "WizardState.h"

#include "contactlist/PicturelessObjects.h"
#include "i18n/LangConsts.h"

#include <QBrush>
#include <QFont>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>

namespace {

// This is a private item role, so the mark does not clash with display or edit data.
constexpr int MarkRole = Qt::UserRole + 20;
// Readable on the light themes and unlike the tree's own colours.
const QColor MarkColour(176, 48, 0);

void Mark(QTreeWidgetItem *node, bool marked)
{
    // Unchanged nodes are left alone: each change repaints the tree.
    if (TPicturelessMarks::Marked(node) == marked
        && (!marked || node->toolTip(0) == MsgPicturelessHint))
        return;
    node->setData(0, MarkRole, marked);
    node->setForeground(0, marked ? QBrush(MarkColour) : QBrush());
    QFont font = node->font(0);
    font.setItalic(marked);
    node->setFont(0, font);
    node->setToolTip(0, marked ? MsgPicturelessHint : QString());
}

} // namespace

TPicturelessMarks::TPicturelessMarks(QTreeWidget *tree, const TSkinManagers &managers)
    : QObject(tree)
    , m_tree(tree)
    , m_managers(managers)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &TPicturelessMarks::Refresh);
}

void TPicturelessMarks::Schedule()
{
    // Restarting a pending single-shot timer keeps it to one timeout.
    m_timer->start();
}

void TPicturelessMarks::Refresh()
{
    // Stopping the timer lets a direct call cancel a Refresh that is still pending.
    m_timer->stop();
    QTreeWidgetItem *root = m_tree->topLevelItem(0);
    // An empty tree has nothing to mark.
    if (!root)
        return;
    QSet<QString> names;
    // Without a modern manager the name set stays empty, so every node is unmarked.
    if (m_managers.Modern)
        for (const TPicturelessObject &object : PicturelessObjects(*m_managers.Modern))
            names.insert(object.Name);
    Mark(root, names.contains(QStringLiteral("Window")));
    for (int g = 0; g < root->childCount(); ++g) {
        QTreeWidgetItem *group = root->child(g);
        for (int k = 0; k < group->childCount(); ++k)
            Mark(group->child(k), names.contains(group->child(k)->text(0)));
    }
}

bool TPicturelessMarks::Marked(const QTreeWidgetItem *node)
{
    // A null node counts as unmarked.
    return node && node->data(0, MarkRole).toBool();
}
