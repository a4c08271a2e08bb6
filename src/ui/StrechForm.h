#pragma once

#include "contactlist/Parametrs.h"
#include "core/StrechProcessor.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QUndoCommand;
class QUndoStack;
class TImageImport;
class TModernSkinManager;
class TRenameForm;
class TStrechImageView;
class TTypperSkinManager;
class TWorkFolderWatcher;

// The stretch editor ("Tuning of graphic parametres of element of
// object..."): the graphics of one picture slot, that is one state of a
// contact-list object or one of the two pictures of a tooltip skin. The user
// picks the graphics type (none, solid colour, image), the image file, the
// fitting method, the four margins (boxes, or guides on the zoomable source
// image), the alpha and the colour, and sees the result at once in the
// preview of the program's one TQELRealTimeStrechProcessor.
//
// "Apply" hands the record to the skin as one command on the skin's undo
// stack; "Undo all changes" (or closing the window) discards everything,
// including the image files the session copied into the work folder.
//
// The slots call one of the two entry points, which prepare the dialog and
// show it modally:
//
//     form.EditModernState(manager, "BTNClose1", 2, &undoStack);
//     form.EditTipperPicture(tipperManager, "TipperBackground", &undoStack);
class TStrechForm : public QDialog
{
    Q_OBJECT
public:
    // `exePath` locates the preview's background picture ("Resource/" beside it).
    explicit TStrechForm(QWidget *parent = nullptr, const QString &exePath = QString());
    ~TStrechForm() override;

    // Opens the dialog on state `state` (1 to 6) of the contact-list object
    // `objectName` and shows it modally. Apply pushes one command onto
    // `stack` (with no stack the command is carried out at once). The
    // preview size boxes start at `objectSize` (at most 290 x 210); an
    // invalid size takes the object's own. True when Apply changed the skin.
    bool EditModernState(TModernSkinManager &manager,
                         const QString &objectName,
                         int state,
                         QUndoStack *stack,
                         QSize objectSize = QSize());
    // The same for a tooltip picture: `target` is "TipperBackground" or
    // "TipperSidebar".
    bool EditTipperPicture(TTypperSkinManager &manager, const QString &target, QUndoStack *stack);

    // The preparation of the two entry points, without showing the dialog.
    void PrepareModern(TModernSkinManager &manager,
                       const QString &objectName,
                       int state,
                       QUndoStack *stack,
                       QSize objectSize = QSize());
    void PrepareTipper(TTypperSkinManager &manager, const QString &target, QUndoStack *stack);

    // The state names of a contact-list object's states, in state order
    // (one "Normal" for a single-state object, none for no object).
    static QStringList StateNames(const TModernSkinManager &manager, const QString &objectName);

    TQELRealTimeStrechProcessor *Processor() const { return m_processor.get(); }
    TStrechImageView *ImageView() const { return Image1; }
    TRenameForm *RenameForm() const { return m_renameForm; }
    // The record being edited.
    const TParametrs &StrechEdit() const { return m_edit; }
    QString StrechTarget() const { return m_target; }
    // "Select1" to "Select6" for contact-list states, "Select7" for the
    // tooltip sidebar and "Select8" for its background.
    QString StrechSlot() const;
    // The image file the session dropped (bare name; empty for none).
    QString StrechDropFile() const { return m_dropFile; }
    // Whether the dialog was closed with Apply.
    bool Applied() const { return m_applied; }

    // The graphics types of the contact-list kind, in the order of GraphType.
    enum TGraphType { GraphNone = 0, GraphSolid = 1, GraphImage = 2 };
    // The graphics type that shows a record (an image for any tooltip record).
    static int GraphTypeOf(const TParametrs &record, TRenderFor kind);
    // The record the controls show, read in one pass; the fields no control
    // holds come from the edited record.
    TParametrs RecordFromControls() const;

    // Handlers, named after their controls.
    void GraphTypeChange();
    void StretchMethodChange();
    void SetSolidColor(const QColor &colour);
    void AlphaChange();
    void sCheckBox1Click();
    void PreviewSizeChange();
    void MarginBoxChange(int guide);
    void ChangeAllButtonClick();
    void ResetButtonClick();
    void sSpeedButton1Click();
    void UndoChangesButtonClick();
    void SetZoom(int zoom);
    void ZoomInButtonClick();
    void ZoomOutButtonClick();
    // The largest zoom, up to `most`, that shows the whole fragment (or
    // picture) in the box, scrolled to it.
    void FitZoom(int most);
    // A fragment box changed: the rectangle goes to the record and the picture.
    void FragmentBoxChange();
    void PreviewBackgroundChange();
    // Reads the shown image again from the work folder (live reload).
    void ReloadImage();

    void done(int result) override;

signals:
    // Apply closed the dialog (with or without a change): the slot's
    // information panel shows the record.
    void StateApplied(const QString &target, int state, const TParametrs &record);

private:
    void BuildWindow();
    QWidget *BuildImagePanel();
    QGroupBox *BuildPropertiesGroup();
    QGroupBox *BuildMarginsGroup();
    QGroupBox *BuildPreviewGroup();
    QSpinBox *MarginBox(const QString &name, int guide);
    QGroupBox *BuildFragmentGroup(QWidget *parent);
    void OnAreaMoved(const QRect &area);

    void Begin(TRenderFor kind, QUndoStack *stack, const QString &workDir, bool highRender);
    // Fills every control from `record` shown as `graphType`, in one pass
    // with the controls' signals blocked; the edited record is then exactly
    // `record`, and the preview shows it.
    void ShowRecord(const TParametrs &record, int graphType);
    void ShowRecord(const TParametrs &record) { ShowRecord(record, GraphTypeOf(record, m_kind)); }
    // A control the user changed: the edited record is read from the controls.
    void ControlChanged();
    void ShowLayout(int graphType);
    void SetFileLabel(const QString &name);
    void ShowImage(const QImage &image, bool fitZoom);
    void SetBoxLimits();
    void SetMarginBoxes(int L, int T, int R, int B);
    // The folder the image chooser opens in.
    QString ImageFolder() const;
    void OnGuideMoved(int guide, int margin);
    void OnZoomRequested(int steps, const QPoint &at);
    void ApplyPreviewSize();
    void Render();
    void ShowHints();
    void WatchImage();

    // The file the edited record's picture is read from.
    QString ImagePath() const;
    // Outlines the record's fragment over the picture (or none).
    void ShowFragment();
    // The image file a "no image" record names for the kind.
    QString NoImageName() const;
    // Marks the shown file for removal when the skin would no longer need it.
    void MarkDrop();
    bool NamedBySkin(const QString &fileName) const;
    // Copies a chosen image into the work folder as `name`, asking before it
    // replaces another file; false (with a message) when it did not.
    bool ImportAs(const QString &source, const QString &name, bool replaceConfirmed);
    // The name the imported picture takes, through the rename dialog when
    // wanted; empty when the user gave up.
    QString ImportName(const QString &source, const QString &name);
    void Push(QUndoCommand *command);
    void ApplyModern();
    void ApplyTipper();

    std::unique_ptr<TQELRealTimeStrechProcessor> m_processor;
    TRenderFor m_kind = QEL_Modern;
    TModernSkinManager *m_modern = nullptr;
    TTypperSkinManager *m_tipper = nullptr;
    QPointer<QUndoStack> m_stack;
    QString m_workDir;
    QString m_target;
    int m_state = 1;
    TParametrs m_edit;
    QString m_dropFile;
    std::unique_ptr<TImageImport> m_import;
    bool m_applied = false;
    bool m_changed = false; // Apply handed a record to the skin
    QString m_lastImageFolder; // where the last picture was chosen from
    QColor m_solidColor = Qt::black;
    QColor m_previewColour = Qt::white;
    TRenameForm *m_renameForm = nullptr;
    TWorkFolderWatcher *m_watcher = nullptr;

    QWidget *m_imagePanel = nullptr;
    QToolButton *ZoomOutButton = nullptr;
    QToolButton *ZoomInButton = nullptr;
    QToolButton *ZoomFitButton = nullptr;
    QLabel *ZoomLabel = nullptr;
    QScrollArea *ImageScrollBox = nullptr;
    TStrechImageView *Image1 = nullptr;
    QLabel *HintsLabel = nullptr;

    QGroupBox *sGroupBox1 = nullptr;
    QLabel *sLabel8 = nullptr;
    QComboBox *sComboBox1 = nullptr;
    QLabel *sLabel4 = nullptr;
    QComboBox *GraphType = nullptr;
    QLabel *sLabel6 = nullptr;
    QToolButton *SolidColor = nullptr;
    QLabel *sLabel7 = nullptr;
    QSpinBox *Alpha = nullptr;
    QLabel *sLabel5 = nullptr;
    QLabel *FileName = nullptr;
    QLabel *FragmentLabel = nullptr;
    QGroupBox *FragmentGroupBox = nullptr;
    std::array<QSpinBox *, 4> m_fragmentBoxes {}; // X, Y, W, H
    QToolButton *ChangeAllButton = nullptr;
    QToolButton *ResetButton = nullptr;
    QLabel *sLabel1 = nullptr;
    QComboBox *StretchMethod = nullptr;
    QGroupBox *MarginsGroupBox = nullptr;
    QSpinBox *LeftFreeSpace = nullptr;
    QSpinBox *TopFreeSpace = nullptr;
    QSpinBox *RightFreeSpace = nullptr;
    QSpinBox *BottomFreeSpace = nullptr;

    QGroupBox *sGroupBox2 = nullptr;
    QWidget *RenderOutput = nullptr;
    QCheckBox *sCheckBox1 = nullptr;
    QLabel *sLabel2 = nullptr;
    QSpinBox *sSpinEdit1 = nullptr;
    QLabel *sLabel3 = nullptr;
    QSpinBox *sSpinEdit2 = nullptr;
    QLabel *PreviewBackgroundLabel = nullptr;
    QComboBox *PreviewBackground = nullptr;
    QToolButton *PreviewBackgroundColor = nullptr;

    QToolButton *sSpeedButton1 = nullptr;
    QToolButton *UndoChangesButton = nullptr;
};
