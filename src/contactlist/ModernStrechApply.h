#pragma once

#include "contactlist/Parametrs.h"
#include "core/StrechApplyCommand.h"

#include <QRect>
#include <QString>
#include <optional>

class TModernSkinManager;

// The stretch dialog's Apply on one state of a contact-list object, as one
// step of the skin's undo stack. Redo hands the new record to the object the
// way the object kind asks:
//
//   state | frame button | single-state | three-state / tool bar | row element
//   1     | family, 1 (*)| the object   | object or tool bar, 1  | rows, 1
//   2, 3  | family, n    | -            | object or tool bar, n  | rows, n
//   4..6  | family, n    | -            | -                      | rows, n
//
// (*) and the button takes its image's size, keeping its place. A dash is a
// state the object does not have: nothing is handed on. Undo gives the
// object its previous record (and size) back. No file is deleted (see
// TStrechApplyCommand).
class TModernStrechApply : public TStrechApplyCommand
{
public:
    TModernStrechApply(TModernSkinManager &manager,
                       const QString &target,
                       int state,
                       const TParametrs &record,
                       const QString &droppedFile = QString(),
                       const QString &importedFile = QString(),
                       QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;

    // The record the object holds for that state; none for a state the
    // object kind does not have (a dash of the table) or no such object. A
    // state whose fields cannot be read gives EmptyParametrs.
    static std::optional<TParametrs>
    CurrentRecord(const TModernSkinManager &manager, const QString &target, int state);

    QString Target() const { return m_target; }
    int State() const { return m_state; }
    const TParametrs &Before() const { return m_before; }
    const TParametrs &After() const { return m_after; }

private:
    void Write(const TParametrs &record);
    // The frame button's place and size, or none for any other object.
    std::optional<QRect> ButtonGeometry() const;
    void SetButtonGeometry(const QRect &geometry);

    TModernSkinManager &m_manager;
    QString m_target;
    int m_state;
    TParametrs m_before;
    TParametrs m_after;
    std::optional<QRect> m_geometryBefore;
};
