#pragma once

#include "contactlist/ModernSkinManager.h"
#include "core/SkinCommand.h"

#include <functional>

// The commands that change a contact-list skin (see core/SkinCommand.h for
// how commands reach the skin's stack and how the editor follows them).

// Any change of one object, made through the object's own setters by
// `change`, and undone by giving the object back the command line it had.
// Commands of one run merge: the run's first state is kept for undo and its
// last for redo. The object is the command's subject both ways.
//
//     PushSkinCommand(manager.UndoStack(),
//                     new TModernObjectCommand(manager, name, &MsgCommandGraphics,
//                                              [=](TModernSkinManager &m) {
//                         m.GetBLof(name)->SetParametrsStruct(name, slot, parametrs);
//                     }));
//
// (MsgCommandGraphics standing for a message text of i18n/LangConsts.h.)
class TModernObjectCommand : public TSkinCommand
{
public:
    using TChange = std::function<void(TModernSkinManager &)>;

    // `changesSkin`: whether `change` would change anything (the caller
    // knows; a command that changes nothing is not pushed).
    // `commandName`: a message text of the program (i18n/LangConsts.h).
    TModernObjectCommand(TModernSkinManager &manager,
                         const QString &name,
                         const QString *commandName,
                         TChange change,
                         const TMergeKey &key = {},
                         bool changesSkin = true);

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand *other) override;
    bool ChangesSkin() const override { return m_changesSkin; }

private:
    TModernSkinManager &m_manager;
    QString m_name;
    TChange m_change;
    bool m_changesSkin;
    bool m_done = false;
    TModernObjectSnapshot m_before;
    TModernObjectSnapshot m_after;
};

// Creates an object by the manager's element index (CreateObject); undo
// destroys it, redo puts the very same object back (same name, place and
// graphics). The new object is the subject after redo.
class TModernCreateObjectCommand : public TSkinCommand
{
public:
    // `command`: a frame button's whole descriptor line (see CreateObject).
    TModernCreateObjectCommand(TModernSkinManager &manager,
                               int index,
                               const QString &elementType,
                               const QString &command = QString());

    void redo() override;
    void undo() override;
    // A singleton that exists already is not made again.
    bool ChangesSkin() const override;
    QString SubjectAfterRedo() const override { return m_snapshot.Name; }
    QString SubjectAfterUndo() const override { return QString(); }
    // The name of the object made (empty until the command has run).
    QString Name() const { return m_snapshot.Name; }

private:
    TModernSkinManager &m_manager;
    int m_index;
    QString m_elementType;
    QString m_command;
    bool m_done = false;
    TModernObjectSnapshot m_snapshot;
};

// Destroys an object; undo puts it back in its place with its graphics
// (its image files stay in the work folder until the skin is saved).
class TModernDestroyObjectCommand : public TSkinCommand
{
public:
    TModernDestroyObjectCommand(TModernSkinManager &manager, const QString &name);

    void redo() override;
    void undo() override;
    bool ChangesSkin() const override;
    QString SubjectAfterRedo() const override { return QString(); }
    QString SubjectAfterUndo() const override { return m_snapshot.Name; }

private:
    TModernSkinManager &m_manager;
    QString m_name;
    bool m_done = false;
    TModernObjectSnapshot m_snapshot;
};

// The four client margins.
enum class TModernMargin { Top, Left, Right, Bottom };

// Sets a margin (and lays the preview out again).
TSkinCommand *
NewModernMarginCommand(TModernSkinManager &manager, TModernMargin margin, int value, int run);
// A margin the user already changed live by dragging its guide from `before`.
TSkinCommand *NewModernMarginCommand(
    TModernSkinManager &manager, TModernMargin margin, int before, int value, int run);

// The skin's description fields of the save page.
enum class TModernDescription { Name, SubStyle, Author, Contact, URL, Folder, Note };

TSkinCommand *NewModernDescriptionCommand(TModernSkinManager &manager,
                                          TModernDescription field,
                                          const QString &text,
                                          int run);

// A frame button's place and size (SetPosAndSize of its family).
TSkinCommand *NewModernPositionCommand(
    TModernSkinManager &manager, const QString &name, int x, int y, int w, int h, int run);
// A frame button's binding and service flag (SetBindingType of its family).
TSkinCommand *
NewModernBindingCommand(TModernSkinManager &manager, const QString &name, int type, bool service);
// A frame button's hint (SetHint of its family).
TSkinCommand *NewModernHintCommand(TModernSkinManager &manager,
                                   const QString &name,
                                   const QString &hint,
                                   int run);
