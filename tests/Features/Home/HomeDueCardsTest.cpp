/*
 * Checks the Due soon and Deadlines cards: which items each lists, in what order and colour, and
 * what their links and tick circles do. Items go into the database through addItem(), which
 * returns once the library model lists them as open, so a card can be made before or after them.
 * Tasks belong to the first card, assignments and exams to the second. Due dates are counted from
 * the same Wednesday, 12 March 2025, on which the fixture's clock stands, and the two must stay in
 * step for the expected texts to hold.
 */
#include "support/WrenTest.h"

#include "Features/Home/CountdownRing.h"
#include "Features/Home/DeadlineRow.h"
#include "Features/Home/DeadlinesCard.h"
#include "Features/Home/DueSoonCard.h"
#include "Features/Home/DueSoonRow.h"
#include "Features/Home/HomeScreenFixture.h"
#include "Features/Home/PlaceLabel.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/LinkButton.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/GroupDraft.h"
#include "support/DesktopPalette.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace wren {
namespace {

class HomeDueCardsTest : public test::HomeScreenFixture
{
protected:
    // Runs before each test, so m_model is ready when a test body adds its first item. Calendar
    // access stays at the default, not asked.
    void SetUp() override { start(); }

    // Counts calendar days in Berlin and then sets the time of day, rather than adding blocks of
    // 24 hours: 7 with "23:00" is 19 March at 23:00. The base date is written out here and does
    // not follow m_clock.
    Instant daysFromNow(int days, const char* time = "12:00") const
    {
        const QDate date = QDate(2025, 3, 12).addDays(days);
        return test::at(date.toString(Qt::ISODate) + u' ' + QString::fromLatin1(time), test::berlin());
    }

    QString moreText(const QWidget* link) const
    {
        // The cast is unchecked, so pass only a card's moreLink(). A null link gives an empty
        // string, which then fails the comparison instead of crashing.
        return link ? static_cast<const LinkButton*>(link)->text() : QString();
    }
};

TEST_F(HomeDueCardsTest, DueSoonListsAtMostSixTasksAndLinksToTheRest)
{
    const std::unique_ptr<HomeView> view = makeView();
    DueSoonCard& card = *view->dueSoonCard();
    EXPECT_EQ(card.emptyLabel()->text(), QStringLiteral("Nothing due in the next week."));
    EXPECT_EQ(card.moreLink(), nullptr);
    EXPECT_EQ(card.link()->text(), QStringLiteral("All Tasks"));

    // Days 0 to 5 all fall inside the window and exactly fill the card, the last count at which no
    // "more" link appears.
    for (int index = 0; index < 6; ++index)
        addItem(Item::Kind::task, QStringLiteral("Task %1").arg(index), daysFromNow(index));
    EXPECT_EQ(card.rows().size(), 6);
    EXPECT_EQ(card.moreLink(), nullptr);
    EXPECT_EQ(card.emptyLabel(), nullptr);

    // Three more tasks make nine: six rows stay and the link counts the other three. The card
    // already exists, so this also shows it following later additions.
    for (int index = 6; index < 9; ++index)
        addItem(Item::Kind::task, QStringLiteral("Task %1").arg(index), daysFromNow(1));
    EXPECT_EQ(card.rows().size(), 6);
    EXPECT_EQ(moreText(card.moreLink()), QStringLiteral("3 more…"));
    static_cast<LinkButton*>(card.moreLink())->click();
    card.link()->click();
    // Both links lead to the Tasks page, so it is recorded twice.
    EXPECT_EQ(m_opened, (QList<Page>{Page::Tasks, Page::Tasks}));
}

TEST_F(HomeDueCardsTest, DueSoonWindowColoursAndPriority)
{
    addItem(Item::Kind::task, QStringLiteral("Old"), daysFromNow(-92));
    // The window ends with the seventh day, not 168 hours from now: 19 March at 23:00 is in
    // although it is past 11:00, and 20 March at 00:30, ninety minutes later, is out.
    addItem(Item::Kind::task, QStringLiteral("Seven"), daysFromNow(7, "23:00"), true, Item::Priority::high);
    addItem(Item::Kind::task, QStringLiteral("Eight"), daysFromNow(8, "00:30"), true);
    addItem(Item::Kind::task, QStringLiteral("Undated"), std::nullopt);
    addItem(Item::Kind::assignment, QStringLiteral("Essay"), daysFromNow(2));
    const std::unique_ptr<HomeView> view = makeView();
    const QList<DueSoonRow*> rows = view->dueSoonCard()->rows();
    // Five items give two rows: the task past the window, the undated one and the assignment are
    // left out, while a task 92 days late still shows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->titleLabel()->text(), QStringLiteral("Old"));
    EXPECT_TRUE(rows[0]->isOverdue());
    EXPECT_EQ(rows[0]->dueLabel()->palette().color(QPalette::WindowText), UiColor::red().resolve(view->palette()));
    EXPECT_EQ(rows[0]->priorityLabel(), nullptr);
    EXPECT_EQ(rows[1]->titleLabel()->text(), QStringLiteral("Seven"));
    ASSERT_NE(rows[1]->priorityLabel(), nullptr);
    EXPECT_EQ(rows[1]->priorityLabel()->text(), QStringLiteral("!"));
    EXPECT_EQ(rows[1]->dueLabel()->palette().color(QPalette::WindowText), UiColor::secondary(view->palette()));
    EXPECT_EQ(rows[1]->tickButton()->accessibleName(), QStringLiteral("Mark as done"));
}

// A desktop switched from light to dark and back while Home shows: the late dates stay red and "Start now" orange, in
// the variant of the palette now shown, and the dates that are not late take the new palette's grey. qt6ct hands the
// palette to every widget after the rows have set their colours.
TEST_F(HomeDueCardsTest, TextColoursFollowADesktopSwitchedBetweenLightAndDark)
{
    addItem(Item::Kind::task, QStringLiteral("Old"), daysFromNow(-2));
    addItem(Item::Kind::task, QStringLiteral("Seven"), daysFromNow(7, "23:00"), true);
    addItem(Item::Kind::assignment, QStringLiteral("Report"), daysFromNow(10), false, Item::Priority::normal, 45.0);
    const std::unique_ptr<HomeView> view = makeView();
    // The view is really shown, and waited for, so that the palette changes reach widgets on
    // screen.
    view->resize(900, 700);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // The row pointers are kept across the switches, so the rows have to recolour in place rather
    // than be rebuilt.
    const QList<DueSoonRow*> dueSoon = view->dueSoonCard()->rows();
    ASSERT_EQ(dueSoon.size(), 2);
    const QList<DeadlineRow*> deadlines = view->deadlinesCard()->rows();
    ASSERT_EQ(deadlines.size(), 1);
    ASSERT_NE(deadlines[0]->nudgeLabel(), nullptr);
    ASSERT_EQ(deadlines[0]->nudgeLabel()->text(), QStringLiteral("Start now"));

    const auto textOf = [](const QWidget* label) { return label->palette().color(QPalette::WindowText); };
    // The check compares with the palette it is handed, not one saved earlier, since red and
    // orange resolve to different variants in light and dark.
    test::switchToDarkAndBack(*view, [&](const QPalette& palette) {
        EXPECT_EQ(textOf(dueSoon[0]->dueLabel()), UiColor::red().resolve(palette));
        EXPECT_EQ(textOf(dueSoon[1]->dueLabel()), UiColor::secondary(palette));
        EXPECT_EQ(textOf(deadlines[0]->countdownLabel()), UiColor::secondary(palette));
        EXPECT_EQ(textOf(deadlines[0]->nudgeLabel()), UiColor::orange().resolve(palette));
    });
}

TEST_F(HomeDueCardsTest, TheCircleCompletesTheTaskWithAnUndoOffer)
{
    const Item task = addItem(Item::Kind::task, QStringLiteral("Read chapter 3"), daysFromNow(1));
    const std::unique_ptr<HomeView> view = makeView();
    ASSERT_EQ(view->dueSoonCard()->rows().size(), 1);
    view->dueSoonCard()->rows()[0]->tickButton()->click();
    // The completed items and the open items arrive in deliveries of their own: wait for both.
    ASSERT_TRUE(test::waitUntil([&] {
        return m_model->library()->completedItems().size() == 1 && view->dueSoonCard()->rows().isEmpty();
    }));
    EXPECT_EQ(m_model->library()->completedItems()[0].id, task.id);
    ASSERT_TRUE(m_model->library()->undoOffer().has_value());
    ASSERT_NE(view->dueSoonCard()->emptyLabel(), nullptr);
    EXPECT_EQ(view->dueSoonCard()->emptyLabel()->text(), QStringLiteral("Nothing due in the next week."));
}

TEST_F(HomeDueCardsTest, DeadlineRowsShowRingCountdownAndNudge)
{
    // One deadline and what its row must show. The first five fields go into addItem(); the rest
    // are the expected ring text, ring fraction, colour urgency, countdown and nudge.
    struct Case
    {
        const char* title;
        Item::Kind kind;
        Instant due;
        bool hasTime;
        std::optional<double> weight;
        const char* ringText;
        double fraction;
        DeadlineCountdown::Urgency urgency;
        const char* text;
        const char* nudge; // null: none
    };
    // The ring covers the last 14 days: tomorrow gives 13/14, ten days 4/14, and anything due
    // today or late a full ring. Under a day its text is the time left in one unit, so 125 minutes
    // read "2h" on the ring and "in 2 h 5 min" beside it.
    const QList<Case> cases{
        {"Late lab", Item::Kind::assignment, daysFromNow(-3), false, std::nullopt, "!", 1.0,
         DeadlineCountdown::Urgency::overdue, "Overdue by 3 days", nullptr},
        {"Quiz", Item::Kind::exam, m_clock.now() + 45 * 60, true, std::nullopt, "45m", 1.0,
         DeadlineCountdown::Urgency::imminent, "in 45 min", nullptr},
        {"Midterm", Item::Kind::exam, m_clock.now() + 125 * 60, true, std::nullopt, "2h", 1.0,
         DeadlineCountdown::Urgency::imminent, "in 2 h 5 min", nullptr},
        {"Sheet 4", Item::Kind::assignment, daysFromNow(1), false, 5.0, "1", 13.0 / 14,
         DeadlineCountdown::Urgency::imminent, "Tomorrow", "Start now"},
        {"Report", Item::Kind::assignment, daysFromNow(10), false, 45.0, "10", 4.0 / 14,
         DeadlineCountdown::Urgency::calm, "in 10 days", "Start now"},
        {"Poster", Item::Kind::assignment, daysFromNow(12), false, std::nullopt, "12", 2.0 / 14,
         DeadlineCountdown::Urgency::calm, "in 12 days", "Start by Wed 19 Mar"},
    };
    // Listed earliest first, so the rows come in the order above; the 8-days-late one is not listed at all.
    addItem(Item::Kind::assignment, QStringLiteral("Long gone"), daysFromNow(-8));
    // Rows are matched to cases by index below, so a new case has to be put in at its place by due
    // time.
    for (const Case& row : cases)
        addItem(row.kind, QString::fromLatin1(row.title), row.due, row.hasTime, Item::Priority::normal, row.weight);
    const std::unique_ptr<HomeView> view = makeView();
    DeadlinesCard& card = *view->deadlinesCard();
    const QList<DeadlineRow*> rows = card.rows();
    // Seven items are added. The one eight days late is dropped, five fill the card, and the sixth
    // case is what the "1 more…" link counts, so the loop reads the first five cases.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(moreText(card.moreLink()), QStringLiteral("1 more…"));
    for (int index = 0; index < rows.size(); ++index) {
        const Case& expected = cases[index];
        const DeadlineRow& row = *rows[index];
        SCOPED_TRACE(expected.title);
        EXPECT_EQ(row.titleLabel()->text(), QString::fromLatin1(expected.title));
        EXPECT_EQ(row.ring()->countdown().ringText, QString::fromLatin1(expected.ringText));
        // Compared with a tolerance because fourteenths have no exact binary form.
        EXPECT_NEAR(row.ring()->countdown().ringFraction, expected.fraction, 1e-9);
        EXPECT_EQ(row.ring()->params(view->palette()).arc,
                  CountdownRing::urgencyColor(expected.urgency, view->palette()));
        EXPECT_EQ(row.countdownLabel()->text(), QString::fromUtf8(expected.text));
        // The ring's short text, such as "2h", says little when read aloud, so its accessible name
        // carries the full countdown.
        EXPECT_EQ(row.ring()->accessibleName(), QString::fromUtf8(expected.text));
        if (expected.nudge) {
            ASSERT_NE(row.nudgeLabel(), nullptr);
            EXPECT_EQ(row.nudgeLabel()->text(), QString::fromLatin1(expected.nudge));
        } else {
            EXPECT_EQ(row.nudgeLabel(), nullptr);
        }
        // These items were added without a group, so no course label is made and the pointer is
        // null.
        EXPECT_EQ(row.courseLabel(), nullptr);
    }
    EXPECT_EQ(rows[0]->countdownLabel()->palette().color(QPalette::WindowText),
              UiColor::red().resolve(view->palette()));
    // Row 3 is "Sheet 4", the first case with a nudge.
    EXPECT_EQ(rows[3]->nudgeLabel()->palette().color(QPalette::WindowText), UiColor::orange().resolve(view->palette()));
}

TEST_F(HomeDueCardsTest, DeadlineRowShowsCoursePlaceAndNoNudgeForExams)
{
    const ItemGroup course = m_model->database()->addGroup(
        GroupDraft(QStringLiteral("Analysis"), QStringLiteral("MATH101"), std::nullopt), m_clock.now());
    // The item added next refers to this course by id, so the library must know the group before
    // the row looks up its name.
    ASSERT_TRUE(test::waitUntil([&] { return m_model->library()->group(course.id).has_value(); }));
    // A weight of 60 would be a reason to start early, yet an exam gets no nudge whatever its
    // weight.
    addItem(Item::Kind::exam, QStringLiteral("Final"), daysFromNow(3), false, Item::Priority::normal, 60.0,
            QStringLiteral("Hall B"), course.id);
    const std::unique_ptr<HomeView> view = makeView();
    ASSERT_EQ(view->deadlinesCard()->rows().size(), 1);
    const DeadlineRow& row = *view->deadlinesCard()->rows()[0];
    EXPECT_EQ(row.nudgeLabel(), nullptr);
    ASSERT_NE(row.courseLabel(), nullptr);
    // The label shows the group's name and not its code, MATH101.
    EXPECT_EQ(row.courseLabel()->text(), QStringLiteral("Analysis"));
    ASSERT_NE(row.placeLabel(), nullptr);
    EXPECT_EQ(row.placeLabel()->text(), QStringLiteral("Hall B"));
    EXPECT_EQ(view->deadlinesCard()->link()->text(), QStringLiteral("All"));
}

} // namespace
} // namespace wren
