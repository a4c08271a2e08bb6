/*
 * Tests for the rendering platform base, the message-box layer, the working-set trim thread and
 * the language message table, all run inside a Qt application. The platform tests check that the
 * scene is sized from the host or from given numbers, that the background item stays below every
 * other item, and what deleting the platform takes with it. The message-box tests cover the button
 * order shared by the non-waiting default, the scripted boxes and the real Qt boxes. The Qt boxes
 * are modal, so `WhenBoxOpens` must be armed before each `Ask` or `Show` call, and it acts from a
 * timer inside the box's own event loop. The trim-thread tests drive the GUI event loop through
 * `ProcessEventsUntil`, and the test defined last leaves a thread running on purpose.
 */
#include "core/MessageBoxes.h"
#include "core/OrvMM.h"
#include "core/QelAnyKernelPlatform.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "i18n/LangConsts.h"
#include "ui/QtMessageBoxes.h"

#include "ScriptedMessageBoxes.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Processes events until `done` holds or a generous deadline passes.
bool ProcessEventsUntil(const std::function<bool()> &done)
{
    // Ten seconds. Most conditions turn true in a few milliseconds, so this limit only matters for
    // a test that is already failing.
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Flushes `deleteLater` deletions that a direct `processEvents` call may not deliver.
        // Without it, a self-deleting thread or timer would stay alive and a `QPointer` to it
        // would never become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Checks once more, so a condition that turns true just as the deadline passes still counts as
    // met.
    return done();
}

QMessageBox *OpenMessageBox()
{
    // Only visible boxes are returned, so a box that has closed but is not yet deleted is not
    // mistaken for a new one.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Waits (inside the box's own event loop) for the box to open and hands it to
// `act` once. A box that `act` leaves open, or one that never came, is closed
// after a while, so a failing test never hangs.
void WhenBoxOpens(std::function<void(QMessageBox *)> act)
{
    // Owned by the application: a timer whose last tick never comes (the
    // test ends first) is still freed.
    auto *timer = new QTimer(qApp);
    // Shared pointers let each copy of the lambda see the same flag and tick count across
    // timeouts.
    auto acted = std::make_shared<bool>(false);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, acted, ticks, act] {
        QMessageBox *box = OpenMessageBox();
        // There are three states. The first sighting of a box runs `act` exactly once; a box gone
        // after acting means the work is done; in every other case ticks are counted.
        if (box && !*acted) {
            *acted = true;
            act(box);
        } else if (!box && *acted) {
            timer->deleteLater();
        } else if (++*ticks > 400) {
            if (box)
                box->done(0);
            timer->deleteLater();
        }
    });
    // Started before the caller enters the blocking modal call. Its ticks are then delivered by
    // the box's own event loop.
    timer->start(5);
}

QString ButtonText(QMessageBox *box, QMessageBox::StandardButton button)
{
    QAbstractButton *found = box->button(button);
    // A sentinel that tells a missing button apart from one whose label is empty.
    return found ? found->text() : QStringLiteral("<none>");
}

} // namespace

// ---- platform base -------------------------------------------------------

TEST(QelAnyKernelPlatform, SceneOnTheHostWithTheBackgroundUnderEverything)
{
    QTemporaryDir dir;
    // The background picture is written at the host's size, so a size mismatch would show up in
    // the bitmap check below.
    const QString bg = testsupport::WritePng(
        dir.path(), "bg.png", testsupport::SolidImage(230, 460, 0xFF336699));
    QWidget host;
    host.resize(230, 460);
    // Deleted explicitly near the end of the test, and that deletion must also take the view that
    // sits inside the host.
    auto *platform = new TQelAnyKernelPlatform(&host, bg);
    ASSERT_NE(platform->MRender(), nullptr);
    EXPECT_EQ(platform->ParentObject(), &host);
    EXPECT_EQ(platform->MRender()->Width(), 230);
    EXPECT_EQ(platform->MRender()->Height(), 460);
    ASSERT_NE(platform->MRender()->View(), nullptr);
    EXPECT_EQ(platform->MRender()->View()->parentWidget(), &host);

    TQelImage *bgItem = platform->BG();
    ASSERT_NE(bgItem, nullptr);
    EXPECT_EQ(bgItem->scene(), platform->MRender());
    EXPECT_EQ(bgItem->Bitmap().size(), QSize(230, 460));
    EXPECT_EQ(bgItem->Width(), 230);
    EXPECT_EQ(bgItem->Height(), 460);

    // An item added later, even one lowered among the others, is drawn over it.
    QPointer<TQelImage> item = new TQelImage;
    platform->MRender()->AddItem(item);
    item->SetBounds(0, 0, 10, 10);
    item->setZValue(-1000);
    // Even a strongly negative z value stays above the background, so the background's z is lower
    // than any an item receives here.
    EXPECT_GT(item->zValue(), bgItem->zValue());
    // `items()` lists items from top to bottom, so the last one at the point is the bottom-most:
    // the background.
    EXPECT_EQ(platform->MRender()->items(QPointF(5, 5)).last(), bgItem);

    // It keeps filling the scene when the scene grows.
    platform->MRender()->SetSize(300, 500);
    EXPECT_EQ(bgItem->Width(), 300);
    EXPECT_EQ(bgItem->Height(), 500);

    QPointer<QGraphicsView> view = platform->MRender()->View();
    // Destroys the scene, the item added to it and the view. The host survives with no children
    // left.
    delete platform;
    EXPECT_TRUE(item.isNull());
    EXPECT_TRUE(view.isNull());
    EXPECT_TRUE(host.children().isEmpty()); // the host itself is left alone
}

TEST(QelAnyKernelPlatform, WithoutWindowAndWithoutPicture)
{
    // With no host there is no view, and the size comes from the arguments. A missing picture
    // still gives a background item the size of the scene, with a null bitmap.
    TQelAnyKernelPlatform platform(400, 250, QStringLiteral("/no/such/picture.jpg"));
    EXPECT_EQ(platform.ParentObject(), nullptr);
    EXPECT_EQ(platform.MRender()->View(), nullptr);
    EXPECT_EQ(platform.MRender()->Width(), 400);
    EXPECT_TRUE(platform.BG()->Bitmap().isNull());
    EXPECT_EQ(platform.BG()->Width(), 400);
    EXPECT_EQ(platform.BG()->Height(), 250);
}

TEST(QelAnyKernelPlatform, QelDlgGoesThroughTheInstalledBoxes)
{
    // Installs itself as the current message boxes for its lifetime, and restores the previous
    // ones when it goes.
    testsupport::ScriptedMessageBoxes boxes;
    boxes.Answer(mrCancel);
    TQelAnyKernelPlatform platform(10, 10, QString());
    EXPECT_EQ(platform.QelDlg(u"Ошибка!"_s, "text", mtError), mrCancel);
    ASSERT_EQ(boxes.Calls().size(), 1);
    // `Asked` is false for a plain `QelDlg` message and true for a question put through
    // `MyMessageDialog`.
    EXPECT_FALSE(boxes.Last().Asked);
    EXPECT_EQ(boxes.Last().Caption, u"Ошибка!"_s);
    EXPECT_EQ(boxes.Last().Message, "text");
    EXPECT_EQ(boxes.Last().Type, mtError);
}

// ---- message boxes -------------------------------------------------------

TEST(MessageBoxes, ButtonsAndResults)
{
    // Flags come back in a fixed order (Yes, No, Close) whatever order they were combined in.
    EXPECT_EQ(ButtonsInOrder(mbNo | mbYes | mbClose), QList<TMsgDlgBtn>({ mbYes, mbNo, mbClose }));
    struct Case
    {
        TMsgDlgButtons buttons;
        int first;
    };
    // The result is that of the first button in that order. For example, `mbNo | mbCancel` gives
    // `mrNo`, and an empty set falls back to `mrOk`.
    for (const Case &c : { Case { mbYes | mbNo, mrYes },
                           Case { mbNo | mbCancel, mrNo },
                           Case { mbOK, mrOk },
                           Case { mbCancel | mbAbort, mrCancel },
                           Case { mbAll | mbHelp, mrAll },
                           Case { 0, mrOk } })
        EXPECT_EQ(FirstButtonResult(c.buttons), c.first) << c.buttons;
    EXPECT_EQ(ModalResultOf(mbNoToAll), mrNoToAll);
    EXPECT_EQ(ModalResultOf(mbYesToAll), mrYesToAll);
}

TEST(MessageBoxes, TheDefaultPrinterNeverWaits)
{
    // Passing nullptr reinstalls the default, which answers without waiting: `mrOk` for a message,
    // and the first button's result for a question.
    SetMessageBoxes(nullptr);
    EXPECT_EQ(QelDlg("Caption", "line one\nline two", mtInformation), mrOk);
    EXPECT_EQ(MyMessageDialog("Question?", mtConfirmation, mbYes | mbNo, { u"Да"_s, u"Нет"_s }),
              mrYes);
    EXPECT_EQ(MyMessageDialog("Question?", mtConfirmation, mbNo | mbCancel, {}), mrNo);
}

TEST(MessageBoxes, ScriptedBoxesRecordAndAnswerInOrder)
{
    IMessageBoxes *before = &MessageBoxes();
    {
        testsupport::ScriptedMessageBoxes boxes;
        EXPECT_EQ(&MessageBoxes(), &boxes);
        // Queued answers are used in call order. Once they run out, a question gets its first
        // button's result (`mrYes` for Yes or No) and a message gets `mrOk`.
        boxes.Answer({ mrNo, mrCancel });
        EXPECT_EQ(MyMessageDialog("Save?", mtConfirmation, mbYes | mbNo, { "A", "B" }), mrNo);
        EXPECT_EQ(QelDlg("C", "M", mtWarning), mrCancel);
        EXPECT_EQ(MyMessageDialog("Again?", mtConfirmation, mbYes | mbNo, {}), mrYes);
        EXPECT_EQ(QelDlg("C", "M2", mtWarning), mrOk);

        ASSERT_EQ(boxes.Calls().size(), 4);
        const auto &first = boxes.Calls().first();
        EXPECT_TRUE(first.Asked);
        // A question carries no caption, only its message.
        EXPECT_TRUE(first.Caption.isEmpty());
        EXPECT_EQ(first.Buttons, mbYes | mbNo);
        EXPECT_EQ(first.Captions, QStringList({ "A", "B" }));
        EXPECT_EQ(first.Result, mrNo);
        EXPECT_EQ(boxes.Messages(), QStringList({ "Save?", "M", "Again?", "M2" }));
    }
    // Leaving the scope restores the boxes that were installed before.
    EXPECT_EQ(&MessageBoxes(), before);
}

TEST(QtMessageBoxes, MyMessageDialogRelabelsYesAndNoInOrder)
{
    TQtMessageBoxes boxes;
    QString yesText, noText, title, defaultText;
    WhenBoxOpens([&](QMessageBox *box) {
        yesText = ButtonText(box, QMessageBox::Yes);
        noText = ButtonText(box, QMessageBox::No);
        title = box->windowTitle();
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Clicking ends the box's modal loop, and that lets `Ask` return.
        box->button(QMessageBox::No)->click();
    });
    // Captions are matched to buttons in the fixed button order, not the order the flags were
    // written in. With `mbNo | mbYes` and two captions, Yes gets the first caption and No the
    // second.
    const int result
        = boxes.Ask(u"Сохранить?"_s, mtConfirmation, mbNo | mbYes, { u"Добавить"_s, u"Выход"_s });
    EXPECT_EQ(result, mrNo);
    EXPECT_EQ(yesText, u"Добавить"_s);
    EXPECT_EQ(noText, u"Выход"_s);
    EXPECT_TRUE(title.isEmpty());
    // The default button is the first button in the fixed order, here Yes with its new label.
    EXPECT_EQ(defaultText, u"Добавить"_s);
}

TEST(QtMessageBoxes, CaptionsRunningOutLeaveTheStandardLabels)
{
    TQtMessageBoxes boxes;
    QString yesText, noText, cancelText;
    WhenBoxOpens([&](QMessageBox *box) {
        yesText = ButtonText(box, QMessageBox::Yes);
        noText = ButtonText(box, QMessageBox::No);
        cancelText = ButtonText(box, QMessageBox::Cancel);
        box->button(QMessageBox::Yes)->click();
    });
    // With one caption only Yes is relabelled. No and Cancel still exist and keep labels of their
    // own.
    EXPECT_EQ(boxes.Ask("?", mtWarning, mbYes | mbNo | mbCancel, { u"Да"_s }), mrYes);
    EXPECT_EQ(yesText, u"Да"_s);
    EXPECT_NE(noText, u"<none>"_s);
    EXPECT_NE(noText, u"Да"_s);
    EXPECT_NE(cancelText, u"<none>"_s);
}

TEST(QtMessageBoxes, QelDlgHasOneDefaultOkAndClosingGivesCancel)
{
    TQtMessageBoxes boxes;
    struct Case
    {
        bool close;
        int result;
    };
    // The box is run twice: clicking Ok gives `mrOk`, and closing the window gives `mrCancel`.
    for (const Case &c : { Case { false, mrOk }, Case { true, mrCancel } }) {
        int buttonCount = 0;
        QString title, text;
        bool okIsDefault = false;
        WhenBoxOpens([&](QMessageBox *box) {
            buttonCount = int(box->buttons().size());
            title = box->windowTitle();
            text = box->text();
            okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
            if (c.close)
                box->close();
            else
                box->button(QMessageBox::Ok)->click();
        });
        // The caption becomes the window title and the message becomes the body text. Only the Ok
        // button is shown, and it is the default.
        EXPECT_EQ(boxes.Show(u"Справка ..."_s, "Help text", mtInformation), c.result);
        EXPECT_EQ(buttonCount, 1);
        EXPECT_EQ(title, u"Справка ..."_s);
        EXPECT_EQ(text, "Help text");
        EXPECT_TRUE(okIsDefault);
    }
}

// ---- working-set thread --------------------------------------------------

TEST(OrvMM, TrimsRunOnTheGuiThreadAndTheThreadStopsAndFreesItself)
{
    // `TrimCount` is a static counter, so a baseline is taken here and the checks below count from
    // it.
    const int before = TOrvMM::TrimCount();
    QPointer<TOrvMM> thread = new TOrvMM(true);
    EXPECT_FALSE(thread->Launched());
    EXPECT_TRUE(thread->isRunning());

    // Trims run only when the GUI thread runs them.
    QThread::msleep(30);
    EXPECT_EQ(TOrvMM::TrimCount(), before);
    // Once events are processed, trims keep arriving; at least three are awaited.
    EXPECT_TRUE(ProcessEventsUntil([&] { return TOrvMM::TrimCount() >= before + 3; }));

    // After `Stop` the thread deletes itself. The deferred deletion only happens while events are
    // processed, which the loop below does.
    thread->Stop();
    EXPECT_TRUE(ProcessEventsUntil([&] { return thread.isNull(); }));
}

TEST(OrvMM, StopAndWaitDoesNotDeadlockWhileTheThreadWaitsForTheGuiThread)
{
    QPointer<TOrvMM> thread = new TOrvMM(true);
    // `StopAndWait` is called while the worker is blocked on the GUI thread. It must still return
    // true within its ten-second limit instead of waiting forever.
    QThread::msleep(30); // the thread now waits for its first trim to run
    EXPECT_TRUE(thread->StopAndWait(10000));
    EXPECT_TRUE(thread->isFinished());
    EXPECT_TRUE(ProcessEventsUntil([&] { return thread.isNull(); }));
}

TEST(OrvMM, NotLaunchedDoesNotRun)
{
    const int before = TOrvMM::TrimCount();
    // Built without running, so it runs no trims and cannot free itself. `StopAndWait` returns at
    // once and the test deletes it by hand.
    auto *thread = new TOrvMM(false);
    EXPECT_TRUE(thread->Launched());
    EXPECT_FALSE(thread->isRunning());
    QCoreApplication::processEvents();
    EXPECT_EQ(TOrvMM::TrimCount(), before);
    EXPECT_TRUE(thread->StopAndWait(1000));
    delete thread;
}

// Runs last: the thread is still running when the test program ends, and
// the application object's destruction must stop it without a hang or crash.
TEST(OrvMM, ZZ_AThreadLeftRunningIsStoppedWhenTheApplicationGoes)
{
    // This thread is never stopped or deleted here. The comment above the test gives its end to
    // the application's destruction.
    auto *thread = new TOrvMM(true);
    EXPECT_TRUE(thread->isRunning());
    QThread::msleep(30); // now waiting for the GUI thread to run its trim
}

// ---- message table -------------------------------------------------------

TEST(LangConsts, KeysAreTheLanguageFilesOwn)
{
    const QList<TLangMessage> &messages = LangMessages();
    // The offsets checked below depend on this count and on the order of the table. Adding or
    // moving a message means updating both.
    ASSERT_EQ(messages.size(), 132);

    QSet<QString> keys;
    for (const TLangMessage &message : messages) {
        EXPECT_FALSE(keys.contains(message.Key)) << message.Key.toStdString();
        keys.insert(message.Key);
        // `Text` points at the live global string, which still holds its built-in value because no
        // language file has been applied.
        EXPECT_EQ(*message.Text, message.BuiltIn) << message.Key.toStdString();
        EXPECT_FALSE(message.BuiltIn.isEmpty());
        // Built-in texts hold real line breaks, while some keys keep a literal backslash-n
        // sequence, as the key checks further down show.
        EXPECT_FALSE(message.BuiltIn.contains("\\n")) << message.Key.toStdString();
        EXPECT_FALSE(message.Key.contains(u'\n')) << message.Key.toStdString();
    }
    EXPECT_EQ(messages.first().Key, "Whilo loading skin[MB]");
    EXPECT_EQ(messages.first().Text, &MsgWhiloLoadingSkin);
    EXPECT_EQ(messages.at(27).Key, "Change[MB]");
    // The options dialog's and the wizard's messages follow the design's own,
    // then the editor's undo messages.
    EXPECT_EQ(messages.at(28).Text, &MsgReplaceSkinFile);
    EXPECT_EQ(messages.at(45).Text, &MsgUndo);
    EXPECT_EQ(messages.at(54).Text, &MsgUnsavedChangesQuestion);
    // The messages of safe saving follow in a block of their own, then the
    // image loader's and the skin checks'.
    EXPECT_EQ(messages.at(61).Key,
              "Not copied, symbolic links that lead outside the skin's folder:[MB]");
    // Then the save lock's and the bounded reading's.
    EXPECT_EQ(messages.at(62).Text, &MsgSkinBeingSaved);
    EXPECT_EQ(messages.at(67).Text, &MsgSettingsFileRefused);
    EXPECT_EQ(messages.at(68).Key, "The image was not loaded:[MB]");
    // The stretch editor's and the image import's follow with the file
    // dialogs' filters and the missing browser, then those of the tooltip
    // page and the custom element creators, the graphics slots', those that
    // keep the user's work (quitting, the save page's folder and name, objects
    // without a picture), and the findings of the plug-in's own reading of a
    // skin.
    EXPECT_EQ(messages.at(messages.size() - 36).Text, &MsgHintMarginsTooHigh);
    EXPECT_EQ(messages.at(messages.size() - 35).Text, &MsgFilterPictures);
    EXPECT_EQ(messages.at(messages.size() - 31).Text, &MsgNoBrowser);
    EXPECT_EQ(messages.at(messages.size() - 30).Text, &MsgCommandTipperIndent);
    EXPECT_EQ(messages.at(messages.size() - 24).Text, &MsgCommaRefused);
    EXPECT_EQ(messages.at(messages.size() - 19).Text, &MsgGraphFragment);
    EXPECT_EQ(messages.at(messages.size() - 18).Text, &MsgQuitUnsavedQuestion);
    EXPECT_EQ(messages.at(messages.size() - 11).Text, &MsgPicturelessHint);
    EXPECT_EQ(messages.at(messages.size() - 10).Text, &MsgCheckObjectNotCreated);
    EXPECT_EQ(messages.at(messages.size() - 3).Text, &MsgCheckFontFoundry);
    // Then the Miranda view's roster file.
    EXPECT_EQ(messages.last().Text, &MsgRosterRefused);
    EXPECT_TRUE(keys.contains(
        "Resource folder not found!\\nDescription of resource folder from skin:\\n[MB]"));
    EXPECT_TRUE(keys.contains("This string will be shown when\\n cursor is above element in "
                              "Miranda IM[MB]"));
    EXPECT_TRUE(keys.contains("One click to mark left windows, second click to open editor of "
                              "this element[mb]"));
    EXPECT_TRUE(keys.contains("Step: skin creation / loading..."));
    for (const char *key : { "The skin file holds no line.[MB]",
                             "Client margin is not a number:[MB]",
                             "The skin file cannot be read.[MB]" })
        EXPECT_TRUE(keys.contains(key)) << key;
    for (const char *start : { "Element is orientated by horiz. or/and by vert.",
                               "Tether options is necesary if you wish element",
                               "Each of 6 elements has menu invoked by right click" }) {
        // Long keys are identified by their start, and each start must match exactly one key.
        EXPECT_EQ(std::count_if(messages.begin(),
                                messages.end(),
                                [&](const TLangMessage &m) { return m.Key.startsWith(start); }),
                  1)
            << start;
    }
    // The key that contains escaped line breaks maps to a built-in text with real line breaks.
    EXPECT_EQ(MsgResourceFolderNotFound,
              u"Папка с ресурсами не была найдена!\nОписание папки ресурсов в скине:\n"_s);
    EXPECT_EQ(MsgWhiloLoadingSkin, u"При загрузке скина: "_s);
    EXPECT_EQ(MsgSkinFileHoldsNoLine, u"Файл скина не содержит ни одной строки."_s);
    EXPECT_EQ(MsgYes, u"Да"_s);
}

TEST(LangConsts, ResetPutsTheBuiltInTextsBack)
{
    // Overwriting the globals here acts like a loaded translation. `ResetLangMessages` copies each
    // message's built-in text back.
    MsgYes = "Yes";
    MsgError = "Error!";
    ResetLangMessages();
    EXPECT_EQ(MsgYes, u"Да"_s);
    EXPECT_EQ(MsgError, u"Ошибка!"_s);
}
