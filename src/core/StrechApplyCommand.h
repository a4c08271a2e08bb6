#pragma once

#include "core/QelAnyKernelPlatform.h"

#include <QString>
#include <QUndoCommand>

// What the stretch dialog's Apply commands of both skin kinds share: the
// command never deletes a file. An image that the dialog dropped is named by
// DroppedFile(), one that it brought into the work folder by ImportedFile()
// (bare names, empty for none), so that the skin can keep both as long as a
// command may still need them and remove them at the save when nothing
// names them any more: while the command is done its dropped file is marked
// for removal (DeferRemoval), while it is undone its imported one is.
class TStrechApplyCommand : public QUndoCommand
{
public:
    QString DroppedFile() const { return m_droppedFile; }
    QString ImportedFile() const { return m_importedFile; }

protected:
    TStrechApplyCommand(const QString &droppedFile,
                        const QString &importedFile,
                        QUndoCommand *parent)
        : QUndoCommand(parent)
        , m_droppedFile(droppedFile)
        , m_importedFile(importedFile)
    {
    }

    // Marks the files for the command done (true) or undone (false). The
    // save removes a marked file only when no object names it then.
    void MarkFiles(TQelAnyKernelPlatform &skin, bool done) const
    {
        const QString &unused = done ? m_droppedFile : m_importedFile;
        const QString &used = done ? m_importedFile : m_droppedFile;
        if (!used.isEmpty())
            skin.CancelRemoval(used);
        if (!unused.isEmpty() && unused != used)
            skin.DeferRemoval(unused);
    }

private:
    QString m_droppedFile;
    QString m_importedFile;
};
