/*
 * Checks how calendar choices are written one at a time through setCalendarChoice and as a set
 * through markLectureCalendars. Each test writes through the store, then reads back a single row
 * or a snapshot of the tables. The refusal tests take the snapshot after their valid setup, so
 * equality afterwards shows that the failed call left no partial write.
 */
#include "support/WrenTest.h"

#include "WrenStore/InMemoryStoreTest.h"
#include "WrenStore/Stores/StoreTables.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Records/RecordOps.h"

using namespace wren;

namespace {

class CalendarChoiceStoreTest : public test::InMemoryStoreTest
{
protected:
    void SetUp() override
    {
        // A choice may only name a course that exists, so one is added before each test and its
        // generated id is kept.
        m_course = m_db.addGroup(GroupDraft(QStringLiteral("Physics"), {}, std::nullopt), test::when()).id;
    }

    std::optional<CalendarChoice> stored(const QString& calendarID)
    {
        return read([&calendarID](Database& db) { return RecordOps::fetchOne<CalendarChoice>(db, calendarID); });
    }

    // Identifies the physical row behind a choice, which the record itself doesn't show. The final
    // value() needs a row, so call this only after the choice was stored.
    qint64 rowID(const QString& calendarID)
    {
        return read([&calendarID](Database& db) {
            return db
                .fetchOne(
                    QStringLiteral("SELECT rowid FROM calendarChoice WHERE calendarID = ?"),
                    [](const Row& row) { return row.value<qint64>(0); }, calendarID)
                .value();
        });
    }

    QUuid m_course;
};

TEST_F(CalendarChoiceStoreTest, AChoiceIsInsertedThenOverwrittenInPlace)
{
    const QString id = QStringLiteral("uni-lectures");
    const CalendarChoice first{id, true, true, m_course};
    m_db.setCalendarChoice(first);
    EXPECT_EQ(stored(id), first);
    const qint64 row = rowID(id);

    // Differs from the first choice in every field but the id, the last one going from a course to
    // none, so a column left out of the update would show.
    const CalendarChoice second{id, false, false, std::nullopt};
    m_db.setCalendarChoice(second);
    EXPECT_EQ(stored(id), second);
    EXPECT_EQ(rowID(id), row); // updated, not deleted and inserted again
    EXPECT_EQ(test::tablesOf(m_db).choices.size(), 1);
}

TEST_F(CalendarChoiceStoreTest, ACourseThatDoesNotExistIsRefusedAndNothingChanges)
{
    m_db.setCalendarChoice(CalendarChoice{QStringLiteral("uni"), true, false, m_course});
    const test::StoreTables before = test::tablesOf(m_db);

    // The first call would change an existing row and the second would insert a new one; both
    // paths have to refuse the unknown course.
    EXPECT_THROW(m_db.setCalendarChoice(CalendarChoice{QStringLiteral("uni"), false, true, test::uuid(9)}),
                 DatabaseError);
    EXPECT_THROW(m_db.setCalendarChoice(CalendarChoice{QStringLiteral("new"), true, true, test::uuid(9)}),
                 DatabaseError);
    EXPECT_EQ(test::tablesOf(m_db), before);
}

TEST_F(CalendarChoiceStoreTest, MarkingLectureCalendarsKeepsWhatTheStudentChoseAndFillsInTheRest)
{
    // One calendar per case: lecture flag off, flag already on, and a stored calendar that isn't
    // in the marked set. A fourth, "missing", has no row at all.
    const CalendarChoice hidden{QStringLiteral("hidden"), false, false, m_course};
    const CalendarChoice lectures{QStringLiteral("lectures"), true, true, std::nullopt};
    const CalendarChoice untouched{QStringLiteral("untouched"), false, false, std::nullopt};
    m_db.setCalendarChoice(hidden);
    m_db.setCalendarChoice(lectures);
    m_db.setCalendarChoice(untouched);

    m_db.markLectureCalendars({QStringLiteral("hidden"), QStringLiteral("missing"), QStringLiteral("lectures")});

    // Only the lecture flag turns on; the calendar stays hidden and keeps its course. The calendar
    // without a row gets a new one that is shown, marked and has no course.
    EXPECT_EQ(stored(QStringLiteral("hidden")), (CalendarChoice{QStringLiteral("hidden"), false, true, m_course}));
    EXPECT_EQ(stored(QStringLiteral("missing")), (CalendarChoice{QStringLiteral("missing"), true, true, std::nullopt}));
    EXPECT_EQ(stored(QStringLiteral("lectures")), lectures);
    EXPECT_EQ(stored(QStringLiteral("untouched")), untouched);
}

TEST_F(CalendarChoiceStoreTest, OneFailingCalendarLeavesTheWholeSetUnmarked)
{
    m_db.setCalendarChoice(CalendarChoice{QStringLiteral("hidden"), false, false, m_course});
    const test::StoreTables before = test::tablesOf(m_db);
    // The condition is SQL over the row being inserted, so only "broken" fails. The set also holds
    // a stored calendar and a new one, so neither the update nor the other insert may survive the
    // failure.
    test::failInserts(m_db, QStringLiteral("calendarChoice"), QStringLiteral("NEW.calendarID = 'broken'"));

    EXPECT_THROW(m_db.markLectureCalendars({QStringLiteral("hidden"), QStringLiteral("new"), QStringLiteral("broken")}),
                 DatabaseError);
    EXPECT_EQ(test::tablesOf(m_db), before);
}

} // namespace
