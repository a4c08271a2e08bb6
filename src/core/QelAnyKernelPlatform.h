#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QUndoStack;
class QWidget;
class TQELRender;
class TQelImage;

// The common base of both skin managers: a preview scene on a host panel
// with a background picture filling it, under every other item.
class TQelAnyKernelPlatform
{
public:
    // A scene of the host's size shown in the host.
    TQelAnyKernelPlatform(QWidget *parentObject, const QString &bgImg);
    // A scene of the given size with no window (command-line tool, tests).
    TQelAnyKernelPlatform(int width, int height, const QString &bgImg);
    virtual ~TQelAnyKernelPlatform();

    TQelAnyKernelPlatform(const TQelAnyKernelPlatform &) = delete;
    TQelAnyKernelPlatform &operator=(const TQelAnyKernelPlatform &) = delete;

    QWidget *ParentObject() const { return m_parentObject; }
    TQELRender *MRender() const { return m_mRender; }
    TQelImage *BG() const { return m_bg; }

    int QelDlg(const QString &caption, const QString &message, int dlgType) const;

    // Recursive copy of a folder's contents; see FileServices.h.
    static bool CopyDir(const QString &sourceDir, const QString &targetDir,
                        bool stopIfNotAllCopied, bool overWriteFiles);

    // The skin's undo stack: every change the editor makes to this skin is a
    // command pushed here (see core/SkinCommand.h). It lives and dies with
    // the skin's manager, so no command outlives the model it changes.
    QUndoStack *UndoStack() const { return m_undoStack.get(); }

    // Image files of the work folder that a removed object named. They stay
    // until the skin is saved, so that an undo can bring the object back
    // with its pictures. Names are bare file names inside the work folder.
    void DeferRemoval(const QString &fileName);
    void CancelRemoval(const QString &fileName);
    // Removes each marked file that no object of the skin names any more.
    // A save sets them aside instead (TRemovalsAside), so that a failed save
    // leaves them for an undo.
    void PurgeDeferredRemovals();
    QStringList DeferredRemovals() const { return m_deferredRemovals; }
    // Forgets the marks (the work folder was emptied or replaced).
    void DropDeferredRemovals() { m_deferredRemovals.clear(); }

    // The one rule for whether an image file of the work folder is still in
    // use: some object of the skin (or its preview picture) names it. A
    // manager that cannot tell keeps every file.
    virtual bool NamesFile(const QString &fileName) const;

protected:
    // The folder the marked files live in (with a trailing "/"); empty: none.
    virtual QString RemovalFolder() const { return QString(); }

    QWidget *m_parentObject = nullptr; // FParentObject
    TQELRender *m_mRender = nullptr;   // FMRender
    TQelImage *m_bg = nullptr;         // FBG

private:
    friend class TRemovalsAside;
    void CreateBackground(const QString &bgImg);

    std::unique_ptr<QUndoStack> m_undoStack;
    QStringList m_deferredRemovals;
};

// While a skin is saved, the marked image files that no object names any more
// stand aside in a folder next to the work folder, so that the saved skin
// does not carry them. A save that fails gives them back with their marks
// (the destructor: an undo may need them again); one that succeeds calls
// Drop() and they are deleted.
class TRemovalsAside
{
public:
    explicit TRemovalsAside(TQelAnyKernelPlatform &platform);
    ~TRemovalsAside();
    TRemovalsAside(const TRemovalsAside &) = delete;
    TRemovalsAside &operator=(const TRemovalsAside &) = delete;

    void Drop();

private:
    TQelAnyKernelPlatform &m_platform;
    QString m_workFolder;
    std::unique_ptr<QTemporaryDir> m_aside;
    QStringList m_files;
};
