/*
 * Drives the whole forest sheet as a user would: sessions are recorded through the database, the
 * sheet is opened from a Focus page, and buttons, wheel and mouse act on the real widgets. The
 * fixture keeps the open sheet in m_room, and its accessors for the scroll area, bar and strip go
 * through that pointer, so openRoom has to run before any of them. Sessions recorded before
 * opening form the initial forest; later ones reach the open sheet by themselves. Animations are
 * moved by setting their time, not by waiting.
 */
#include "Features/Focus/Trophy/TrophyRoomScreen.h"

#include "Features/Focus/FocusView.h"
#include "Features/Focus/Screens/FocusScreenFixture.h"
#include "Features/Focus/Trophy/BadgesList.h"
#include "Features/Focus/Trophy/BadgesPopover.h"
#include "Features/Focus/Trophy/EmptyForestCapsule.h"
#include "Features/Focus/Trophy/ForestScrollArea.h"
#include "Features/Focus/Trophy/ForestStrip.h"
#include "Features/Focus/Trophy/TrophyForestScene.h"
#include "Features/Focus/Trophy/TrophyHeader.h"
#include "WrenCore/Focus/TimerState.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace wren::test {

namespace {

class TrophyRoomScreenTest : public FocusScreenFixture
{
protected:
    /// Records a session of `minutes` that ended `daysAgo` days before the fixture's clock, and waits for it.
    void recordSession(double minutes, bool completed = true, int daysAgo = 1, std::optional<QUuid> group = {})
    {
        const qsizetype before = focus().sessions().size();
        // Counts back from the fixture's clock, so the session ends exactly daysAgo days before it
        // whatever its length. With daysAgo 0 it ends at the clock's present time and is newer
        // than those recorded for earlier days.
        const Instant start = m_clock.now() - daysAgo * 86400.0 - minutes * 60;
        const PlannedSession planned(QUuid::createUuid(), start, minutes * 60, TreeSpecies::pine, group);
        // A failed session is given up after its first minute, with the other minutes − 1 still
        // remaining.
        const TimerState state = completed ? TimerState::completed(planned, start + minutes * 60)
                                           : TimerState::failed(planned, start + 60, (minutes - 1) * 60,
                                                                FailureReason::gaveUp);
        ASSERT_TRUE(database().recordSession(state));
        // The session list changes some time after the database call returns, so the helper waits
        // for it to grow; without that a test could open the sheet on old data.
        ASSERT_TRUE(waitUntil([&] { return focus().sessions().size() > before; }));
    }

    void recordSessions(int count)
    {
        // The oldest is recorded first: of 30 sessions the first ended 30 days ago and the last
        // one yesterday.
        for (int i = 0; i < count; ++i)
            recordSession(25, true, count - i);
    }

    /// Opens the sheet from "Your Forest" on a shown Focus page.
    TrophyRoomScreen& openRoom()
    {
        auto* view = new FocusView(context());
        showInWindow(view, 1000, 760);
        view->openForest();
        m_room = qobject_cast<TrophyRoomScreen*>(view->forestSheet());
        // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which a function
        // returning a reference does not allow.
        EXPECT_NE(m_room, nullptr);
        // Lets pending show and layout events run, so that sizes and scroll ranges are settled
        // before a test reads them.
        QCoreApplication::processEvents();
        return *m_room;
    }

    ForestScrollArea& area() const { return m_room->scene().scrollArea(); }
    QScrollBar& bar() const { return *area().horizontalScrollBar(); }
    ForestStrip& strip() const { return area().strip(); }

    void wheel(QPoint angle, QPoint pixel)
    {
        // The event takes the pixel delta before the angle, the reverse of this helper's own
        // order. It goes to the viewport, where a real wheel event over the forest would arrive.
        QWheelEvent event(QPointF(100, 100), area().viewport()->mapToGlobal(QPointF(100, 100)), pixel, angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area().viewport(), &event);
    }

    void mouse(QEvent::Type type, double x, Qt::MouseButtons buttons)
    {
        // Positions are in the strip's own coordinates, so x is a place in the content and not in
        // the window. The global point is mapped anew on each call, because scrolling moves the
        // strip under the pointer.
        const QPointF local(x, 100);
        // Qt expects no button of its own on a move event; the ones held down are given
        // separately, and that is what tells a drag from a hover.
        QMouseEvent event(type, local, strip().mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&strip(), &event);
    }

    /// Drags from content x `from` by `dx` points in one move.
    void drag(double from, double dx)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + dx, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + dx, Qt::NoButton);
    }

    void hover(double x) { mouse(QEvent::MouseMove, x, Qt::NoButton); }

    TrophyRoomScreen* m_room = nullptr;
};

} // namespace

TEST_F(TrophyRoomScreenTest, WithoutPlantsTheRoomSaysHowToPlantOne)
{
    TrophyRoomScreen& room = openRoom();
    EXPECT_EQ(room.windowTitle(), QStringLiteral("Your Forest"));
    EXPECT_EQ(room.windowModality(), Qt::WindowModal);
    EXPECT_EQ(room.width(), 900);
    EXPECT_EQ(room.scene().height(), 330);
    EXPECT_EQ(room.header().title().text(), QStringLiteral("Your forest"));
    EXPECT_EQ(room.header().count().text(),
              QStringLiteral("Finish a session of 20 minutes or more to grow a plant here."));
    EXPECT_FALSE(room.header().badges().isVisible());
    EXPECT_FALSE(room.header().first().isVisible());
    EXPECT_FALSE(room.header().newest().isVisible());
    EXPECT_TRUE(room.header().done().isVisible());
    const EmptyForestCapsule& capsule = room.scene().capsule();
    EXPECT_TRUE(capsule.isVisible());
    EXPECT_EQ(capsule.text(), QStringLiteral("Finish a 20-minute session to plant your first tree"));
    // QRect::bottom() is the last row inside the rectangle, one less than its edge, hence the + 1.
    // The capsule's lower edge is at 330 − 150 = 180.
    EXPECT_EQ(capsule.geometry().bottom() + 1, room.scene().height() - 150);
    EXPECT_EQ(bar().maximum(), 0);
    EXPECT_FALSE(bar().isVisible()); // nothing to scroll, no bar
    hover(90);
    EXPECT_EQ(strip().hovered(), std::nullopt);
}

TEST_F(TrophyRoomScreenTest, OnlyCompletedSessionsOfTwentyMinutesGrowPlants)
{
    // One session for each side of the rule: exactly 20 minutes counts, 15 is too short, and 60
    // minutes given up does not count despite its length.
    recordSession(20, true, 3);
    recordSession(15, true, 2);
    recordSession(60, false, 1);
    TrophyRoomScreen& room = openRoom();
    EXPECT_EQ(room.data().plants.size(), 1);
    EXPECT_EQ(room.header().count().text(),
              QStringLiteral("1 plants grown from sessions of 20 minutes or more, oldest on the left."));
    EXPECT_TRUE(room.header().badges().isVisible());
    EXPECT_TRUE(room.header().first().isVisible());
    EXPECT_TRUE(room.header().newest().isVisible());
    EXPECT_FALSE(room.scene().capsule().isVisible());
    EXPECT_EQ(bar().maximum(), 0); // one plant fits
    EXPECT_FALSE(bar().isVisible());
}

TEST_F(TrophyRoomScreenTest, ReturnPressesDoneEvenWithFirstFocused)
{
    recordSession(25);
    TrophyRoomScreen& room = openRoom();
    QPointer<TrophyRoomScreen> alive(&room);
    room.header().first().setFocus();
    // Where the window never becomes active, the application may have no focus widget at all; the
    // test still goes on, since the key is sent straight to the button.
    ASSERT_TRUE(room.header().first().hasFocus() || !QApplication::focusWidget());
    QTest::keyClick(&room.header().first(), Qt::Key_Return);
    // Read directly after the key press: the sheet deletes itself on closing, but that deletion is
    // deferred, so the reference is still good here.
    EXPECT_EQ(room.result(), QDialog::Accepted);
    EXPECT_FALSE(room.isVisible());
    QCoreApplication::processEvents();
}

TEST_F(TrophyRoomScreenTest, TheForestOpensAtTheNewestAndGlidesToTheFirstAndBack)
{
    recordSessions(30);
    TrophyRoomScreen& room = openRoom();
    ASSERT_GT(bar().maximum(), 0);
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(bar().value(), bar().maximum());
    // The strip is made from the viewport's real width, as the forest's width depends on the space
    // it is shown in.
    EXPECT_EQ(strip().width(), static_cast<int>(TrophyForest::width(30, area().viewport()->width())));

    QTest::mouseClick(&room.header().first(), Qt::LeftButton);
    QPropertyAnimation* glide = area().animation();
    ASSERT_NE(glide, nullptr);
    EXPECT_EQ(glide->duration(), 500);
    EXPECT_EQ(glide->easingCurve().type(), QEasingCurve::InOutQuad);
    EXPECT_EQ(glide->parent(), &bar());
    // Sets the animation to its middle, where the bar has to be strictly between both ends; a jump
    // straight to 0 would fail here.
    glide->setCurrentTime(250);
    EXPECT_GT(bar().value(), 0);
    EXPECT_LT(bar().value(), bar().maximum());
    glide->setCurrentTime(500);
    EXPECT_EQ(bar().value(), 0);

    QTest::mouseClick(&room.header().newest(), Qt::LeftButton);
    // The animation is fetched again from the area for the second glide, and the pointer from the
    // first is not used after it reached its end.
    ASSERT_NE(area().animation(), nullptr);
    area().animation()->setCurrentTime(500);
    EXPECT_EQ(bar().value(), bar().maximum());
}

TEST_F(TrophyRoomScreenTest, ASessionRecordedWhileOpenJoinsAtTheEndInView)
{
    recordSessions(12);
    TrophyRoomScreen& room = openRoom();
    const int before = bar().maximum();
    // The view has to be at the end before the new session arrives, since that is the condition
    // under which it follows the newest plant.
    ASSERT_EQ(bar().value(), before);
    recordSession(30, true, 0);
    EXPECT_EQ(room.data().plants.size(), 13);
    EXPECT_EQ(room.header().count().text(),
              QStringLiteral("13 plants grown from sessions of 20 minutes or more, oldest on the left."));
    EXPECT_GT(bar().maximum(), before);
    EXPECT_EQ(bar().value(), bar().maximum());

    // Away from the end, a new plant leaves the view where it is.
    bar().setValue(100);
    recordSession(30, true, 0);
    EXPECT_EQ(bar().value(), 100);
}

TEST_F(TrophyRoomScreenTest, TheWheelScrollsSidewaysAndDragsMoveTheLandscape)
{
    recordSessions(30);
    openRoom();
    // These are the numbers of the geometry test for wheel motion, now checked through a real
    // event and the scroll bar's value.
    const struct
    {
        const char* name;
        QPoint angle;
        QPoint pixel;
        int from;
        int to;
    } wheels[] = {
        {"a wheel line", {0, 120}, {}, 500, 488},
        {"a trackpad point", {0, 120}, {0, 1}, 500, 499},
        {"a wheel line back", {0, -120}, {}, 500, 512},
        {"at the start", {0, 120}, {}, 0, 0},
    };
    for (const auto& c : wheels) {
        SCOPED_TRACE(c.name);
        bar().setValue(c.from);
        wheel(c.angle, c.pixel);
        EXPECT_EQ(bar().value(), c.to);
    }
    // Mostly sideways: the scroll bar's own handling, which moves by its steps, not by the vertical part.
    bar().setValue(500);
    wheel({120, 60}, {});
    // A tenth of the vertical 60 would be 6 points, so landing on 494 would mean the vertical part
    // had been used after all.
    EXPECT_NE(bar().value(), 500 - 6);

    const struct
    {
        const char* name;
        int from;
        double dx;
        int to;
    } drags[] = {
        {"leftwards", 500, -200, 700},
        {"rightwards from the start", 0, 150, 0},
        {"under the threshold", 500, -3, 500},
    };
    for (const auto& c : drags) {
        SCOPED_TRACE(c.name);
        bar().setValue(c.from);
        // The press is 300 points right of the visible left edge, so it falls on a part of the
        // strip that is in view. A pull of 3 points is below the drag threshold and must leave the
        // bar at 500, not 503.
        drag(c.from + 300, c.dx);
        EXPECT_EQ(bar().value(), c.to);
        // The release has to clear the start point, or a later move without a button could go on
        // dragging.
        EXPECT_EQ(area().dragStart(), std::nullopt);
    }
}

TEST_F(TrophyRoomScreenTest, HoveringAPlantShowsItsCard)
{
    recordSessions(3);
    openRoom();
    const QList<TrophyForest::Plant>& plants = m_room->data().plants;
    ASSERT_EQ(plants.size(), 3);
    // A plant is hit up to and including 42 points either side of its x, and 43 is already a miss.
    // The hovered value counts from 0 and the card's last line from 1, so index 2 reads "Session 3
    // of 3".
    const struct
    {
        const char* name;
        double x;
        std::optional<qint64> hovered;
    } cases[] = {
        {"42 right of the first", plants[0].x + 42, 0},
        {"43 right of the first", plants[0].x + 43, std::nullopt},
        {"halfway between", (plants[1].x + plants[2].x) / 2, std::nullopt},
        {"on the newest", plants[2].x - 42, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hover(c.x);
        EXPECT_EQ(strip().hovered(), c.hovered);
        const QStringList texts = strip().hoverCardTexts();
        if (c.hovered)
            EXPECT_EQ(texts.last(), QStringLiteral("Session %1 of 3").arg(*c.hovered + 1));
        else
            EXPECT_TRUE(texts.isEmpty());
    }
    hover(plants[1].x);
    EXPECT_EQ(strip().hoverCardTexts().first(), QStringLiteral("Pine"));
    // The fixture records pines, and the line about raising a baby belongs to animals.
    EXPECT_FALSE(strip().hoverCardTexts().contains(QStringLiteral("Raised from a baby to fully grown")));
    const int repaints = strip().hoverRepaints();
    // Both positions lie within 42 points of the same plant, so the hovered index does not change
    // and no repaint may be counted.
    hover(plants[1].x + 10);
    hover(plants[1].x - 30);
    EXPECT_EQ(strip().hoverRepaints(), repaints); // still the same plant
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&strip(), &leave);
    EXPECT_EQ(strip().hovered(), std::nullopt);
}

TEST_F(TrophyRoomScreenTest, BadgesListTheRecordsAndCourseNamesStayPlainText)
{
    // The name looks like markup on purpose: a QLabel left to detect its format would show a bold
    // x and swallow the tags.
    const ItemGroup bold = addCourse(QStringLiteral("<b>x</b>"));
    const ItemGroup other = addCourse(QStringLiteral("Other"));
    recordSession(60, true, 3, bold.id);
    recordSession(25, true, 2, other.id);
    TrophyRoomScreen& room = openRoom();
    QTest::mouseClick(&room.header().badges(), Qt::LeftButton);
    ASSERT_NE(room.badges(), nullptr);
    EXPECT_TRUE(room.badges()->isVisible());
    EXPECT_EQ(room.badges()->size(), QSize(380, 360));
    const BadgesList& list = room.badges()->list();
    ASSERT_NE(list.championLabel(), nullptr);
    // The first course leads with 60 minutes to 25, and as both courses have sessions, the line is
    // shown at all.
    EXPECT_EQ(list.championLabel()->text(), QStringLiteral("Most-focused course: <b>x</b> (1 h)"));
    EXPECT_EQ(list.championLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(list.emptyLabel(), nullptr);
    QStringList details;
    for (const QLabel* label : list.detailLabels()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        details.append(label->text());
    }
    EXPECT_TRUE(details.contains(QStringLiteral("Your first session for <b>x</b>")));
    // The newer session's badges come first.
    EXPECT_EQ(details.first(), QStringLiteral("Your shortest session"));
    // The date is counted back from the fixture's clock and changes if that clock or the daysAgo
    // value above does.
    EXPECT_EQ(list.dateLabels().first()->text(), QStringLiteral("10 Mar 2025"));
    // Every description starts at one x, whatever its medal's title.
    ASSERT_GT(list.detailLabels().size(), 1);
    for (const QLabel* label : list.detailLabels())
        EXPECT_EQ(label->mapTo(&list, QPoint(0, 0)).x(), list.detailLabels().first()->mapTo(&list, QPoint(0, 0)).x());
    // Closes the popover while the sheet that opened it is still there.
    room.badges()->close();
}

TEST_F(TrophyRoomScreenTest, WithoutBadgesTheListSaysHowToEarnThem)
{
    // The list is built directly from no plants and no courses, without opening a sheet, so it can
    // be checked in its empty state.
    const BadgesList list({}, {}, berlin());
    ASSERT_NE(list.emptyLabel(), nullptr);
    EXPECT_EQ(list.emptyLabel()->text(), QStringLiteral("Finish sessions to earn badges."));
    EXPECT_EQ(list.championLabel(), nullptr);
    EXPECT_TRUE(list.detailLabels().isEmpty());
}

TEST_F(TrophyRoomScreenTest, AGlideDiesWithTheSheet)
{
    recordSessions(30);
    TrophyRoomScreen& room = openRoom();
    QTest::mouseClick(&room.header().first(), Qt::LeftButton);
    // A QPointer becomes null when its object is destroyed, which is how the test can ask about
    // the animation after the sheet is gone.
    QPointer<QPropertyAnimation> glide = area().animation();
    ASSERT_FALSE(glide.isNull());
    // Stops a fifth of the way through, so the glide is still under way when the sheet closes.
    glide->setCurrentTime(100);
    QTest::mouseClick(&room.header().done(), Qt::LeftButton);
    // Asks for the posted deletions by type and carries them out now, so the sheet is gone before
    // the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The sheet deletes itself on close; the glide went with its bar, and no timer step reaches it.
    EXPECT_TRUE(glide.isNull());
    // Gives a step left over from the animation several chances to run; one that still touched the
    // destroyed bar would show up here.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace wren::test
