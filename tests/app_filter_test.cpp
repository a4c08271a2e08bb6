// Runs with the editor's own application object, so this program has its own
// main() instead of the shared one.
#include "core/Errors.h"
#include "ui/TavrelleApplication.h"

#include "ScriptedMessageBoxes.h"

#include <QEvent>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// An object whose event handler runs a given action, as a window's handler
// would when the user clicks.
class TThrowingObject : public QObject
{
public:
    explicit TThrowingObject(std::function<void()> action)
        : m_action(std::move(action))
    {}

    int Handled = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++Handled;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

// Posts one event to an object whose handler throws, and lets it run.
void RunThrowingHandler(const std::function<void()> &thrower)
{
    TThrowingObject object(thrower);
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&object, QEvent::User);
    EXPECT_EQ(object.Handled, 1);
}

} // namespace

TEST(AppExceptionFilter, ConversionAndPlatformErrorsAreDroppedSilently)
{
    testsupport::ScriptedMessageBoxes boxes;
    RunThrowingHandler([] { StrToInt(u"12a"_s); });
    RunThrowingHandler([] { throw EExternalException(u"access denied"_s); });
    EXPECT_TRUE(boxes.Calls().isEmpty());
}

TEST(AppExceptionFilter, OtherErrorsAreShownInAnErrorBox)
{
    testsupport::ScriptedMessageBoxes boxes;
    RunThrowingHandler([] { throw std::runtime_error("Access violation at address 0"); });
    ASSERT_EQ(boxes.Calls().size(), 1);
    EXPECT_FALSE(boxes.Last().Asked);
    EXPECT_EQ(boxes.Last().Caption, u"Tavrelle"_s);
    EXPECT_EQ(boxes.Last().Message, u"Access violation at address 0"_s);
    EXPECT_EQ(boxes.Last().Type, mtError);

    RunThrowingHandler([] { throw 42; });
    ASSERT_EQ(boxes.Calls().size(), 2);
    EXPECT_EQ(boxes.Last().Type, mtError);
    EXPECT_FALSE(boxes.Last().Message.isEmpty());
}

TEST(AppExceptionFilter, ProgramGoesOnAfterAnException)
{
    testsupport::ScriptedMessageBoxes boxes;
    bool timerRan = false;
    QTimer::singleShot(0, qApp, [] { throw std::logic_error("from a timer"); });
    QTimer::singleShot(0, qApp, [&] {
        timerRan = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec(); // ends only if the loop survived the first timer
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(boxes.Messages(), QStringList{u"from a timer"_s});
}

TEST(AppExceptionFilter, AnErrorWhileTheBoxIsUpIsNotShownAgain)
{
    // A box that itself delivers a failing event, as a repaint under a modal
    // box would.
    class TReentrantBoxes : public testsupport::ScriptedMessageBoxes
    {
    public:
        int Show(const QString &caption, const QString &message, TMsgDlgType type) override
        {
            if (!m_inner) {
                m_inner = true;
                RunThrowingHandler([] { throw std::runtime_error("inner"); });
            }
            return ScriptedMessageBoxes::Show(caption, message, type);
        }

    private:
        bool m_inner = false;
    } boxes;
    RunThrowingHandler([] { throw std::runtime_error("outer"); });
    EXPECT_EQ(boxes.Messages(), QStringList{u"outer"_s});

    RunThrowingHandler([] { throw std::runtime_error("later"); });
    EXPECT_EQ(boxes.Messages(), QStringList({u"outer"_s, u"later"_s}));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTavrelleApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
