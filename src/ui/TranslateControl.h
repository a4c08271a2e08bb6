#pragma once

#include "i18n/Translation.h"

#include <QString>

class QObject;
class QWidget;
class QComboBox;
class QTreeWidgetItem;

// Puts the text of `key` into a control; with no text for the key the
// control keeps its text. By the kind of control:
//   label, group box, tab page (its tab text), menu action -> text / title
//   spin box                                               -> tool tip
//   check box, tool button / push button                   -> tool tip when asHint, else text
//   top-level window                                       -> window title (no "\n" replacement)
// Returns true when a text was put.
bool TranslateControl(const TLangFile &lang, QObject *control, const QString &key, bool asHint);
// The same with CurrentLangTexts().
bool TranslateControl(QObject *control, const QString &key, bool asHint = false);

// Sets the entry `index` of a list to the text of `key` (no "\n" replacement).
bool TranslateListEntry(const TLangFile &lang, QComboBox *list, int index, const QString &key);
// Sets the first column of a tree node to the text of `key`.
bool TranslateTreeNode(const TLangFile &lang, QTreeWidgetItem *node, const QString &key);

// Runs every entry of AllInterfaceKeys() whose Window equals `windowClass`
// on `window`: the window's title, and each control found below it by object
// name (tree nodes of "ObjectTree" and list entries included). Controls that
// are not there are skipped (no window: nothing). Returns how many texts were
// put.
int TranslateWindow(const TLangFile &lang, QWidget *window, const QString &windowClass);
