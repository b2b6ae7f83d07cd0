/*
 * Checks how StudyBalance::parts shares out a week's focus minutes among courses, giving each part
 * a course, its minutes and its share of the total. The fixture fixes a Berlin calendar, the
 * current time and five courses, and its parts() helper hands all of them to the code under test,
 * so a test supplies only sessions. Expected lists are compared whole or row by row, which pins
 * the order as well as the numbers.
 */
#include "WrenCore/Focus/StudyBalance.h"

#include "support/WrenTest.h"

namespace wren {
namespace {

class StudyBalanceTest : public ::testing::Test
{
protected:
    // Each call draws a random id, so tests must refer to a course through the fixture's members.
    // The archive date is an arbitrary fixed instant.
    static ItemGroup course(const char* name, qint64 sortOrder, bool archived = false)
    {
        ItemGroup group;
        group.id = QUuid::createUuid();
        group.name = QString::fromLatin1(name);
        group.sortOrder = sortOrder;
        if (archived)
            group.archivedAt = Instant(1.7e9);
        return group;
    }

    FocusSession session(const char* local, double minutes, std::optional<QUuid> course = std::nullopt) const
    {
        FocusSession s;
        s.id = QUuid::createUuid();
        s.startedAt = test::at(QString::fromLatin1(local), m_berlin);
        s.focusedSeconds = minutes * 60;
        s.outcome = FocusSession::Outcome::gaveUp; // outcomes are not filtered
        s.groupID = course;
        return s;
    }

    QList<StudyBalance::Part> parts(const QList<FocusSession>& sessions) const
    {
        return StudyBalance::parts(sessions, m_groups, m_now, m_berlin);
    }

    // Members initialise in declaration order: m_now needs m_berlin, and m_groups copies the five
    // courses, so it must stay below them.
    const Calendar m_berlin = test::berlin();
    const Instant m_now = test::at("2025-03-27 12:00", m_berlin);
    // Active courses first, then archived ones, as the home page passes them.
    const ItemGroup m_maths = course("Maths", 2);
    // Law and Art share sort order 1. The tests expect Law first, as in m_groups, although Art
    // comes first by name.
    const ItemGroup m_law = course("Law", 1);
    const ItemGroup m_art = course("Art", 1);
    const ItemGroup m_oldLatin = course("Latin", 0, true);
    const ItemGroup m_oldGreek = course("Greek", 0, true);
    const QList<ItemGroup> m_groups{m_maths, m_law, m_art, m_oldLatin, m_oldGreek};
};

TEST_F(StudyBalanceTest, EmptyWeekListsActiveCoursesBySortOrder)
{
    // The session lies more than seven days before m_now, so its 30 minutes must not show up for
    // Maths.
    const QList<StudyBalance::Part> result = parts({session("2025-03-20 10:00", 30, m_maths.id)});
    EXPECT_EQ(result, (QList<StudyBalance::Part>{{m_law, 0, 0}, {m_art, 0, 0}, {m_maths, 0, 0}}));
}

TEST_F(StudyBalanceTest, OnlySessionsWithoutACourse)
{
    const QList<StudyBalance::Part> result = parts({session("2025-03-25 10:00", 20), session("2025-03-26 10:00", 5)});
    EXPECT_EQ(result,
              (QList<StudyBalance::Part>{{m_law, 0, 0}, {m_art, 0, 0}, {m_maths, 0, 0}, {std::nullopt, 25, 1}}));
}

TEST_F(StudyBalanceTest, StudiedArchivedCourseSortsAmongActiveOnesAndNoCourseComesLast)
{
    // The minutes add up to 100, so 25 for Art gives 0.25. Archived Latin is listed because it was
    // studied, archived Greek with 0 minutes is not, and the part without a course stays last
    // despite having the most minutes.
    const QList<StudyBalance::Part> result =
        parts({session("2025-03-24 10:00", 10, m_maths.id), session("2025-03-25 10:00", 15, m_oldLatin.id),
               session("2025-03-25 12:00", 25, m_art.id), session("2025-03-26 10:00", 50),
               session("2025-03-26 11:00", 0, m_oldGreek.id)});
    EXPECT_EQ(
        result,
        (QList<StudyBalance::Part>{
            {m_art, 25, 0.25}, {m_oldLatin, 15, 0.15}, {m_maths, 10, 0.1}, {m_law, 0, 0}, {std::nullopt, 50, 0.5}}));
}

TEST_F(StudyBalanceTest, EqualMinutesGoByLowerSortOrder)
{
    const QList<StudyBalance::Part> result =
        parts({session("2025-03-24 10:00", 30, m_maths.id), session("2025-03-25 10:00", 30, m_law.id)});
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0].group, m_law);
    EXPECT_EQ(result[1].group, m_maths);
    EXPECT_EQ(result[2].group, m_art);
}

TEST_F(StudyBalanceTest, UnknownCourseCountsInTheTotalOnly)
{
    // The total is 30 + 90 = 120, so Maths gets 30 / 120 = 0.25, and the unknown id gets no row of
    // its own.
    const QList<StudyBalance::Part> result =
        parts({session("2025-03-24 10:00", 30, m_maths.id), session("2025-03-25 10:00", 90, QUuid::createUuid())});
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0], (StudyBalance::Part{m_maths, 30, 0.25}));
}

TEST_F(StudyBalanceTest, PartIds)
{
    ItemGroup group = m_maths;
    group.id = QUuid(QStringLiteral("{a1b2c3d4-0000-4000-8000-00000000beef}"));
    EXPECT_EQ((StudyBalance::Part{group, 0, 0}).id(), QStringLiteral("A1B2C3D4-0000-4000-8000-00000000BEEF"));
    EXPECT_EQ((StudyBalance::Part{std::nullopt, 5, 1}).id(), QStringLiteral("none"));
}

} // namespace
} // namespace wren
