/*
 * Checks the JSON form, equality and derived text of three habit records: the habit, a tick for
 * one day, and the answer to a prompt. The helpers build one fixed value each, and plainHabit()
 * and fullHabit() differ only in the three optional fields, which lets a test turn one into the
 * other by nulling keys. Ticks and answers refer to a habit by its id and to a day by text such as
 * "2026-03-03", not by an instant.
 */
#include "support/WrenTest.h"

#include "RecordTestSupport.h"

#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitPromptAnswer.h"
#include "WrenCore/Habits/HabitTick.h"

using namespace wren;
using namespace wren::test::records;

namespace {

const QUuid habitId = QUuid::fromString(QStringLiteral("{a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d}"));

Habit plainHabit()
{
    // Positional values in field order. The three empty optionals are calendarKeyword, archivedAt
    // and focusMinutes; the 5 is weeklyTarget and the 1 is sortOrder.
    return Habit{habitId,
                 QStringLiteral("Reading"),
                 QStringLiteral("text.book.closed"),
                 5,
                 QStringLiteral("5 pages"),
                 std::nullopt,
                 1,
                 test::utc(QStringLiteral("2026-03-02 07:30:00")),
                 std::nullopt,
                 std::nullopt};
}

Habit fullHabit()
{
    // Starting from plainHabit() keeps all other fields identical. The round-trip test relies on
    // this when it nulls the three keys and expects plainHabit() back, so any further field
    // changed here would break it.
    Habit habit = plainHabit();
    habit.calendarKeyword = QStringLiteral("study");
    habit.archivedAt = test::utc(QStringLiteral("2026-05-01 18:00:00"));
    habit.focusMinutes = 25;
    return habit;
}

HabitTick sampleTick()
{
    return HabitTick{habitId, QStringLiteral("2026-03-03"), HabitTick::Kind::minimum, HabitTick::Source::calendar};
}

} // namespace

TEST(HabitRecord, HabitWithoutOptionalsWritesNoneOfTheirKeysAndReadsBackEqual)
{
    const QJsonObject json = plainHabit().toJson();
    // Seven of the ten keys remain, in the sorted order that QJsonObject gives.
    EXPECT_EQ(keysOf(json), (QStringList{"createdAt", "id", "minimumText", "name", "sortOrder", "symbol",
                                         "weeklyTarget"}));
    EXPECT_TRUE(Habit::fromJson(json) == plainHabit());
}

TEST(HabitRecord, FullHabitRoundTripsAndNullOptionalsReadAsAbsent)
{
    const Habit habit = fullHabit();
    QJsonObject json = habit.toJson();
    EXPECT_EQ(keysOf(json), sortedNames(Habit::fieldNames));
    // The number is compared as a JSON number, so writing the minutes as the text "25" would fail
    // here.
    EXPECT_EQ(json.value("focusMinutes"), QJsonValue(qint64(25)));
    EXPECT_TRUE(Habit::fromJson(json) == habit);
    EXPECT_TRUE(throughJsonText(habit) == habit);

    // These are exactly the keys that fullHabit() adds. Once they are null, the object must read
    // as the habit without them.
    for (const char* key : {"calendarKeyword", "archivedAt", "focusMinutes"})
        json.insert(QLatin1StringView(key), QJsonValue::Null);
    EXPECT_TRUE(Habit::fromJson(json) == plainHabit());

    // Optional means that the key may be absent or null, not that it may have the wrong type. The
    // other two optional keys are still null from the loop and read without error, so the failure
    // can only come from this one.
    json.insert("focusMinutes", QStringLiteral("25"));
    EXPECT_EQ(expectFormError([&] { Habit::fromJson(json); }).key(), QStringLiteral("focusMinutes"));
}

TEST(HabitRecord, EveryFieldCountsForEqualityAndHash)
{
    // The base is fullHabit() because resetting calendarKeyword or archivedAt changes something
    // only if it was set. The new name "reading" differs from "Reading" in case alone.
    expectEveryFieldCounts<Habit>(
        fullHabit(), {
                         {"id", [](Habit& h) { h.id = QUuid(); }},
                         {"name", [](Habit& h) { h.name = QStringLiteral("reading"); }},
                         {"symbol", [](Habit& h) { h.symbol = QStringLiteral("circle"); }},
                         {"weeklyTarget", [](Habit& h) { h.weeklyTarget = 6; }},
                         {"minimumText", [](Habit& h) { h.minimumText += u'.'; }},
                         {"calendarKeyword", [](Habit& h) { h.calendarKeyword.reset(); }},
                         {"sortOrder", [](Habit& h) { h.sortOrder = 2; }},
                         {"createdAt", [](Habit& h) { h.createdAt += 1.0; }},
                         {"archivedAt", [](Habit& h) { h.archivedAt.reset(); }},
                         {"focusMinutes", [](Habit& h) { h.focusMinutes = 30; }},
                     });
}

TEST(HabitTickRecord, RoundTripsAndEveryFieldCounts)
{
    const HabitTick tick = sampleTick();
    const QJsonObject json = tick.toJson();
    // A tick has no optional keys in this sample: all field names appear in the written object.
    EXPECT_EQ(keysOf(json), sortedNames(HabitTick::fieldNames));
    EXPECT_EQ(json.value("kind").toString(), QStringLiteral("minimum"));
    EXPECT_EQ(json.value("source").toString(), QStringLiteral("calendar"));
    EXPECT_TRUE(HabitTick::fromJson(json) == tick);
    EXPECT_TRUE(throughJsonText(tick) == tick);

    expectEveryFieldCounts<HabitTick>(tick, {
                                                {"habitID", [](HabitTick& t) { t.habitID = QUuid(); }},
                                                {"day", [](HabitTick& t) { t.day = QStringLiteral("2026-03-04"); }},
                                                {"kind", [](HabitTick& t) { t.kind = HabitTick::Kind::full; }},
                                                {"source", [](HabitTick& t) { t.source = HabitTick::Source::manual; }},
                                            });
}

TEST(HabitTickRecord, KindAndSourceReadOnlyFromExactRawStrings)
{
    // The rows mix wrong case, such as "Full" for "full", with words that belong to no case, such
    // as "half".
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"kind", "Full"}, {"kind", "half"}, {"kind", "MINIMUM"}, {"source", "import"}, {"source", "Manual"},
    };
    for (const auto& row : cases) {
        // The std::string comes first because two C strings can't be joined with +.
        SCOPED_TRACE(std::string(row.key) + " = " + row.value);
        QJsonObject json = sampleTick().toJson();
        json.insert(QLatin1StringView(row.key), QString::fromLatin1(row.value));
        const RecordFormError error = expectFormError([&] { HabitTick::fromJson(json); });
        // The error has to name the record as well as the key, so that a failure can be traced to
        // the type being read.
        EXPECT_EQ(error.record(), QStringLiteral("HabitTick"));
        EXPECT_EQ(error.key(), QString::fromLatin1(row.key));
    }

    // Both lists go into one, kinds first, so the single comparison below fixes the raw strings
    // and also the order of allKinds and allSources.
    QStringList raw;
    for (HabitTick::Kind kind : HabitTick::allKinds)
        raw << toString(kind);
    for (HabitTick::Source source : HabitTick::allSources)
        raw << toString(source);
    EXPECT_EQ(raw, (QStringList{"full", "minimum", "manual", "calendar"}));
    EXPECT_EQ(fromString<HabitTick::Kind>(u"full"), HabitTick::Kind::full);
    EXPECT_EQ(fromString<HabitTick::Source>(u"calendar"), HabitTick::Source::calendar);
}

TEST(HabitPromptAnswerRecord, PromptIdIsUpperCaseHabitIdBarAndDay)
{
    const HabitPromptAnswer answer{habitId, QStringLiteral("2026-03-03")};
    EXPECT_EQ(answer.promptID(), QStringLiteral("A1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D|2026-03-03"));
    // An id without braces has 36 characters, the bar adds 1 and the day 10, which makes 47.
    EXPECT_EQ(answer.promptID().size(), 47);
}

TEST(HabitPromptAnswerRecord, RoundTripsAndEveryFieldCounts)
{
    const HabitPromptAnswer answer{habitId, QStringLiteral("2026-03-03")};
    EXPECT_EQ(keysOf(answer.toJson()), (QStringList{"day", "habitID"}));
    EXPECT_TRUE(throughJsonText(answer) == answer);
    expectEveryFieldCounts<HabitPromptAnswer>(
        answer, {
                    {"habitID", [](HabitPromptAnswer& a) { a.habitID = QUuid(); }},
                    {"day", [](HabitPromptAnswer& a) { a.day = QStringLiteral("2026-03-02"); }},
                });

    // An answer needs its day; without it reading fails and no answer with an empty day comes out.
    QJsonObject json = answer.toJson();
    json.remove("day");
    EXPECT_EQ(expectFormError([&] { HabitPromptAnswer::fromJson(json); }).key(), QStringLiteral("day"));
}
