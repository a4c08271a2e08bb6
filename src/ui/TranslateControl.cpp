/*
 * Puts language-file texts into Qt controls by key. PutText picks where the text goes from the
 * control's runtime type, trying specific widget classes before the generic window and page cases.
 * Tab and tool box pages are found by walking up to an enclosing container. TranslateWindow runs
 * the interface key table for one window class. It sends each entry to a window title, a control
 * text or hint, or a combo box or tree entry, and counts the texts it put.
 */
#include "ui/TranslateControl.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <QWidget>

namespace {

// A page of a tab widget or a tool box takes the text of its tab or band.
bool SetPageText(QWidget *page, const QString &text)
{
    // The walk goes past the direct parent because a tab widget keeps its pages inside an internal
    // stacked widget. A container that does not list `page` (indexOf returns -1) is passed over,
    // and the walk continues upward.
    for (QWidget *ancestor = page->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(ancestor)) {
            const int index = tabs->indexOf(page);
            if (index >= 0) {
                tabs->setTabText(index, text);
                return true;
            }
        }
        if (auto *toolBox = qobject_cast<QToolBox *>(ancestor)) {
            const int index = toolBox->indexOf(page);
            if (index >= 0) {
                toolBox->setItemText(index, text);
                return true;
            }
        }
    }
    return false;
}

bool PutText(QObject *control, const QString &found, bool asHint)
{
    // `text` has the line breaks converted for most controls; the window title branch below uses
    // the raw `found` instead.
    const QString text = LangLineBreaks(found);
    if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        group->setTitle(text);
    } else if (auto *action = qobject_cast<QAction *>(control)) {
        action->setText(text);
    } else if (auto *menu = qobject_cast<QMenu *>(control)) {
        menu->setTitle(text);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control)) {
        spin->setToolTip(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (asHint)
            button->setToolTip(text);
        else
            button->setText(text);
    } else if (auto *widget = qobject_cast<QWidget *>(control); widget && widget->isWindow()) {
        widget->setWindowTitle(found); // titles keep "\n" as written
    } else if (auto *page = qobject_cast<QWidget *>(control)) {
        return SetPageText(page, text);
    } else {
        return false;
    }
    return true;
}

// A negative index means the first top-level item itself. Otherwise the result is that item's
// child, or null when the tree is empty or the index is past its children.
QTreeWidgetItem *TreeNode(QTreeWidget *tree, int index)
{
    QTreeWidgetItem *root = tree->topLevelItem(0);
    if (!root || index < 0)
        return root;
    return root->child(index);
}

// Only combo boxes and trees have entries; any other control gives false.
bool TranslateEntry(const TLangFile &lang, QObject *control, int index, const QString &key)
{
    if (auto *list = qobject_cast<QComboBox *>(control))
        return TranslateListEntry(lang, list, index, key);
    if (auto *tree = qobject_cast<QTreeWidget *>(control))
        return TranslateTreeNode(lang, TreeNode(tree, index), key);
    return false;
}

} // namespace

bool TranslateControl(const TLangFile &lang, QObject *control, const QString &key, bool asHint)
{
    if (!control)
        return false;
    // With no text for the key, or a control kind PutText does not handle, the result is false.
    const std::optional<QString> found = lang.Find(key);
    return found && PutText(control, *found, asHint);
}

bool TranslateControl(QObject *control, const QString &key, bool asHint)
{
    return TranslateControl(CurrentLangTexts(), control, key, asHint);
}

bool TranslateListEntry(const TLangFile &lang, QComboBox *list, int index, const QString &key)
{
    // An index outside 0..count-1 is refused before the lookup.
    if (!list || index < 0 || index >= list->count())
        return false;
    const std::optional<QString> found = lang.Find(key);
    if (!found)
        return false;
    list->setItemText(index, *found);
    return true;
}

bool TranslateTreeNode(const TLangFile &lang, QTreeWidgetItem *node, const QString &key)
{
    if (!node)
        return false;
    const std::optional<QString> found = lang.Find(key);
    if (!found)
        return false;
    // Only column 0 is set; the other columns keep their text.
    node->setText(0, *found);
    return true;
}

int TranslateWindow(const TLangFile &lang, QWidget *window, const QString &windowClass)
{
    if (!window)
        return 0;
    int count = 0;
    // Entries for other window classes are skipped, so one table serves every window.
    for (const TInterfaceKey &entry : AllInterfaceKeys()) {
        if (entry.Window != windowClass)
            continue;
        bool put = false;
        switch (entry.Target) {
        case TLangTarget::Form:
            if (const std::optional<QString> found = lang.Find(entry.Key)) {
                window->setWindowTitle(*found);
                put = true;
            }
            break;
        case TLangTarget::Text:
        case TLangTarget::Hint:
            // findChild searches all descendants by object name. A missing control gives null,
            // which TranslateControl turns into false.
            put = TranslateControl(lang,
                                   window->findChild<QObject *>(entry.Control),
                                   entry.Key,
                                   entry.Target == TLangTarget::Hint);
            break;
        case TLangTarget::Entry:
            put = TranslateEntry(lang,
                                 window->findChild<QObject *>(entry.Control),
                                 entry.Index,
                                 entry.Key);
            break;
        }
        // Only entries that actually put a text count; missing keys and missing controls add
        // nothing.
        count += put ? 1 : 0;
    }
    return count;
}
