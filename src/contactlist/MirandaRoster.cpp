/*
 * Turns a roster into what the Miranda view draws. A built-in sample or a JSON roster file becomes
 * a tree of TRosterItem, VisibleRows flattens its open parts into rows, and RowRequest turns one
 * row into the plug-in's request. FromFile reads a size-bounded file and hands its bytes to
 * FromJson, which uses TRosterReader to walk nested lists. While it reads, one shared item counter
 * and a depth bound limit what a file can make it build. Each TRosterRow points at an item inside
 * the roster it was built from, so rows have to be rebuilt whenever that roster is changed,
 * replaced or copied.
 */
#include "contactlist/MirandaRoster.h"

#include "contactlist/PluginSkin.h"
#include "core/TextCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A roster file comes from anywhere: these bound what it can make us build.
constexpr int DeepestNesting = 16;
// Counted across the whole file, not per list: TRosterReader keeps one counter for every entry at
// every depth, so 5000 entries spread over nested groups fail just as 5000 at the top do.
constexpr int MostItems = 5000;
// Longer strings are cut to their first 200 characters, not rejected.
constexpr int LongestText = 200;
constexpr int MostEvents = 8;

TRosterItem Contact(const QString &name, const QString &status, const QString &protocol)
{
    TRosterItem item;
    item.Name = name;
    item.Status = status;
    item.Protocol = protocol;
    return item;
}

TRosterItem Group(const QString &name, bool open, const QList<TRosterItem> &items)
{
    TRosterItem item;
    item.Kind = TRosterItem::Group;
    item.Name = name;
    item.Open = open;
    item.Items = items;
    return item;
}

// A row's place in its list. Group positions say "Mid" where sub-contact
// positions say "Middle".
QString PositionOf(qsizetype i, qsizetype count, const QString &middle)
{
    // Example with three rows: index 0 gives First, 1 gives `middle`, 2 gives Last; with two rows
    // there is no middle, and a single row is First-Single whatever i is.
    if (count == 1)
        return QStringLiteral("First-Single");
    if (i == 0)
        return QStringLiteral("First");
    return i + 1 == count ? QStringLiteral("Last") : middle;
}

bool IsContact(const TRosterItem &item)
{
    return item.Kind == TRosterItem::Contact || item.Kind == TRosterItem::MetaContact;
}

// Online and total members of a group and all its sub-groups.
void Count(const QList<TRosterItem> &items, int &online, int &total)
{
    // Recurses into sub-groups only: a meta-contact counts once, by its own status, and its
    // sub-contacts are never visited; dividers and info rows count for nothing. In the sample,
    // Friends counts Alice, Bob, Carol, Frank, and Dave and Eve of Work: total 6, online 5, since
    // only Eve is offline.
    for (const TRosterItem &item : items) {
        if (item.Kind == TRosterItem::Group) {
            Count(item.Items, online, total);
        } else if (IsContact(item)) {
            ++total;
            // Goes through RequestStatus, so any status word it does not know, a lower-case one
            // included, counts as offline.
            if (RequestStatus(item.Status) != QLatin1String("OFFLINE"))
                ++online;
        }
    }
}

QString TypeOf(TRosterItem::TKind kind)
{
    switch (kind) {
    case TRosterItem::Group:
        return QStringLiteral("Group");
    case TRosterItem::MetaContact:
        return QStringLiteral("MetaContact");
    case TRosterItem::Divider:
        return QStringLiteral("Divider");
    case TRosterItem::Info:
        return QStringLiteral("Info");
    case TRosterItem::Contact:
        break;
    }
    return QStringLiteral("Contact");
}

void Walk(const QList<TRosterItem> &list,
          int indent,
          bool inGroup,
          const QString &groupKey,
          const QList<int> &path,
          QList<TRosterRow> &rows)
{
    // Index is the row's place in the whole flattened list, taken as rows.size() before the row is
    // appended, so the top row is 0 and numbering runs on through every nesting level; a group's
    // row always comes before its members.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const TRosterItem &item = list[i];
        TRosterRow row;
        // A pointer into `list`, which belongs to the roster: it stays valid only while that
        // roster is neither changed nor destroyed.
        row.Item = &item;
        // Example: Work, the fourth member of the first top-level group, gets {0, 3}, and Dave
        // inside it {0, 3, 0}; FindRosterItem follows these indices back.
        row.Path = path + QList<int> { int(i) };
        row.Type = TypeOf(item.Kind);
        row.Indent = indent;
        row.Index = int(rows.size());
        row.GroupPos = PositionOf(i, list.size(), QStringLiteral("Mid"));
        row.InGroup = inGroup;
        row.ParentFirst = groupKey;
        if (item.Kind == TRosterItem::Group) {
            Count(item.Items, row.Online, row.Total);
            row.Empty = item.Items.isEmpty();
        }
        rows << row;
        // Only open groups recurse. The members' Group key is the name of the first entry of the
        // list holding the group, not the group's own name: in the sample, Friends' members carry
        // "Friends", while Dave and Eve, members of Work, carry "Alice", the first member of
        // Friends. Top-level rows get an empty key and InGroup false.
        if (item.Kind == TRosterItem::Group && item.Open)
            Walk(item.Items, indent + 1, true, list.first().Name, row.Path, rows);
        if (item.Kind == TRosterItem::MetaContact && item.Open) {
            // Sub-contacts take their place in the group from their meta-contact.
            for (qsizetype j = 0; j < item.Items.size(); ++j) {
                // Each sub-contact starts as a copy of its meta-contact's row, so it keeps the
                // meta's Indent and GroupPos, and only the fields below are replaced. InGroup is
                // forced true, even at the top level, and the Group key is the first name in the
                // list that holds the meta-contact. The sub-contacts' own Items are not walked.
                TRosterRow sub = row;
                sub.Item = &item.Items[j];
                sub.Path = row.Path + QList<int> { int(j) };
                sub.Type = QStringLiteral("SubContact");
                sub.Index = int(rows.size());
                sub.SubPos = PositionOf(j, item.Items.size(), QStringLiteral("Middle"));
                sub.InGroup = true;
                sub.ParentFirst = list.first().Name;
                rows << sub;
            }
        }
    }
}

QString TextOf(const QJsonObject &object, const char *key, const QString &fallback = {})
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Anything but a JSON string (a number, null, an absent key) yields the fallback, so a value
    // of the wrong type keeps the default rather than failing.
    return value.isString() ? value.toString().left(LongestText) : fallback;
}

class TRosterReader
{
public:
    bool ReadList(const QJsonValue &value, QList<TRosterItem> &items, int depth)
    {
        // An absent "list" key is an empty list; a present one of any other type fails.
        if (value.isUndefined())
            return true;
        if (!value.isArray())
            return Fail(QStringLiteral("\"list\" must be an array"));
        // The top level is depth 0, so 17 levels of lists are accepted.
        if (depth > DeepestNesting)
            return Fail(QStringLiteral("lists nest deeper than %1").arg(DeepestNesting));
        for (const QJsonValue &entry : value.toArray()) {
            // The counter rises before the entry's type is checked and is shared by every
            // recursive call.
            if (++m_items > MostItems)
                return Fail(QStringLiteral("more than %1 rows").arg(MostItems));
            if (!entry.isObject())
                return Fail(QStringLiteral("every entry of a list must be an object"));
            TRosterItem item;
            if (!ReadItem(entry.toObject(), item, depth))
                return false;
            items << item;
        }
        return true;
    }

    QString Error;

private:
    bool Fail(const QString &message)
    {
        Error = message;
        return false;
    }

    bool ReadItem(const QJsonObject &object, TRosterItem &item, int depth)
    {
        // The table's order decides the kind when an entry holds several of these keys as strings:
        // "group" wins over "contact", and so on down.
        const std::pair<const char *, TRosterItem::TKind> kinds[]
            = { { "group", TRosterItem::Group },
                { "contact", TRosterItem::Contact },
                { "meta", TRosterItem::MetaContact },
                { "divider", TRosterItem::Divider },
                { "info", TRosterItem::Info } };
        bool found = false;
        for (const auto &[key, kind] : kinds)
            if (object.value(QLatin1String(key)).isString()) {
                item.Kind = kind;
                item.Name = TextOf(object, key);
                found = true;
                break;
            }
        if (!found)
            return Fail(QStringLiteral(
                "an entry names no \"group\", \"contact\", \"meta\", \"divider\" or \"info\""));
        // Absent keys keep TRosterItem's defaults (ONLINE, ICQ, None), except that a
        // meta-contact's protocol defaults to MetaContacts.
        item.Status = TextOf(object, "status", item.Status);
        item.Protocol = TextOf(
            object,
            "protocol",
            item.Kind == TRosterItem::MetaContact ? QStringLiteral("MetaContacts") : item.Protocol);
        item.Rate = TextOf(object, "rate", item.Rate);
        // Only groups default to open; contacts and meta-contacts default to closed, so a
        // meta-contact shows its sub-contacts only with "open": true.
        item.Open = object.value(QLatin1String("open")).toBool(item.Kind == TRosterItem::Group);
        item.Avatar = object.value(QLatin1String("avatar")).toBool(false);
        item.SecondLine = TextOf(object, "second");
        item.ThirdLine = TextOf(object, "third");
        item.Hot = object.value(QLatin1String("hot")).toBool(false);
        item.Selected = object.value(QLatin1String("selected")).toBool(false);
        // Any kind may carry a "list"; it is read one level deeper and counts against
        // DeepestNesting.
        return ReadList(object.value(QLatin1String("list")), item.Items, depth + 1);
    }

    int m_items = 0;
};

} // namespace

QString RequestStatus(const QString &status)
{
    // The match is case-sensitive: "online" or an empty status becomes OFFLINE.
    static const QStringList known
        = { QStringLiteral("ONLINE"),    QStringLiteral("AWAY"),     QStringLiteral("DND"),
            QStringLiteral("NA"),        QStringLiteral("OCCUPIED"), QStringLiteral("FREECHAT"),
            QStringLiteral("INVISIBLE"), QStringLiteral("IDLE") };
    return known.contains(status) ? status : QStringLiteral("OFFLINE");
}

TRoster TRoster::Sample()
{
    // Covers each kind of row and state: a selected contact (Bob), a closed meta-contact with two
    // sub-contacts (Carol), an open nested group (Work), a hot contact (Frank), a closed group
    // (Family), top-level contacts and a divider. Its visible rows are Friends, Alice, Bob, Carol,
    // Work, Dave, Eve, Frank, Family, Grace, the divider and Heidi: twelve, indices 0 to 11.
    TRoster roster;
    TRosterItem bob
        = Contact(QStringLiteral("Bob"), QStringLiteral("AWAY"), QStringLiteral("Jabber"));
    bob.Selected = true;
    TRosterItem carol;
    carol.Kind = TRosterItem::MetaContact;
    carol.Name = QStringLiteral("Carol");
    carol.Protocol = QStringLiteral("MetaContacts");
    carol.Open = false;
    carol.Items
        = { Contact(QStringLiteral("Carol"), QStringLiteral("ONLINE"), QStringLiteral("ICQ")),
            Contact(QStringLiteral("Carol"), QStringLiteral("OFFLINE"), QStringLiteral("Jabber")) };
    TRosterItem frank
        = Contact(QStringLiteral("Frank"), QStringLiteral("ONLINE"), QStringLiteral("Jabber"));
    frank.Hot = true;
    const TRosterItem work = Group(
        QStringLiteral("Work"),
        true,
        { Contact(QStringLiteral("Dave"), QStringLiteral("DND"), QStringLiteral("ICQ")),
          Contact(QStringLiteral("Eve"), QStringLiteral("OFFLINE"), QStringLiteral("ICQ")) });
    TRosterItem divider;
    divider.Kind = TRosterItem::Divider;
    divider.Name = QStringLiteral("Offline");
    roster.Items = {
        Group(QStringLiteral("Friends"),
              true,
              { Contact(QStringLiteral("Alice"), QStringLiteral("ONLINE"), QStringLiteral("ICQ")),
                bob,
                carol,
                work,
                frank }),
        Group(QStringLiteral("Family"),
              false,
              { Contact(QStringLiteral("Mum"), QStringLiteral("ONLINE"), QStringLiteral("ICQ")),
                Contact(QStringLiteral("Dad"), QStringLiteral("OFFLINE"), QStringLiteral("ICQ")) }),
        Contact(QStringLiteral("Grace"), QStringLiteral("ONLINE"), QStringLiteral("Jabber")),
        divider,
        Contact(QStringLiteral("Heidi"), QStringLiteral("OFFLINE"), QStringLiteral("ICQ")),
    };
    roster.Accounts = { { QStringLiteral("ICQ"), QStringLiteral("ONLINE") },
                        { QStringLiteral("Jabber"), QStringLiteral("AWAY") } };
    return roster;
}

bool TRoster::FromFile(const QString &fileName, TRoster &roster, QString &error)
{
    // A roster is a small text file: anything larger, or no regular file
    // (a device, a pipe), is no roster and is never read whole.
    constexpr qint64 LargestRoster = 4 * 1024 * 1024;
    QByteArray text;
    // Short-circuits: a file that ReadBoundedFile refuses is never parsed, and whichever step
    // fails leaves its message in `error`.
    return ReadBoundedFile(fileName, LargestRoster, text, &error) && FromJson(text, roster, error);
}

bool TRoster::FromJson(const QByteArray &text, TRoster &roster, QString &error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError) {
        error
            = QStringLiteral("not JSON (%1 at byte %2)").arg(parse.errorString()).arg(parse.offset);
        return false;
    }
    if (!document.isObject()) {
        error = QStringLiteral("a roster is a JSON object");
        return false;
    }
    const QJsonObject object = document.object();
    // Everything is built into `read` and assigned to `roster` only at the end, so any failure
    // leaves the caller's roster as it was.
    TRoster read;
    read.Profile = TextOf(object, "profile", read.Profile);
    TRosterReader reader;
    if (!reader.ReadList(object.value(QLatin1String("list")), read.Items, 0)) {
        error = reader.Error;
        return false;
    }
    // A present "accounts" array replaces the sample's accounts, even when empty, and at most 32
    // are kept; an absent or non-array value keeps the sample's two. Entries that are not objects
    // become accounts with an empty name and ONLINE status.
    if (object.value(QLatin1String("accounts")).isArray()) {
        read.Accounts.clear();
        const QJsonArray accounts = object.value(QLatin1String("accounts")).toArray();
        // A status bar holds a few accounts; more are not drawn.
        for (qsizetype i = 0; i < std::min<qsizetype>(accounts.size(), 32); ++i) {
            const QJsonObject account = accounts.at(i).toObject();
            read.Accounts << TRosterAccount { TextOf(account, "name"),
                                              TextOf(account, "status", QStringLiteral("ONLINE")) };
        }
    } else {
        read.Accounts = Sample().Accounts;
    }
    read.ListCaption = TextOf(object, "caption");
    read.MenuBar = object.value(QLatin1String("menuBar")).toBool(false);
    // A non-array "events" yields no events; entries that are not strings become empty strings
    // rather than failing.
    const QJsonArray events = object.value(QLatin1String("events")).toArray();
    // The event area lists a few events; more are not drawn.
    for (qsizetype i = 0; i < std::min<qsizetype>(events.size(), MostEvents); ++i)
        read.Events << events.at(i).toString().left(LongestText);
    const QJsonObject settings = object.value(QLatin1String("settings")).toObject();
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        // The slash is required because ApplySettings splits each key at its first slash into
        // module and key.
        if (!it.key().contains(u'/') || !it.value().isString()) {
            error = QStringLiteral("a setting is \"Module/Key\": \"typed value\" (e.g. \"b1\")");
            return false;
        }
        read.Settings << std::pair { it.key(), it.value().toString().left(LongestText) };
    }
    roster = read;
    return true;
}

TRosterItem *FindRosterItem(TRoster &roster, const QList<int> &path)
{
    // Each index selects an item in the current list, and the next index goes into that item's
    // Items. An empty path returns nullptr, as does an index out of range at any level. The
    // pointer stays valid only until the roster's lists change.
    QList<TRosterItem> *list = &roster.Items;
    TRosterItem *item = nullptr;
    for (const int i : path) {
        if (i < 0 || i >= list->size())
            return nullptr;
        item = &(*list)[i];
        list = &item->Items;
    }
    return item;
}

QList<TRosterRow> VisibleRows(const TRoster &roster)
{
    QList<TRosterRow> rows;
    if (!roster.Items.isEmpty())
        Walk(roster.Items, 0, false, QString(), {}, rows);
    return rows;
}

QString PluginTruth(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

TPluginMask RowRequest(const TRosterRow &row,
                       const TPluginSettings &settings,
                       bool selected,
                       bool hot,
                       const QString &id)
{
    // Each name is interned once, on the first call, and reused by later calls.
    static const int module = PluginName(u"Module");
    static const int idName = PluginName(u"ID");
    static const int type = PluginName(u"Type");
    static const int open = PluginName(u"Open");
    static const int isEmpty = PluginName(u"IsEmpty");
    static const int subPos = PluginName(u"SubPos");
    static const int protocol = PluginName(u"Protocol");
    static const int rootGroup = PluginName(u"RootGroup");
    static const int status = PluginName(u"Status");
    static const int hasAvatar = PluginName(u"HasAvatar");
    static const int rate = PluginName(u"Rate");
    static const int groupPos = PluginName(u"GroupPos");
    static const int selectedName = PluginName(u"Selected");
    static const int hotName = PluginName(u"Hot");
    static const int odd = PluginName(u"Odd");
    static const int indent = PluginName(u"Indent");
    static const int index = PluginName(u"Index");
    static const int name = PluginName(u"Name");
    static const int group = PluginName(u"Group");

    const TRosterItem &item = *row.Item;
    const bool divider = row.Type == QLatin1String("Divider");
    // True for Contact, MetaContact and SubContact alike, so all three carry the protocol, status,
    // avatar and rate keys.
    const bool contact = row.Type.endsWith(QLatin1String("Contact"));
    TPluginMask request;
    request.Add(module, QStringLiteral("CL"));
    request.Add(idName, id);
    request.Add(type, row.Type);
    if (row.Type == QLatin1String("Group") || row.Type == QLatin1String("MetaContact"))
        request.Add(open, PluginTruth(item.Open));
    if (row.Type == QLatin1String("Group"))
        request.Add(isEmpty, PluginTruth(row.Empty));
    if (row.Type == QLatin1String("SubContact"))
        request.Add(subPos, row.SubPos);
    if (contact) {
        request.Add(protocol, item.Protocol);
        request.Add(rootGroup, PluginTruth(row.Indent == 0));
        request.Add(status, RequestStatus(item.Status));
        request.Add(
            hasAvatar,
            PluginTruth(item.Avatar
                        && settings.Int(QStringLiteral("CList"), QStringLiteral("AvatarsShow"))));
        request.Add(rate, item.Rate);
    }
    request.Add(groupPos, row.GroupPos);
    // A divider is never Selected or Hot, whatever the caller passes.
    request.Add(selectedName, PluginTruth(selected && !divider));
    request.Add(hotName, PluginTruth(hot && !divider));
    // Parity of the flattened index: the top row, index 0, is even.
    request.Add(odd, PluginTruth(row.Index % 2 == 1));
    request.Add(indent, QString::number(row.Indent));
    request.Add(index, QString::number(row.Index));
    // Commas become dots, e.g. "Smith, J" gives "Smith. J", since commas separate the keys in
    // request strings such as "Main,ID=Background".
    request.Add(name, QString(item.Name).replace(u',', u'.'));
    if (row.InGroup)
        request.Add(group, QString(row.ParentFirst).replace(u',', u'.'));
    return request;
}
