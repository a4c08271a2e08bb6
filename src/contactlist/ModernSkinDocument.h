#pragma once

#include "contactlist/ModernSkinOrigin.h"
#include "contactlist/Parametrs.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

class TQelItem;

// One object of the skin as the writer sees it, in the writer's walk order.
struct TWrittenObject
{
    const TQelItem *Item = nullptr; // the object's preview item (its identity)
    QList<TStateLines> States; // in the order the selectors are written
    QString ButtonLine; // a frame button's "#ID=..." line, else empty
    QString Conditions; // a row element's conditions, else empty
};

// The values the writer puts outside the object lines.
struct TSkinFileValues
{
    QList<std::pair<QString, QString>> Description; // [Skin_Description_Section] keys, values
    QList<std::pair<QString, int>> Margins; // [CLUI] keys and values
    QString DateLine; // ";Mod by Tavrelle ... at ..."
};

// A *.msf file as it was read, kept so that saving the skin again writes the
// file's own lines and changes only those of what was edited: the blanks,
// letter case, comments, text and font objects, foreign sections and
// selector numbers of everything else stay as and where they were.
//
// Each object read from the file carries, on its preview item, where its
// lines stand (TObjectOrigin); right after the load the document notes what
// every such object writes. Saving then compares:
//   - a state that still writes what it wrote keeps its lines;
//   - a changed state rewrites its glyph line in place (only the fields that
//     changed), or, when other selectors share that glyph, gets a glyph line
//     of its own beside it and its selectors point there;
//   - a state that lost its graphic loses its selectors (and its glyph line
//     when nothing else names it); a state that gained one gets new lines;
//   - a new object's lines go into the blocks of their kind, with selector
//     numbers no kept line uses, placed before any kept selector that would
//     otherwise match first; a deleted object's lines go.
// Description values and margins are replaced in place, and the date line
// replaces the file's own Tavrelle date line or is added at the end.
class TModernSkinDocument
{
public:
    explicit TModernSkinDocument(const QStringList &lines);

    const QStringList &Lines() const { return m_lines; }

    // A file that is exactly what the design's writer makes of its skin is
    // written that way again (renumbered, in the usual order) after an edit.
    bool DesignLayout() const { return m_designLayout; }
    void SetDesignLayout(bool value) { m_designLayout = value; }

    // Marks the item as the object read from the lines of `origin`.
    void Attach(TQelItem *item, const TObjectOrigin &origin);
    // The mark Attach leaves on an item, to be handed on to an item that takes
    // its place (an object whose deletion is undone).
    static QVariant OriginMark(const TQelItem *item);
    static void SetOriginMark(TQelItem *item, const QVariant &mark);
    // Notes what each attached object writes now (right after the load).
    void TakeSnapshot(const QList<TWrittenObject> &objects);

    // The file's lines with the changes of the current skin.
    QStringList Write(const QList<TWrittenObject> &objects, const TSkinFileValues &values) const;

    // A date line the writer adds (";Created by Tavrelle ..." or ";Mod by ...").
    static bool IsDateLine(const QString &line);

private:
    struct TSnapshot
    {
        QList<TStateLines> States; // by state number - 1
        QString ButtonLine;
        QString Conditions;
    };

    int OriginIndex(const TQelItem *item) const;

    QStringList m_lines;
    int m_id = 0;
    bool m_designLayout = false;
    QList<TObjectOrigin> m_origins;
    QList<TSnapshot> m_snapshots;
};
