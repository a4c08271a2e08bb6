#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The image properties dialog ("Rename..."), shown by the stretch dialog
// right after an image has been copied into the work folder: the file's name,
// the work folder, the file size and the picture size, a field for a new
// name, the work folder in the file manager, and a box that switches the
// dialog off (ShowPropsDialog).
//
// A new name must be a portable bare file name; a name without an extension
// gets ".png". A name that another file of the work folder already has is
// taken only after the user agreed to replace that file. Refused names keep
// the dialog open with a message.
class TRenameForm : public QDialog
{
    Q_OBJECT
public:
    explicit TRenameForm(QWidget *parent = nullptr);

    // The file's bare name and the work folder (with a trailing delimiter).
    void Prepare(const QString &fileName, const QString &workDir);
    // The file name: the new one after OK with a name given, else the old.
    QString FileName() const;
    // Whether the user agreed to replace another file of the new name.
    bool ReplaceConfirmed() const { return m_replaceConfirmed; }

    // "~" + size in kilobytes (halves to even) + " kb".
    static QString FileSizeText(qint64 bytes);
    // The folder's path with inner folder names replaced by "..." until it
    // is at most `width` pixels wide in `metrics`.
    static QString ShortenPath(const QString &path, const QFontMetrics &metrics, int width);

    void FormShow();
    void OkButtonClick();
    void ShowThisDialogCheckBoxClick();
    void OpenWorkDirButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString FilePath() const;
    // The name in the field, completed with ".png" (shown back in the field).
    QString CompletedNewName();
    bool MayTake(const QString &name);
    // Back to the name field, its text selected, after a refusal.
    void ReturnToName();

    QString m_workDir;
    bool m_replaceConfirmed = false;

    QLabel *sLabel1 = nullptr;
    QLabel *FileNameLabel = nullptr;
    QLabel *sLabel3 = nullptr;
    QLineEdit *NewElementNameEdit = nullptr;
    QLabel *sLabel4 = nullptr;
    QLabel *sLabel5 = nullptr;
    QLabel *WorkDirLabel = nullptr;
    QLabel *sLabel6 = nullptr;
    QLabel *FileSizeLabel = nullptr;
    QLabel *sLabel7 = nullptr;
    QLabel *SizeLabel = nullptr;
    QCheckBox *ShowThisDialogCheckBox = nullptr;
    QToolButton *OpenWorkDirButton = nullptr;
    QToolButton *OkButton = nullptr;
};
