#pragma once

#include <QString>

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

protected:
    QWidget *m_parentObject = nullptr; // FParentObject
    TQELRender *m_mRender = nullptr;   // FMRender
    TQelImage *m_bg = nullptr;         // FBG

private:
    void CreateBackground(const QString &bgImg);
};
