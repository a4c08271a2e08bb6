#pragma once

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QToolButton;
class TClickLabel;

// The preview editor: the last step after a contact-list skin has been
// saved. It shows the skin's preview picture, lets the user pick another
// one and, on confirmation, records the picture in the saved skin file and
// copies it into the skin's resource folder. However it is closed, the
// program ends (through OnFinished).
class TPrevEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TPrevEdit(QWidget *parent = nullptr);

    // Given by the save step.
    QString PreviewSkinFile;  // full path of the skin file just written
    QString PreviewResFolder; // its resource folder, with a trailing "/"
    QString SkinPreview;      // file name of the preview picture
    QString SkinPreViewImage; // full path of the picture to use

    // Runs once the window has closed, whichever way: the main window
    // closes itself there.
    std::function<void()> OnFinished;

    // Shows the picture at `path` (an empty picture when there is no file).
    void LoadPicture(const QString &path);
    QImage Picture() const;

    void sSpeedButton1Click(); // quit without recording
    void sSpeedButton2Click(); // choose another picture
    void sSpeedButton3Click(); // confirm
    // Copies the picture into the resource folder and records SkinPreview in
    // the skin file; false with the reason in `error` when either failed (a
    // failed copy leaves the skin file as it was).
    bool RecordPreview(QString *error = nullptr);

    void done(int result) override;

private:
    void ShowName();

    TClickLabel *Image1 = nullptr;
    QGroupBox *sGroupBox1 = nullptr;
    QLabel *sLabel1 = nullptr;
    QLabel *sLabel2 = nullptr;
    QLabel *sLabel5 = nullptr;
    QToolButton *sSpeedButton1 = nullptr;
    QToolButton *sSpeedButton2 = nullptr;
    QToolButton *sSpeedButton3 = nullptr;
    bool m_finished = false;
};
