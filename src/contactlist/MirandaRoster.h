#pragma once

#include "contactlist/PluginSelectors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TPluginSettings;

// The contact list that the Miranda view shows: groups with their members,
// contacts, meta-contacts with their sub-contacts, dividers. A built-in
// sample shows every kind of row; a roster file (JSON, see the README) lets
// an author try a case of their own.
struct TRosterItem
{
    enum TKind { Group, Contact, MetaContact, Divider, Info };

    TKind Kind = Contact;
    QString Name;
    QString Status = QStringLiteral("ONLINE"); // contacts
    QString Protocol = QStringLiteral("ICQ"); // contacts
    QString Rate = QStringLiteral("None");
    bool Open = true; // groups and meta-contacts
    bool Avatar = false;
    QString SecondLine, ThirdLine;
    bool Hot = false, Selected = false;
    QList<TRosterItem> Items; // a group's members, a meta-contact's sub-contacts
};

// An account of the status bar.
struct TRosterAccount
{
    QString Name;
    QString Status = QStringLiteral("ONLINE");
};

struct TRoster
{
    QString Profile = QStringLiteral("Default"); // what "%Profile%" shows
    QList<TRosterItem> Items;
    QList<TRosterAccount> Accounts;
    // The list frame's caption bar: none, as the plug-in starts, unless given.
    QString ListCaption;
    // Unread events: the event area shows them (and is hidden without any).
    QStringList Events;
    // The window's menu bar ("Menu", "Status"): off, as the plug-in starts.
    bool MenuBar = false;
    // "Module/Key" and a typed value ("b1", "sText"): put over the skin's settings.
    QList<std::pair<QString, QString>> Settings;

    static TRoster Sample();
    // Reads a roster file's text. False, with a message in `error`, for text
    // that is no roster; nothing is read then.
    static bool FromJson(const QByteArray &text, TRoster &roster, QString &error);
    // Reads a roster file: a regular file of at most 4 MB holding a roster.
    static bool FromFile(const QString &fileName, TRoster &roster, QString &error);
};

// One visible row of the list, top to bottom.
struct TRosterRow
{
    const TRosterItem *Item = nullptr;
    QList<int> Path; // the item's index in each list from the top
    QString Type; // "Group", "Contact", "MetaContact", "SubContact", "Divider", "Info"
    int Indent = 0;
    int Index = 0;
    QString GroupPos; // "First-Single", "First", "Mid", "Last"
    QString SubPos; // sub-contacts
    bool InGroup = false; // the row lies inside a group
    QString ParentFirst; // the "Group" key: the first row of the parent group's list
    int Online = 0, Total = 0; // groups: their counter
    bool Empty = false; // groups: no rows listed
};

// The rows the list shows: open groups and expanded meta-contacts show their members.
QList<TRosterRow> VisibleRows(const TRoster &roster);

// The roster's item at a row's path, to change it (open a group); nullptr
// when the roster holds no such item.
TRosterItem *FindRosterItem(TRoster &roster, const QList<int> &path);

// The status word a request carries: the known ones as they are, anything else OFFLINE.
QString RequestStatus(const QString &status);

// A yes-or-no value of a request, as the plug-in writes it: "True"/"False".
QString PluginTruth(bool value);

// The request the plug-in makes for a row (keys in its order); `id` is "Row"
// or "Ovl". Avatars count only when the settings show them.
TPluginMask RowRequest(const TRosterRow &row,
                       const TPluginSettings &settings,
                       bool selected,
                       bool hot,
                       const QString &id = QStringLiteral("Row"));
