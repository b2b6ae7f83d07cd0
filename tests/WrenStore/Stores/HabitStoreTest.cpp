/*
 * Exercises the rules for keeping habits: validation, the cap of ten active ones, name clashes,
 * order, archiving, day ticks and answers to calendar prompts. Rows are often inserted directly to
 * reach a starting state, then the database's public calls are made with an explicit time and,
 * where days matter, a calendar. Refusals go through one shared helper that compares all three
 * habit tables before and after. Several tests break two rules in one call to pin down which check
 * comes first. The last test runs the event loop by hand to see a change reach an observer.
 */
#include "support/WrenTest.h"
#include "support/EventLoop.h"
#include "WrenStore/InMemoryStoreTest.h"

#include "WrenCore/Habits/HabitEditError.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/HabitPromptAnswerRecord.h"
#include "WrenStore/Records/HabitRecord.h"
#include "WrenStore/Records/HabitTickRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/StoreRecords.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

using namespace wren;

namespace {

using Error = HabitEditError::Kind;
using Kind = HabitTick::Kind;
using Source = HabitTick::Source;

/// The habit calendar of the tests: Berlin, weeks from Monday.
const Calendar habitCalendar = test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_GB")), 2);

Instant habitStoreTestAt(const char* localTime)
{
    return test::at(QString::fromLatin1(localTime), habitCalendar);
}

// The symbol, the target of 3 and the minimum text are valid, so a test that varies the name sees
// errors about the name alone.
HabitDraft draft(const QString& name, const QString& keyword = {})
{
    return HabitDraft(name, QStringLiteral("book"), 3, QStringLiteral("one page"), keyword);
}

/// A stored habit with a chosen order, optionally archived.
Habit stored(int number, const QString& name, qint64 sortOrder, std::optional<Instant> archivedAt = {})
{
    Habit habit = test::habit(number, name);
    habit.sortOrder = sortOrder;
    habit.archivedAt = archivedAt;
    return habit;
}

// Keeps the order of the list, so comparing the names also checks the sorting of a query.
QStringList namesOf(const QList<Habit>& habits)
{
    QStringList names;
    for (const Habit& habit : habits)
        names.append(habit.name);
    return names;
}

class HabitStoreTest : public test::InMemoryStoreTest
{
protected:
    /// Everything the habit store writes, sorted, so a refused call can be shown to change nothing.
    using Tables = std::tuple<QList<Habit>, QList<HabitTick>, QList<HabitPromptAnswer>>;

    Tables tables()
    {
        // One read collects all three tables. The explicit sorts make two snapshots comparable
        // whatever order the rows are fetched in.
        return read([](Database& db) {
            QList<Habit> habits = RecordOps::fetchAll<Habit>(db);
            std::sort(habits.begin(), habits.end(),
                      [](const Habit& a, const Habit& b) { return a.id.toString() < b.id.toString(); });
            QList<HabitTick> ticks = Queries::habitTicks(db);
            std::sort(ticks.begin(), ticks.end(), [](const HabitTick& a, const HabitTick& b) {
                return std::tie(a.habitID, a.day) < std::tie(b.habitID, b.day);
            });
            QList<HabitPromptAnswer> answers = Queries::habitPromptAnswers(db);
            std::sort(answers.begin(), answers.end(), [](const auto& a, const auto& b) { return a.day < b.day; });
            return Tables(habits, ticks, answers);
        });
    }

    void insert(const QList<Habit>& habits)
    {
        write([&habits](Database& db) {
            for (const Habit& habit : habits)
                RecordOps::insert(db, habit);
        });
    }

    /// `count` active habits numbered from 1, sortOrder three apart.
    void insertActive(int count)
    {
        QList<Habit> habits;
        for (int number = 1; number <= count; ++number)
            habits.append(stored(number, QStringLiteral("Habit %1").arg(number), 3 * (number - 1)));
        insert(habits);
    }

    /// Runs `action`, expects `kind`, and checks that no table changed.
    void expectRefused(Error kind, const std::function<void()>& action)
    {
        const Tables before = tables();
        try {
            action();
            // Does not end the test, so the tables are still compared after an action that wrongly
            // succeeded.
            ADD_FAILURE() << "no error, expected " << HabitEditError::messageFor(kind).toStdString();
        } catch (const HabitEditError& error) {
            EXPECT_EQ(error.kind(), kind) << error.message().toStdString();
        }
        EXPECT_EQ(tables(), before);
    }

    // A tick is found by habit and day together, so a habit has at most one tick per day, whatever
    // its kind or source.
    std::optional<HabitTick> tickOf(const QUuid& id, const QString& day)
    {
        return read([&](Database& db) { return RecordOps::fetchOne<HabitTick>(db, std::tuple(id, day)); });
    }

    std::optional<Habit> habitOf(const QUuid& id)
    {
        return read([&](Database& db) { return RecordOps::fetchOne<Habit>(db, id); });
    }

    // Noon is past the 04:00 change of day, so the logical today equals the calendar date. The two
    // day texts below must move along with this time.
    const Instant m_now = habitStoreTestAt("2026-03-05 12:00");
    const QString m_today = QStringLiteral("2026-03-05");
    const QString m_yesterday = QStringLiteral("2026-03-04");
};

// Adding, cap and order -----------------------------------------------------------------------------------------

TEST_F(HabitStoreTest, AddStoresTheCleanDraftAfterTheHighestActiveOrder)
{
    // An archived habit's order does not count.
    insert({stored(20, QStringLiteral("Old"), 50, habitStoreTestAt("2026-03-01 10:00"))});
    // The draft is untidy on purpose of the test: padded texts are trimmed, an empty symbol falls
    // back to "circle" and an empty keyword becomes no value.
    const Habit first = m_db.addHabit(
        HabitDraft(QStringLiteral("  Read  "), QString(), 4, QStringLiteral(" one page "), QString(), 25), m_now);
    // Zero for the first active habit; counting the archived one with order 50 would give 51.
    EXPECT_EQ(first.sortOrder, 0);
    EXPECT_EQ(first.name, QStringLiteral("Read"));
    EXPECT_EQ(first.symbol, QStringLiteral("circle"));
    EXPECT_EQ(first.minimumText, QStringLiteral("one page"));
    EXPECT_EQ(first.weeklyTarget, 4);
    EXPECT_EQ(first.focusMinutes, 25);
    EXPECT_EQ(first.calendarKeyword, std::nullopt);
    EXPECT_EQ(first.createdAt, m_now);
    EXPECT_EQ(first.archivedAt, std::nullopt);
    // The returned habit must equal the stored row, so callers can use it without reading again.
    EXPECT_EQ(habitOf(first.id), first);
}

TEST_F(HabitStoreTest, TheCapCountsActiveHabits)
{
    // Nine and ten are the two sides of the cap: a tenth active habit fits, an eleventh does not.
    for (const int active : {9, 10}) {
        SCOPED_TRACE(active);
        // A fresh database for each round, since habit numbers are used again.
        m_db = AppDatabase::inMemory();
        insertActive(active);
        // If archived habits counted, this one would fill the tenth place and block the round with
        // nine. Its order of 99 would also push the new habit to 100.
        insert({stored(30, QStringLiteral("Archived"), 99, habitStoreTestAt("2026-03-01 10:00"))});
        if (active == 9) {
            const Habit added = m_db.addHabit(draft(QStringLiteral("Run")), m_now);
            // The ninth habit has the order 3 * 8 = 24, so the new one gets 25 and comes last.
            EXPECT_EQ(added.sortOrder, 3 * 8 + 1);
            EXPECT_EQ(namesOf(read([](Database& db) { return Queries::activeHabits(db); })).last(),
                      QStringLiteral("Run"));
        } else {
            expectRefused(Error::atCap, [this] { m_db.addHabit(draft(QStringLiteral("Run")), m_now); });
        }
    }
}

// Each of the first three calls breaks two rules, and the reported error shows which is tested
// first. The list is full and habit 99 does not exist, yet an empty name or a target of 8 is what
// gets reported. The valid draft at the end then reaches the look-up and gives notFound.
TEST_F(HabitStoreTest, ValidationComesBeforeTheCapAndTheLookUp)
{
    insertActive(10);
    expectRefused(Error::nameEmpty, [this] { m_db.addHabit(draft(QStringLiteral("   ")), m_now); });
    expectRefused(Error::nameEmpty, [this] { m_db.updateHabit(test::uuid(99), draft(QString())); });
    expectRefused(Error::targetOutOfRange, [this] {
        m_db.updateHabit(test::uuid(99), HabitDraft(QStringLiteral("Run"), {}, 8, QStringLiteral("a"), {}));
    });
    expectRefused(Error::notFound, [this] { m_db.updateHabit(test::uuid(99), draft(QStringLiteral("Run"))); });
}

// Names ---------------------------------------------------------------------------------------------------------

TEST_F(HabitStoreTest, NamesClashIgnoringCaseAndAccentsAmongActiveHabitsOnly)
{
    // Accents are ignored in both directions, with the accented name either stored or new. An
    // archived holder of the name does not clash, and "Reading" shows that whole names are
    // compared, not beginnings.
    const struct
    {
        const char* storedName;
        bool archived;
        const char* newName;
        bool clashes;
    } cases[] = {
        {"Read", false, "READ", true},
        {"Read", true, "read", false},
        {"Café", false, "Cafe", true},
        {"Cafe", false, "CAFÉ", true},
        {"Café", true, "cafe", false},
        {"Read", false, "Reading", false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(std::string(one.storedName) + " / " + one.newName);
        m_db = AppDatabase::inMemory();
        // Decoded as UTF-8 because some names contain an accent, which a Latin-1 reading would
        // split into two wrong characters.
        const QString name = QString::fromUtf8(one.newName);
        insert({stored(1, QString::fromUtf8(one.storedName), 0,
                       one.archived ? std::optional(habitStoreTestAt("2026-03-01 10:00")) : std::nullopt)});
        if (one.clashes) {
            expectRefused(Error::duplicateName, [&] { m_db.addHabit(draft(name), m_now); });
        } else {
            // An accepted name is kept exactly as typed; the folding of case and accents serves
            // the comparison alone.
            EXPECT_EQ(m_db.addHabit(draft(name), m_now).name, name);
        }
    }
}

TEST_F(HabitStoreTest, UpdateTestsTheNameOfActiveHabitsAgainstTheOthersOnly)
{
    // Two active habits and an archived one, so the same update can be tried from both sides of
    // the name rule.
    insert({stored(1, QStringLiteral("Read"), 0), stored(2, QStringLiteral("Run"), 1),
            stored(3, QStringLiteral("Swim"), 2, habitStoreTestAt("2026-03-01 10:00"))});

    // Its own name in other letters.
    m_db.updateHabit(test::uuid(1), draft(QStringLiteral("READ")));
    EXPECT_EQ(habitOf(test::uuid(1))->name, QStringLiteral("READ"));

    // Clashes with "READ", the name habit 1 has just taken, in both case and accent.
    expectRefused(Error::duplicateName, [this] { m_db.updateHabit(test::uuid(2), draft(QStringLiteral("réad"))); });

    // An archived habit may take an active name, but cannot come back with it.
    m_db.updateHabit(test::uuid(3), draft(QStringLiteral("run")));
    EXPECT_EQ(habitOf(test::uuid(3))->name, QStringLiteral("run"));
    // The name test left out while the habit was archived is made up for here, so two active
    // habits cannot end up as "Run" and "run".
    expectRefused(Error::duplicateName, [this] { m_db.setHabitArchived(test::uuid(3), false, m_now); });
}

TEST_F(HabitStoreTest, UpdateKeepsIdentityOrderAndDatesAndClearsAnEmptyKeyword)
{
    // The keyword is trimmed when it is stored. The update below passes an empty one, which
    // removes it instead of keeping the old value.
    const Habit added = m_db.addHabit(draft(QStringLiteral("Gym"), QStringLiteral(" Workout ")), m_now);
    EXPECT_EQ(added.calendarKeyword, QStringLiteral("Workout"));
    m_db.setHabitArchived(added.id, true, m_now + 60);

    m_db.updateHabit(added.id, HabitDraft(QStringLiteral("Gym time"), QStringLiteral("figure.run"), 2,
                                          QStringLiteral("stretch"), QString(), 30));
    // Starts from the habit as added and changes just what the draft carries. The id, order and
    // creation date must therefore survive the update, and so must the archive date set in
    // between.
    Habit expected = added;
    expected.name = QStringLiteral("Gym time");
    expected.symbol = QStringLiteral("figure.run");
    expected.weeklyTarget = 2;
    expected.minimumText = QStringLiteral("stretch");
    expected.calendarKeyword = std::nullopt;
    expected.focusMinutes = 30;
    expected.archivedAt = m_now + 60;
    EXPECT_EQ(habitOf(added.id), expected);
}

// Archiving -----------------------------------------------------------------------------------------------------

TEST_F(HabitStoreTest, ArchivedHabitsComeNewestArchiveFirstAndReturnToTheirOrder)
{
    insert({stored(1, QStringLiteral("A"), 0), stored(2, QStringLiteral("B"), 1), stored(3, QStringLiteral("C"), 2)});
    m_db.setHabitArchived(test::uuid(1), true, habitStoreTestAt("2026-03-05 09:00"));
    m_db.setHabitArchived(test::uuid(3), true, habitStoreTestAt("2026-03-05 10:00"));
    // Reads both lists in one call, so a habit missing from one or present in both shows up at
    // once.
    const auto lists = [this] {
        return read([](Database& db) {
            return std::pair(namesOf(Queries::activeHabits(db)), namesOf(Queries::archivedHabits(db)));
        });
    };
    // C was archived at 10:00 and A at 09:00, so C comes first.
    EXPECT_EQ(lists(), std::pair(QStringList({"B"}), QStringList({"C", "A"})));

    // Archiving again moves the date.
    m_db.setHabitArchived(test::uuid(1), true, habitStoreTestAt("2026-03-05 11:00"));
    EXPECT_EQ(lists().second, QStringList({"A", "C"}));

    // Back with its old order.
    m_db.setHabitArchived(test::uuid(1), false, m_now);
    // A comes back ahead of B because its order of 0 was kept while it was archived; it is not
    // moved to the end like a new habit.
    EXPECT_EQ(lists(), std::pair(QStringList({"A", "B"}), QStringList({"C"})));
    EXPECT_EQ(habitOf(test::uuid(1))->sortOrder, 0);
}

// The cap is tested without asking whether the habit is already active, so clearing the archive
// date of habit 1 is refused too, although it would not add to the count.
TEST_F(HabitStoreTest, UnarchivingAtTheCapIsRefusedEvenForAnActiveHabit)
{
    insertActive(10);
    insert({stored(11, QStringLiteral("Archived"), 0, habitStoreTestAt("2026-03-01 10:00"))});
    expectRefused(Error::atCap, [this] { m_db.setHabitArchived(test::uuid(11), false, m_now); });
    expectRefused(Error::atCap, [this] { m_db.setHabitArchived(test::uuid(1), false, m_now); });

    // Archiving one habit leaves nine active, which makes room for habit 11.
    m_db.setHabitArchived(test::uuid(2), true, m_now);
    m_db.setHabitArchived(test::uuid(11), false, m_now);
    EXPECT_EQ(habitOf(test::uuid(11))->archivedAt, std::nullopt);
}

TEST_F(HabitStoreTest, UnknownHabitsAreNotFound)
{
    // Both directions look the habit up first; archiving an unknown one is an error, not a silent
    // success.
    expectRefused(Error::notFound, [this] { m_db.setHabitArchived(test::uuid(9), true, m_now); });
    expectRefused(Error::notFound, [this] { m_db.setHabitArchived(test::uuid(9), false, m_now); });
    expectRefused(Error::notFound,
                  [this] { m_db.toggleHabit(test::uuid(9), m_today, Kind::full, m_now, habitCalendar); });
    // The day is checked first.
    expectRefused(Error::notEditable, [this] {
        // Four days back and an unknown habit at once: notEditable must win over notFound.
        m_db.toggleHabit(test::uuid(9), QStringLiteral("2026-03-01"), Kind::full, m_now, habitCalendar);
    });
}

// Ticks ---------------------------------------------------------------------------------------------------------

TEST_F(HabitStoreTest, OnlyTheLogicalTodayAndYesterdayAreEditable)
{
    // The logical day changes at 04:00. At 03:30 on 5 March it is still the 4th, so the 4th and
    // 3rd can be edited while the calendar date itself cannot. At 04:00 the pair becomes the 5th
    // and 4th. In the last two rows, 03:59 on 30 March still belongs to the 29th, which makes the
    // 28th yesterday although the night between them lost an hour.
    const struct
    {
        const char* now;
        const char* day;
        bool editable;
    } cases[] = {
        {"2026-03-05 03:30", "2026-03-04", true},  {"2026-03-05 03:30", "2026-03-03", true},
        {"2026-03-05 03:30", "2026-03-05", false}, {"2026-03-05 03:30", "2026-03-02", false},
        {"2026-03-05 04:00", "2026-03-05", true},  {"2026-03-05 04:00", "2026-03-04", true},
        {"2026-03-05 04:00", "2026-03-03", false}, {"2026-03-05 04:00", "2026-03-06", false},
        // Exact key texts only.
        {"2026-03-05 04:00", "2026-3-5", false},   {"2026-03-05 04:00", " 2026-03-05", false},
        // Across the change to summer time (29 March).
        {"2026-03-30 03:59", "2026-03-28", true},  {"2026-03-30 03:59", "2026-03-27", false},
    };
    insert({stored(1, QStringLiteral("Read"), 0)});
    for (const auto& one : cases) {
        SCOPED_TRACE(std::string(one.now) + " / " + one.day);
        const QString day = QString::fromLatin1(one.day);
        const auto toggle = [&] { m_db.toggleHabit(test::uuid(1), day, Kind::full, habitStoreTestAt(one.now), habitCalendar); };
        if (one.editable) {
            toggle();
            EXPECT_EQ(tickOf(test::uuid(1), day), (HabitTick{test::uuid(1), day, Kind::full, Source::manual}));
            // The second toggle proves removal and also leaves the table empty for the next case,
            // which may use the same day.
            toggle();
            EXPECT_EQ(tickOf(test::uuid(1), day), std::nullopt);
        } else {
            expectRefused(Error::notEditable, toggle);
        }
    }
}

TEST_F(HabitStoreTest, TogglingTheSameKindRemovesTheTickAndTheOtherKindReplacesIt)
{
    insert({stored(1, QStringLiteral("Read"), 0)});
    const QUuid id = test::uuid(1);
    // Clears the ticks, runs the set-up, toggles once and returns what is left for the day.
    // Without the clearing, a tick from an earlier case would change what the toggle does.
    const auto tickAfter = [&](std::function<void()> setUp, Kind kind) {
        write([](Database& db) { db.execute(QStringLiteral("DELETE FROM habitTick")); });
        setUp();
        m_db.toggleHabit(id, m_today, kind, m_now, habitCalendar);
        return tickOf(id, m_today);
    };
    const auto nothing = [] {};
    // The kind is captured by value because the returned lambda outlives this call and its
    // parameter.
    const auto manual = [&](Kind kind) {
        return [&, kind] { m_db.toggleHabit(id, m_today, kind, m_now, habitCalendar); };
    };
    const auto prompt = [&](Kind kind) {
        return [&, kind] { m_db.answerHabitPrompt(id, m_today, kind, m_now, habitCalendar); };
    };

    EXPECT_EQ(tickAfter(nothing, Kind::full), (HabitTick{id, m_today, Kind::full, Source::manual}));
    EXPECT_EQ(tickAfter(manual(Kind::full), Kind::full), std::nullopt);
    EXPECT_EQ(tickAfter(manual(Kind::full), Kind::minimum), (HabitTick{id, m_today, Kind::minimum, Source::manual}));
    // The source plays no part in the match: a full tick that came from the calendar is removed by
    // a manual full toggle.
    EXPECT_EQ(tickAfter(prompt(Kind::full), Kind::full), std::nullopt);
    EXPECT_EQ(tickAfter(prompt(Kind::minimum), Kind::full), (HabitTick{id, m_today, Kind::full, Source::manual}));
}

// Archiving hides a habit from the active list but does not lock its days; the rule of today and
// yesterday still applies.
TEST_F(HabitStoreTest, AnArchivedHabitCanBeTicked)
{
    insert({stored(1, QStringLiteral("Read"), 0, habitStoreTestAt("2026-03-01 10:00"))});
    m_db.toggleHabit(test::uuid(1), m_yesterday, Kind::minimum, m_now, habitCalendar);
    EXPECT_EQ(tickOf(test::uuid(1), m_yesterday),
              (HabitTick{test::uuid(1), m_yesterday, Kind::minimum, Source::manual}));
}

// Prompt answers ------------------------------------------------------------------------------------------------

TEST_F(HabitStoreTest, AnAnswerIsStoredOnceAndTicksAnEditableDayFromTheCalendar)
{
    const QUuid id = test::uuid(1);
    const QString threeBack = QStringLiteral("2026-03-02");
    // A "no" never writes or removes a tick, while a "yes" takes over a manual one and changes its
    // source to calendar. An answer for a day too far back is not refused: it is stored without a
    // tick, unlike a toggle, which throws for such a day.
    const struct
    {
        const char* name;
        std::optional<Kind> before; // a manual tick first
        QString day;
        std::optional<Kind> answer;
        std::optional<HabitTick> after;
    } cases[] = {
        {"yes", {}, m_today, Kind::full, HabitTick{id, m_today, Kind::full, Source::calendar}},
        {"minimum", {}, m_yesterday, Kind::minimum, HabitTick{id, m_yesterday, Kind::minimum, Source::calendar}},
        {"no", {}, m_today, std::nullopt, std::nullopt},
        {"yesOverAManualMinimum", Kind::minimum, m_today, Kind::full,
         HabitTick{id, m_today, Kind::full, Source::calendar}},
        {"noKeepsAManualTick", Kind::minimum, m_today, std::nullopt,
         HabitTick{id, m_today, Kind::minimum, Source::manual}},
        {"threeDaysBack", {}, threeBack, Kind::full, std::nullopt},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        m_db = AppDatabase::inMemory();
        insert({stored(1, QStringLiteral("Gym"), 0)});
        if (one.before)
            m_db.toggleHabit(id, one.day, *one.before, m_now, habitCalendar);
        m_db.answerHabitPrompt(id, one.day, one.answer, m_now, habitCalendar);
        m_db.answerHabitPrompt(id, one.day, one.answer, m_now, habitCalendar); // a second answer adds nothing
        const auto [habits, ticks, answers] = tables();
        EXPECT_EQ(ticks, one.after ? QList<HabitTick>({*one.after}) : QList<HabitTick>());
        // The expected row is built from habit and day alone, the same for yes, minimum and no. A
        // single row after two calls shows that the pair is stored once.
        EXPECT_EQ(answers, QList<HabitPromptAnswer>({HabitPromptAnswer{id, one.day}}));
    }
}

TEST_F(HabitStoreTest, AnAnswerForAMissingHabitIsRefusedWhole)
{
    const Tables before = tables();
    // Surfaces as a DatabaseError, not as the notFound that a toggle gives, so callers have to
    // handle both types. Neither a tick nor an answer may remain.
    EXPECT_THROW(m_db.answerHabitPrompt(test::uuid(9), m_today, Kind::full, m_now, habitCalendar), DatabaseError);
    EXPECT_EQ(tables(), before);
}

// Observation ---------------------------------------------------------------------------------------------------

TEST_F(HabitStoreTest, AToggleReachesAnObservationOfTheTicks)
{
    insert({stored(1, QStringLiteral("Read"), 0)});
    QObject receiver;
    // Declared before the observation, so it is destroyed after it; the callback holds a reference
    // to this list.
    QList<QList<HabitTick>> values;
    const Observation observation = m_db.observe<QList<HabitTick>>(
        [](Database& db) { return Queries::habitTicks(db); }, &receiver,
        [&values](QList<HabitTick> ticks) { values.append(ticks); });
    // Nothing else runs the event loop inside a test body, so values are awaited by processing
    // events here until enough have come or the time limit passes. The final size check decides,
    // so a value that arrives right at the limit still counts.
    const auto waitFor = [&values](qsizetype count) {
        const QDeadlineTimer deadline(test::waitCeiling);
        while (values.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        return values.size() >= count;
    };
    // Waiting for the initial value before toggling gives a sure "before" state. It has to be an
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_TRUE(waitFor(1));
    EXPECT_TRUE(values.front().isEmpty());

    m_db.toggleHabit(test::uuid(1), m_today, Kind::full, m_now, habitCalendar);
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(values.last(), QList<HabitTick>({HabitTick{test::uuid(1), m_today, Kind::full, Source::manual}}));
}

} // namespace
