#include "core/SkinCommand.h"

#include <QUndoStack>
#include <typeinfo>

namespace {

// The one id of mergeable skin commands (QUndoStack tries mergeWith only
// between commands of equal id).
constexpr int MergeableId = 0x5ce1;

} // namespace

TSkinCommand::TSkinCommand(const QString &text, const TMergeKey &key)
    : m_key(key)
{
    setText(text);
}

int TSkinCommand::id() const
{
    return m_key.IsEmpty() ? -1 : MergeableId;
}

bool TSkinCommand::SameRun(const QUndoCommand *other) const
{
    const auto *command = dynamic_cast<const TSkinCommand *>(other);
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
