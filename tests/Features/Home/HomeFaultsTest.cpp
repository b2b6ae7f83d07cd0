/*
 * Covers two ways the home page could go wrong: text from outside being read as markup, and a
 * click that replaces the very page holding the clicked button. The first puts tagged titles and
 * places through the lecture, event, task and deadline rows and expects them back unchanged. The
 * second runs the whole RootView, clicks with real mouse events, and then checks that the old page
 * has been deleted.
 */
#include "support/WrenTest.h"

#include "Features/Focus/FocusView.h"
#include "Features/Home/DeadlineRow.h"
#include "Features/Home/DeadlinesCard.h"
#include "Features/Home/DueSoonCard.h"
#include "Features/Home/DueSoonRow.h"
#include "Features/Home/FocusCard.h"
#include "Features/Home/HomeScreenFixture.h"
#include "Features/Home/LectureRow.h"
#include "Features/Home/NextUpCard.h"
#include "Features/Home/PlaceLabel.h"
#include "Features/Home/TodayCard.h"
#include "Features/Home/TodayEventRow.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/LinkButton.h"
#include "Features/Shell/RootView.h"
#include "WrenCore/Focus/SessionController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace wren {
namespace {

class HomeFaultsTest : public test::HomeScreenFixture
{
};

// QLabel's default format guesses from the text and would take this as rich text, showing a bold
// x, so the rows must ask for plain text.
const QString markupTitle = QStringLiteral("<b>x</b><img src=x>");

TEST_F(HomeFaultsTest, OutsideTextShowsLiterallyOnEveryCard)
{
    start(CalendarAccess::granted);
    ScheduleEvent lecture = event(markupTitle, "2025-03-12 14:00", 90);
    lecture.location = QStringLiteral("<i>Hall</i>");
    // Chosen as a lecture and still ahead at 11:00, this one event fills both the Next up and the
    // Today card.
    setEvents({lecture}, true);
    addItem(Item::Kind::task, markupTitle, berlinTime("2025-03-13 12:00"));
    addItem(Item::Kind::exam, markupTitle, berlinTime("2025-03-14 12:00"), false, Item::Priority::normal,
            std::nullopt, QStringLiteral("<i>Hall</i>"));
    const std::unique_ptr<HomeView> view = makeView();

    ASSERT_EQ(view->nextUpCard()->rows().size(), 1);
    const LectureRow& lectureRow = *view->nextUpCard()->rows()[0];
    EXPECT_EQ(lectureRow.titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(lectureRow.titleLabel()->text(), markupTitle);
    EXPECT_EQ(lectureRow.placeLabel()->text(), QStringLiteral("<i>Hall</i>"));

    ASSERT_EQ(view->todayCard()->rows().size(), 1);
    EXPECT_EQ(view->todayCard()->rows()[0]->titleLabel()->text(), markupTitle);

    ASSERT_EQ(view->dueSoonCard()->rows().size(), 1);
    EXPECT_EQ(view->dueSoonCard()->rows()[0]->titleLabel()->text(), markupTitle);
    ASSERT_EQ(view->deadlinesCard()->rows().size(), 1);
    EXPECT_EQ(view->deadlinesCard()->rows()[0]->titleLabel()->text(), markupTitle);
    EXPECT_EQ(view->deadlinesCard()->rows()[0]->placeLabel()->text(), QStringLiteral("<i>Hall</i>"));

    // Every label on the page shows its text as typed.
    for (const QLabel* label : view->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

TEST_F(HomeFaultsTest, PlantAndAllTasksReplaceTheHomePageFromTheirOwnClick)
{
    start();
    addItem(Item::Kind::task, QStringLiteral("Read"), berlinTime("2025-03-13 12:00"));
    // Declared after the fixture's model, which it refers to, so it is destroyed first.
    RootView root(*m_model, m_services.shell());
    root.show();
    // A QPointer turns null when its object is destroyed, which is how the test sees the old page
    // go.
    QPointer<HomeView> home = qobject_cast<HomeView*>(root.pageView());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Home \u2014 Wrenfold"));

    // The button's own click replaces its page, so the page must outlive the mouse handling and
    // may not be deleted on the spot.
    QTest::mouseClick(home->focusCard()->plantButton(), Qt::LeftButton);
    EXPECT_EQ(m_model->page(), Page::Focus);
    EXPECT_EQ(m_model->focus()->controller().state().kind(), TimerState::Kind::Running);
    EXPECT_NE(qobject_cast<FocusView*>(root.pageView()), nullptr);
    // No event loop runs here, so deferred deletes have to be delivered by hand before the pointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(home.isNull());

    m_model->setPage(Page::Home);
    // Going back Home builds a new page, so the pointer has to be fetched again before the second
    // click.
    home = qobject_cast<HomeView*>(root.pageView());
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(home->dueSoonCard()->link(), Qt::LeftButton);
    EXPECT_EQ(m_model->page(), Page::Tasks);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(home.isNull());
}

} // namespace
} // namespace wren
