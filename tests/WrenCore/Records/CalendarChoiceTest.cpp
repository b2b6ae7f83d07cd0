/*
 * Checks how the choice made for one calendar is written to JSON and read back. The course is
 * optional and its key is left out when there is none, while the other three keys are required. A
 * missing one raises an error that names the record and the key.
 */
#include "support/WrenTest.h"

#include "RecordTestSupport.h"

#include "WrenCore/CalendarChoice.h"

using namespace wren;
using namespace wren::test::records;

namespace {
const QUuid courseId = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3}"));
}

TEST(CalendarChoiceRecord, ChoiceWithoutCourseWritesExactlyThreeKeys)
{
    // The two flags differ, so mixing them up would show.
    const CalendarChoice choice{QStringLiteral("uni/lectures.ics"), false, true, std::nullopt};
    const QJsonObject json = choice.toJson();
    EXPECT_EQ(keysOf(json), (QStringList{"calendarID", "isIncluded", "isLectures"}));
    EXPECT_EQ(json.value("isIncluded"), QJsonValue(false));
    EXPECT_EQ(json.value("isLectures"), QJsonValue(true));
    EXPECT_TRUE(CalendarChoice::fromJson(json) == choice);
}

TEST(CalendarChoiceRecord, ChoiceWithCourseRoundTrips)
{
    const CalendarChoice choice{QStringLiteral("A1B2"), true, true, courseId};
    // With a course set every field is written, so the keys must match the declared names exactly.
    EXPECT_EQ(keysOf(choice.toJson()), sortedNames(CalendarChoice::fieldNames));
    EXPECT_TRUE(throughJsonText(choice) == choice);
    // Each change has to give a value different from the one in choice, hence both flags start as
    // true and the course is set. A field left out of the comparison would then be noticed.
    expectEveryFieldCounts<CalendarChoice>(choice, {
                                                       {"calendarID", [](CalendarChoice& c) { c.calendarID += u'x'; }},
                                                       {"isIncluded", [](CalendarChoice& c) { c.isIncluded = false; }},
                                                       {"isLectures", [](CalendarChoice& c) { c.isLectures = false; }},
                                                       {"groupID", [](CalendarChoice& c) { c.groupID.reset(); }},
                                                   });
}

TEST(CalendarChoiceRecord, EitherFlagMissingFailsWithoutDefault)
{
    for (const char* key : {"isIncluded", "isLectures", "calendarID"}) {
        SCOPED_TRACE(key);
        // Built anew for each key, so exactly one is missing at a time.
        QJsonObject json = CalendarChoice{QStringLiteral("A1B2"), true, false, std::nullopt}.toJson();
        json.remove(QLatin1StringView(key));
        const RecordFormError error = expectFormError([&] { CalendarChoice::fromJson(json); });
        EXPECT_EQ(error.record(), QStringLiteral("CalendarChoice"));
        EXPECT_EQ(error.key(), QString::fromLatin1(key));
    }
}

// Applies to a calendar nobody has chosen anything for: it is included, but its events do not
// count as lectures.
TEST(CalendarChoiceRecord, DefaultIsShownNotLecturesNoCourse)
{
    const CalendarChoice choice = CalendarChoice::defaultFor(QStringLiteral("A1B2"));
    EXPECT_EQ(choice.calendarID, QStringLiteral("A1B2"));
    EXPECT_TRUE(choice.isIncluded);
    EXPECT_FALSE(choice.isLectures);
    EXPECT_EQ(choice.groupID, std::nullopt);
}
