/*
 * Gives each skin command its shown name, built from a message text and an object, and one shared
 * merge id for keyed commands, and routes commands onto an undo stack, dropping any TSkinCommand
 * that would change nothing.
 */
#include "core/SkinCommand.h"

#include <QUndoStack>
#include <typeinfo>

namespace {

// The one id of mergeable skin commands (QUndoStack tries mergeWith only
// between commands of equal id).
constexpr int MergeableId = 0x5ce1;

} // namespace

TSkinCommand::TSkinCommand(const QString *name, const QString &object, const TMergeKey &key)
    : m_name(name)
    , m_object(object)
    , m_key(key)
{
    Retranslate();
}

void TSkinCommand::Retranslate()
{
    const QString name = m_name ? *m_name : QString();
    // An empty object leaves the bare name; otherwise the object follows it in brackets, as "name
    // (object)".
    setText(m_object.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, m_object));
}

void TSkinCommand::SetObject(const QString &object)
{
    m_object = object;
    Retranslate();
}

void RetranslateCommands(const QUndoStack *stack)
{
    if (!stack)
        return;
    // The stack hands out its commands read-only; naming one changes no skin.
    for (int i = 0; i < stack->count(); ++i)
        if (auto *command
            = dynamic_cast<TSkinCommand *>(const_cast<QUndoCommand *>(stack->command(i))))
            command->Retranslate();
}

int TSkinCommand::id() const
{
    // Returning -1 keeps QUndoStack from ever calling mergeWith for a command without a key.
    return m_key.IsEmpty() ? -1 : MergeableId;
}

bool TSkinCommand::SameRun(const QUndoCommand *other) const
{
    const auto *command = dynamic_cast<const TSkinCommand *>(other);
    // All keyed commands share one id, so the typeid check is what keeps two command classes with
    // an equal key from merging.
    return command && typeid(*command) == typeid(*this) && !m_key.IsEmpty()
        && command->m_key == m_key;
}

void PushSkinCommand(QUndoStack *stack, QUndoCommand *command)
{
    if (!command)
        return;
    if (const auto *skinCommand = dynamic_cast<const TSkinCommand *>(command);
        skinCommand && !skinCommand->ChangesSkin()) {
        delete command;
        return;
    }
    if (stack) {
        stack->push(command);
        return;
    }
    command->redo();
    delete command;
}
