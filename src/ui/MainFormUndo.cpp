// The main window's part of undo and redo: the bar's two buttons and their
// shortcuts work on the stack of the skin being edited, and an edited skin
// is not discarded without asking.
#include "MainForm.h"

#include "ModernEditorPage.h"
#include "SavePage.h"
#include "TipperEditorPage.h"

#include "contactlist/ModernSkinManager.h"
#include "core/MessageBoxes.h"
#include "core/QelAnyKernelPlatform.h"
#include "i18n/LangConsts.h"
#include "tooltip/TypperSkinManager.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QUndoGroup>
#include <QUndoStack>

namespace {

bool IsUndoOrRedoKey(const QKeyEvent *key)
{
    const QKeySequence pressed(key->keyCombination());
    for (const QKeySequence &sequence : { QKeySequence(Qt::CTRL | Qt::Key_Z),
                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                          QKeySequence(Qt::CTRL | Qt::Key_Y) }) {
        if (pressed == sequence)
            return true;
    }
    return false;
}

// Spin boxes and the text fields that hold parts of the skin leave Ctrl+Z to
// the skin's stack: each of their edits is already a command there.
bool LeavesUndoToTheSkin(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(w) || w->property("SkinField").toBool())
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

} // namespace

void TMainForm::BuildUndoButtons()
{
    m_undoGroup = new QUndoGroup(this);
    UndoButton = BarButton(QStringLiteral("UndoButton"), 118, MsgUndo, QStyle::SP_ArrowLeft);
    RedoButton = BarButton(QStringLiteral("RedoButton"), 144, MsgRedo, QStyle::SP_ArrowRight);
    UndoButton->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo"), UndoButton->icon()));
    RedoButton->setIcon(QIcon::fromTheme(QStringLiteral("edit-redo"), RedoButton->icon()));
    // The status line moves right to make room for them.
    StatusLabel->setGeometry(176, 7, 385, 18);

    auto *undo = new QAction(this);
    undo->setObjectName(QStringLiteral("UndoAction"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto *redo = new QAction(this);
    redo->setObjectName(QStringLiteral("RedoAction"));
    redo->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) });
    for (QAction *action : { undo, redo }) {
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        addAction(action);
    }
    UndoButton->setEnabled(false);
    RedoButton->setEnabled(false);

    connect(undo, &QAction::triggered, this, &TMainForm::UndoButtonClick);
    connect(redo, &QAction::triggered, this, &TMainForm::RedoButtonClick);
    connect(UndoButton, &QToolButton::clicked, this, &TMainForm::UndoButtonClick);
    connect(RedoButton, &QToolButton::clicked, this, &TMainForm::RedoButtonClick);
    connect(m_undoGroup, &QUndoGroup::canUndoChanged, this, [this, undo](bool can) {
        undo->setEnabled(can);
        UndoButton->setEnabled(can);
    });
    connect(m_undoGroup, &QUndoGroup::canRedoChanged, this, [this, redo](bool can) {
        redo->setEnabled(can);
        RedoButton->setEnabled(can);
    });
    connect(m_undoGroup, &QUndoGroup::undoTextChanged, this, &TMainForm::UpdateUndoHints);
    connect(m_undoGroup, &QUndoGroup::redoTextChanged, this, &TMainForm::UpdateUndoHints);

    // Edits merge only within one run: moving the focus starts a new one.
    connect(qApp, &QApplication::focusChanged, this, [this] { ++m_wizard.EditRun; });
    qApp->installEventFilter(this);
}

void TMainForm::WatchUndoStack(QUndoStack *stack)
{
    m_undoGroup->addStack(stack);
    connect(stack, &QUndoStack::indexChanged, m_savePage, [this, stack] {
        // A cleared stack ran no command: the fields keep their texts.
        if (stack->count() > 0)
            m_savePage->RefreshFromSkin();
    });
    ActivateSkinStack();
}

QUndoStack *TMainForm::CurrentUndoStack() const
{
    if (m_wizard.SkinKind == SkinKindModern && m_managers.Modern)
        return m_managers.Modern->UndoStack();
    if (m_wizard.SkinKind == SkinKindTipper && m_managers.Tipper)
        return m_managers.Tipper->UndoStack();
    return nullptr;
}

void TMainForm::ActivateSkinStack()
{
    m_undoGroup->setActiveStack(CurrentUndoStack());
    UpdateUndoHints();
}

void TMainForm::ClearUndoStack(QUndoStack *stack)
{
    if (stack)
        stack->clear();
}

void TMainForm::UndoButtonClick()
{
    m_undoGroup->undo();
}

void TMainForm::RedoButtonClick()
{
    m_undoGroup->redo();
}

void TMainForm::UpdateUndoHints()
{
    if (!UndoButton)
        return;
    auto hint = [](const QString &action, const QString &command) {
        return command.isEmpty() ? action : action + QStringLiteral(": ") + command;
    };
    UndoButton->setToolTip(hint(MsgUndo, m_undoGroup->undoText()));
    RedoButton->setToolTip(hint(MsgRedo, m_undoGroup->redoText()));
}

bool TMainForm::MayDiscard(QUndoStack *stack)
{
    if (!stack || stack->isClean())
        return true;
    return MyMessageDialog(
               MsgUnsavedChangesQuestion, mtConfirmation, mbYes | mbNo, { MsgYes, MsgNo })
        == mrYes;
}

QString TMainForm::UnsavedSkinKind() const
{
    auto unsaved = [this](const QString &kind) {
        const TQelAnyKernelPlatform *manager = nullptr;
        if (kind == SkinKindModern)
            manager = m_managers.Modern;
        else if (kind == SkinKindTipper)
            manager = m_managers.Tipper;
        return manager && !manager->UndoStack()->isClean();
    };
    for (const QString &kind : { m_wizard.SkinKind, SkinKindModern, SkinKindTipper })
        if (unsaved(kind))
            return kind;
    return QString();
}

bool TMainForm::MayQuit()
{
    if (UnsavedSkinKind().isEmpty())
        return true;
    const int answer = MyMessageDialog(MsgQuitUnsavedQuestion,
                                       mtConfirmation,
                                       mbYes | mbNo | mbCancel,
                                       { MsgSave, MsgDiscard, MsgCancel });
    if (answer == mrNo)
        return true;
    // The save flow may close the window itself, which it cannot do from
    // inside the close that is being refused: it starts once that is over.
    if (answer == mrYes)
        QMetaObject::invokeMethod(this, &TMainForm::SaveBeforeQuit, Qt::QueuedConnection);
    return false;
}

void TMainForm::SaveBeforeQuit()
{
    const QString kind = UnsavedSkinKind();
    if (kind.isEmpty())
        return;
    QWidget *editor = kind == SkinKindModern ? static_cast<QWidget *>(m_devPage)
                                             : static_cast<QWidget *>(m_tipperPage);
    QWidget *page = Notebook1->currentWidget();
    if (kind != m_wizard.SkinKind) {
        // Only the other skin holds changes: its editor is where they are.
        m_wizard.SkinKind = kind;
        ActivateSkinStack();
        SetPage(editor);
        return;
    }
    if (page == m_savePage)
        SaveButtonClick();
    else if (page == editor)
        NextButtonClick();
    else
        SetPage(editor);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && IsUndoOrRedoKey(static_cast<QKeyEvent *>(event))
            && LeavesUndoToTheSkin(widget)) {
            // Not taken by the widget: the window's shortcut runs instead.
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
