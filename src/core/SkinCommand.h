#pragma once

#include <QString>
#include <QUndoCommand>
#include <functional>

class QUndoStack;

// Undo and redo of skin edits.
//
// Every change the editor makes to a skin is a command on that skin's
// QUndoStack (TQelAnyKernelPlatform::UndoStack(), one per skin manager):
//   - A command changes the model only through the model's own setters and
//     redraws through them; it never touches a widget.
//   - It reaches its stack through PushSkinCommand, which runs it (a command
//     that would change nothing is dropped, so it cannot cut the redo
//     history short).
//   - The editor's panels watch the stack (QUndoStack::indexChanged) and read
//     the model again; a command names the object to show afterwards
//     (Subject), so an undone deletion selects the object it brings back.
//   - A run of small edits of one value (spin-box steps, typing, arrow keys)
//     is one command: commands with the same TMergeKey merge. The editor
//     starts a new run whenever the focus or the selection moves.
//
// New commands derive from TSkinCommand, or are a TValueCommand of any
// value with a getter and a setter (margins, description texts, fonts,
// colours), or, for one contact-list object, a TModernObjectCommand
// (contactlist/ModernSkinCommands.h) that wraps any change of that object.

// What lets two commands merge: the same value changed within one run.
struct TMergeKey
{
    QString Value; // "BTNClose1/position", "margin/top", ...; empty: never merges
    int Run = 0;

    bool IsEmpty() const { return Value.isEmpty(); }
    bool operator==(const TMergeKey &) const = default;
};

class TSkinCommand : public QUndoCommand
{
public:
    // `name`: one of the program's message texts (i18n/LangConsts.h), so that
    // the command's name follows the interface language; `object`: the
    // object the command changes, shown after the name.
    explicit TSkinCommand(const QString *name,
                          const QString &object = {},
                          const TMergeKey &key = {});

    // Names the command again from its message text (after a language change).
    void Retranslate();

    // The object the editor shows after the command has run forward or back;
    // empty: the selection stays where it is while its object exists.
    virtual QString SubjectAfterRedo() const { return m_subject; }
    virtual QString SubjectAfterUndo() const { return m_subject; }
    // Whether running the command would change the skin.
    virtual bool ChangesSkin() const { return true; }

    // Every mergeable skin command shares one id; mergeWith compares keys.
    int id() const override;
    const TMergeKey &MergeKey() const { return m_key; }

protected:
    void SetSubject(const QString &name) { m_subject = name; }
    // The object shown in the command's name.
    void SetObject(const QString &object);
    // Whether `other` is a command of the same class in the same run.
    bool SameRun(const QUndoCommand *other) const;

private:
    const QString *m_name;
    QString m_object;
    TMergeKey m_key;
    QString m_subject;
};

// Names every command of a stack again in the current language.
void RetranslateCommands(const QUndoStack *stack);

// Hands a command to a stack, which runs it and keeps it for undo. Without a
// stack the command runs at once and is deleted. A TSkinCommand that changes
// nothing is deleted without running. Takes ownership of `command`.
void PushSkinCommand(QUndoStack *stack, QUndoCommand *command);

// Sets one value through a getter and a setter: redo sets the new value, undo
// the value it had before. Runs of the same key merge into one command, which
// goes away when the run ends on the value it started from.
template<class T> class TValueCommand : public TSkinCommand
{
public:
    using TGetter = std::function<T()>;
    using TSetter = std::function<void(const T &)>;

    // The value before is read when the command first runs. `name` as for
    // TSkinCommand.
    TValueCommand(const QString *name, TGetter get, TSetter set, T value, const TMergeKey &key = {})
        : TSkinCommand(name, QString(), key)
        , m_get(std::move(get))
        , m_set(std::move(set))
        , m_value(std::move(value))
    {
    }
    // For a value the user already put into the model live (a guide being
    // dragged): `before` is what it was when the drag began.
    TValueCommand(
        const QString *name, TGetter get, TSetter set, T before, T value, const TMergeKey &key = {})
        : TValueCommand(name, std::move(get), std::move(set), std::move(value), key)
    {
        m_before = std::move(before);
        m_haveBefore = true;
    }

    void redo() override
    {
        if (!m_haveBefore) {
            m_before = m_get();
            m_haveBefore = true;
        }
        m_set(m_value);
    }
    void undo() override { m_set(m_before); }
    bool ChangesSkin() const override
    {
        return m_haveBefore ? !(m_before == m_value) : !(m_get() == m_value);
    }
    bool mergeWith(const QUndoCommand *other) override
    {
        if (!SameRun(other))
            return false;
        m_value = static_cast<const TValueCommand *>(other)->m_value;
        setObsolete(m_before == m_value);
        return true;
    }

private:
    TGetter m_get;
    TSetter m_set;
    T m_before {};
    T m_value;
    bool m_haveBefore = false;
};
