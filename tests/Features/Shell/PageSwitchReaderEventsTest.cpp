#include "Features/Shell/RootView.h"
#include "Features/Shell/RootViewFixture.h"

#include "Models/SetupModel.h"
#include "WrenCore/Habits/HabitDraft.h"
#include "support/EventLoop.h"
#include "support/ReaderListening.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace wren::test {

namespace {

/// The window with `GetParam()` habits, on Courses with the keyboard inside the page.
class PageSwitchReaderEventsTest : public RootViewFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        start();
        m_model->setup()->setShowing(false);
        for (int index = 0; index < GetParam(); ++index) {
            m_model->database()->addHabit(HabitDraft(QStringLiteral("Habit %1").arg(index + 1), QStringLiteral("book"),
                                                     3, QStringLiteral("1 page"), QString(), std::nullopt),
                                          m_clock.now());
        }
        settle();
        RootView& root = show(Page::Courses);
        QWidget* inPage = firstControlInPage();
        ASSERT_NE(inPage, nullptr);
        inPage->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(root.pageView()->isAncestorOf(QApplication::focusWidget()));
    }
};

} // namespace

// A reader drops events past its flood limit, and the page's notice, sent last, was what it dropped: with 4
// habits Ctrl+5 from inside a page never said "Habits". The switch sent 80 events with no habit, 179 with 4 and
// 317 with 10 (each label's text, each widget shown); it tells the reader of the new page in a few, however many
// habits it lists, and the notice comes last.
TEST_P(PageSwitchReaderEventsTest, GoingToHabitsSendsFewEventsAndTheNoticeLast)
{
    ReaderListening events;
    QEventLoop loop;
    // Inside the event loop, as a key press is handled, so the old page is deleted as the app deletes it.
    events.onNotice = [&] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); };
    QTimer::singleShot(0, m_root.get(), [&] { m_model->setPage(Page::Habits); });
    QTimer::singleShot(waitCeiling, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::processEvents();

    const QString all = events.tally() + QStringLiteral("\n") + events.heard().join(u'|');
    ASSERT_EQ(events.heard().count(QStringLiteral("notice Habits")), 1) << all.toStdString();
    EXPECT_EQ(events.heard().last(), QStringLiteral("notice Habits")) << all.toStdString();
    EXPECT_LE(events.heard().size(), 15) << all.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Habits, PageSwitchReaderEventsTest, ::testing::Values(0, 4, 10));

} // namespace wren::test
