#pragma once

#include <QString>
#include <QUndoCommand>

// What the stretch dialog's Apply commands of both skin kinds share: the
// command never deletes a file. An image that the dialog dropped is named by
// DroppedFile(), one that it brought into the work folder by ImportedFile()
// (bare names, empty for none), so that the skin can keep both as long as a
// command may still need them and remove them at the save when nothing
// names them any more.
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

private:
    QString m_droppedFile;
    QString m_importedFile;
};
