/*
 * Checks how a timer state becomes JSON and is read back. TimerState::toJson and
 * TimerState::fromJson both return an optional, and an empty one means refusal. The tests build
 * states with the shared session() helper or from literal documents, convert them in one or both
 * directions and compare by value. Unusual but accepted documents sit in one table, while refused
 * ones are parameters of the TimerStateRejects suite, so each refusal is reported as a test of its
 * own. The last tests cover numbers JSON cannot hold and a long run of random dates.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/TimerState.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace wren {
namespace {

const QUuid sessionId = QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
const QUuid timerStateTestCourseId = QUuid::fromString(QStringLiteral("0E984725-C51C-4BF4-9960-E1C80E27ABA0"));

// 2026-03-03T09:00:00Z, stored as 794221200 seconds since 2001.
const Instant nineOClock = test::utc(QStringLiteral("2026-03-03 09:00"));

// The group comes first here but last in the PlannedSession constructor, which lets
// session(std::nullopt) ask for a session without a group while keeping cherry. The start is
// nineOClock and the length 1500 seconds, so a full session ends at nineOClock + 1500.
PlannedSession session(std::optional<QUuid> groupID = timerStateTestCourseId, TreeSpecies species = TreeSpecies::cherry)
{
    return PlannedSession(sessionId, nineOClock, 1500, species, groupID);
}

// A document that is not an object is recorded as a failure without ending the test, because
// ASSERT macros cannot be used in a function that returns a value. Qt then hands back an empty
// object, so later lookups yield defaults.
QJsonObject parsed(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    EXPECT_TRUE(document.isObject()) << json.toStdString();
    return document.object();
}

std::optional<TimerState> decode(const char* json)
{
    return TimerState::fromJson(QByteArray(json));
}

TEST(TimerState, DerivedProperties)
{
    const TimerState idle;
    EXPECT_EQ(idle, TimerState::idle());
    EXPECT_EQ(idle.kind(), TimerState::Kind::Idle);
    EXPECT_FALSE(idle.isActive());
    EXPECT_EQ(idle.session(), std::nullopt);

    const struct
    {
        TimerState state;
        const char* name;
        bool active;
    } rows[] = {
        {TimerState::running(session(), nineOClock + 1500), "running", true},
        {TimerState::paused(session(), 300), "paused", true},
        {TimerState::completed(session(), nineOClock + 1500), "completed", false},
        {TimerState::failed(session(), nineOClock + 60, 1440, FailureReason::gaveUp), "failed", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.state.name(), row.name);
        EXPECT_EQ(row.state.isActive(), row.active);
        EXPECT_EQ(row.state.session(), session());
    }
    EXPECT_EQ(idle.name(), "idle");

    // Failed states differing only in reason are different states.
    EXPECT_NE(TimerState::failed(session(), nineOClock, 10, FailureReason::gaveUp),
              TimerState::failed(session(), nineOClock, 10, FailureReason::leftAllowedApps));
    // Only the group inside the session differs here, so equality has to reach into the session
    // and not stop at kind and remaining.
    EXPECT_NE(TimerState::paused(session(), 300), TimerState::paused(session(std::nullopt), 300));
}

TEST(TimerState, IdleIsStoredAsAnEmptyObject)
{
    EXPECT_EQ(TimerState::idle().toJson(), QByteArray(R"({"idle":{}})"));
    EXPECT_EQ(decode(R"({"idle":{}})"), TimerState::idle());
}

TEST(TimerState, StoresDatesAsSecondsSince2001)
{
    const std::optional<QByteArray> json = TimerState::running(session(), nineOClock + 1500).toJson();
    ASSERT_TRUE(json);
    EXPECT_FALSE(json->contains(' ')) << "compact form";
    // The case name is the key at the top; the session sits under _0, and the case's own values,
    // such as endDate, stand beside it. The end is 794221200 + 1500 = 794222700.
    const QJsonObject running = parsed(*json).value("running").toObject();
    const QJsonObject stored = running.value("_0").toObject();
    EXPECT_EQ(stored.value("startDate").toDouble(), 794221200.0);
    EXPECT_EQ(running.value("endDate").toDouble(), 794222700.0);
    EXPECT_EQ(stored.value("duration").toDouble(), 1500.0);
    EXPECT_EQ(stored.value("id").toString(), "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    EXPECT_EQ(stored.value("species").toString(), "cherry");
    EXPECT_EQ(stored.value("groupID").toString(), "0E984725-C51C-4BF4-9960-E1C80E27ABA0");

    // Reading is checked against a handwritten document and not the encoder's output, so a mistake
    // made the same way in both directions would still show.
    EXPECT_EQ(decode(R"({"completed":{"_0":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":794221200,)"
                     R"("duration":1500,"species":"cherry","groupID":"0E984725-C51C-4BF4-9960-E1C80E27ABA0"},)"
                     R"("completedAt":794222700}})"),
              TimerState::completed(session(), nineOClock + 1500));
}

TEST(TimerState, EveryCaseWritesItsMembersAndReadsBackEqual)
{
    // Fractional dates and remaining must come back bit for bit.
    const PlannedSession fractional(sessionId, nineOClock + 0.123456789, 1500, TreeSpecies::elder, timerStateTestCourseId);
    const Instant end = nineOClock + 1234.000000123;
    const struct
    {
        TimerState state;
        // QJsonObject::keys() returns names in sorted order, and an underscore sorts before
        // lower-case letters, so each list must be written sorted, with _0 in front.
        QStringList members;
    } rows[] = {
        {TimerState::idle(), {}},
        {TimerState::running(fractional, end), {"_0", "endDate"}},
        {TimerState::paused(fractional, 299.987654321), {"_0", "remaining"}},
        {TimerState::completed(fractional, end), {"_0", "completedAt"}},
        {TimerState::failed(fractional, end, 0.1, FailureReason::leftAllowedApps),
         {"_0", "failedAt", "reason", "remaining"}},
        {TimerState::failed(session(std::nullopt), nineOClock + 61.5, 1438.5, FailureReason::gaveUp),
         {"_0", "failedAt", "reason", "remaining"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state.name().toStdString());
        const std::optional<QByteArray> json = row.state.toJson();
        ASSERT_TRUE(json);
        const QJsonObject top = parsed(*json);
        EXPECT_EQ(top.keys(), QStringList{row.state.name()});
        EXPECT_EQ(top.value(row.state.name()).toObject().keys(), row.members);
        EXPECT_EQ(TimerState::fromJson(*json), row.state);
    }
    // rows[4] is the failed row with leftAllowedApps; a row inserted above it shifts this index.
    // The loop shows only that the reason survives a round trip, while this pins the text that is
    // stored.
    const QJsonObject failed = parsed(*rows[4].state.toJson()).value("failed").toObject();
    EXPECT_EQ(failed.value("reason").toString(), "leftAllowedApps");
}

// A session without a group leaves the member out and does not write null, although the reader
// accepts both forms.
TEST(TimerState, SessionWithoutCourseHasNoGroupMember)
{
    const std::optional<QByteArray> json = TimerState::paused(session(std::nullopt), 60).toJson();
    ASSERT_TRUE(json);
    const QJsonObject stored = parsed(*json).value("paused").toObject().value("_0").toObject();
    EXPECT_EQ(stored.keys(), (QStringList{"duration", "id", "species", "startDate"}));
}

// The expected state in each row shows what the reader makes of an unusual document. A missing or
// null species becomes oak, a missing or null groupID means no group, and unknown members are
// ignored beside the case, inside it and inside the session.
TEST(TimerState, LenientReadings)
{
    const PlannedSession oakWithoutCourse = session(std::nullopt, TreeSpecies::oak);
    const struct
    {
        const char* name;
        const char* json;
        // Where the JSON names no species or group, the expected three-argument PlannedSession
        // must have defaults that agree with absent members. Numbers are not checked against each
        // other: 9000 may remain of a duration of 0, and -5e2 is taken as -500 seconds. Dates of
        // exactly 1e10 seconds either side of 2001 are still accepted.
        TimerState expected;
    } rows[] = {
        {"unknown top-level member beside idle", R"({"idle":{},"x":1})", TimerState::idle()},
        {"unknown members inside idle", R"({"idle":{"_0":5}})", TimerState::idle()},
        {"no species, no course",
         R"({"paused":{"remaining":60,"_0":{"startDate":794221200,"duration":1500,)"
         R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF"}}})",
         TimerState::paused(oakWithoutCourse, 60)},
        {"null species and course",
         R"({"paused":{"_0":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":794221200,"duration":1500,)"
         R"("species":null,"groupID":null,"extra":[1]},"remaining":60,"more":"x"}})",
         TimerState::paused(oakWithoutCourse, 60)},
        {"lower-case ids",
         R"({"paused":{"_0":{"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","startDate":794221200,"duration":1500,)"
         R"("species":"cherry","groupID":"0e984725-c51c-4bf4-9960-e1c80e27aba0"},"remaining":60}})",
         TimerState::paused(session(), 60)},
        {"duration of zero and remaining above it",
         R"({"paused":{"_0":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":794221200,"duration":0},)"
         R"("remaining":9000}})",
         TimerState::paused(PlannedSession(sessionId, nineOClock, 0), 9000)},
        {"negative duration and fractional integers",
         R"({"paused":{"_0":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":794221200.0,)"
         R"("duration":-5e2},"remaining":1e1}})",
         TimerState::paused(PlannedSession(sessionId, nineOClock, -500), 10)},
        {"dates at the bound",
         R"({"completed":{"_0":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":-1e10,"duration":1500},)"
         R"("completedAt":1e10}})",
         TimerState::completed(PlannedSession(sessionId, Instant::fromReferenceSeconds(-1e10), 1500),
                               Instant::fromReferenceSeconds(1e10))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decode(row.json), row.expected);
    }
}

TEST(TimerState, LowerCaseIdIsWrittenBackInUpperCase)
{
    const std::optional<TimerState> state =
        decode(R"({"running":{"_0":{"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","startDate":1,"duration":1500},)"
               R"("endDate":1501}})");
    ASSERT_TRUE(state);
    const std::optional<QByteArray> json = state->toJson();
    ASSERT_TRUE(json);
    // Reading turns the id into a value, so the letter case of the input is not kept. Searching
    // with the surrounding quotes also shows that no braces are written around the id.
    EXPECT_TRUE(json->contains("\"6F9619FF-8B86-D011-B42D-00C04FC964FF\"")) << json->toStdString();
}

// Every row names a document that must read as no state at all.
struct Rejected
{
    // Also supplies the end of the test's name, where characters other than letters and digits
    // turn into underscores, so two rows must still differ after that replacement.
    const char* name;
    QByteArray json;
};

// GoogleTest finds this overload through the namespace of Rejected, so it has to stay beside the
// type. Without it, a parameter would be printed as a dump of the object's bytes.
void PrintTo(const Rejected& row, std::ostream* os)
{
    *os << row.name;
}

class TimerStateRejects : public testing::TestWithParam<Rejected>
{
};

TEST_P(TimerStateRejects, ReadsAsAbsent)
{
    EXPECT_EQ(TimerState::fromJson(GetParam().json), std::nullopt) << GetParam().json.toStdString();
}

// A valid running document with one member of the session replaced.
QByteArray runningWith(const char* sessionMembers, const char* after = R"("endDate":794222700)")
{
    // The pieces are joined as plain text without escaping, so both arguments must be member lists
    // with no outer braces or trailing comma. With the default for after, the result is
    // {"running":{"_0":{...},"endDate":794222700}}.
    return QByteArray(R"({"running":{"_0":{)") + sessionMembers + "}," + after + "}}";
}

const char* const goodSession =
    R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":794221200,"duration":1500,"species":"oak")";

QByteArray randomBytes()
{
    // The fixed seed produces the same 64 bytes on each run, so a failure can be repeated.
    QRandomGenerator random(8);
    QByteArray bytes(64, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

QByteArray deeplyNested()
{
    // The brackets balance, so the text is well-formed and tests depth alone. Even a parser that
    // got through all 5000 levels would find an array under idle, which the idle array row refuses
    // anyway.
    return QByteArray(R"({"idle":)") + QByteArray(5000, '[') + QByteArray(5000, ']') + "}";
}

const QByteArray validRunning = runningWith(goodSession);

// mid(1) drops the opening brace, so the idle with running row holds two known cases in one
// object. left(size - 3) removes both closing braces and the last digit of endDate. A start of
// -10000000001 lies one second past the accepted -1e10, and 1e400 does not fit in a double. Member
// names, species and reasons are case-sensitive, and an id must have exactly the hyphenated form
// of 36 characters.
INSTANTIATE_TEST_SUITE_P(
    Documents, TimerStateRejects,
    testing::Values(
        Rejected{"idle null", R"({"idle":null})"}, Rejected{"idle array", R"({"idle":[]})"},
        Rejected{"idle string", R"({"idle":"x"})"}, Rejected{"empty object", "{}"},
        Rejected{"only unknown members", R"({"Idle":{},"x":{}})"},
        Rejected{"idle with running", QByteArray(R"({"idle":{},)") + validRunning.mid(1)},
        Rejected{"two cases", R"({"completed":{},"failed":{}})"}, Rejected{"top-level array", "[]"},
        Rejected{"top-level array of idle", R"([{"idle":{}}])"}, Rejected{"top-level string", R"("idle")"},
        Rejected{"empty data", ""}, Rejected{"random bytes", randomBytes()},
        Rejected{"truncated", validRunning.left(validRunning.size() - 3)},
        Rejected{"trailing garbage", validRunning + "x"}, Rejected{"deep nesting", deeplyNested()},
        Rejected{"bad UTF-8 in a string", runningWith("\"id\":\"\xff\xfe\",\"startDate\":1,\"duration\":1500")},
        Rejected{"bad UTF-8 as a member name", "{\"\xc3\x28\":1,\"idle\":{}}"},
        Rejected{"session missing", R"({"running":{"endDate":794222700}})"},
        Rejected{"session not an object", R"({"running":{"_0":[],"endDate":794222700}})"},
        Rejected{"end date missing", runningWith(goodSession, R"("end":1)")},
        Rejected{"species with a capital", runningWith(R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF",)"
                                                       R"("startDate":794221200,"duration":1500,"species":"Oak")")},
        Rejected{"species a number", runningWith(R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF",)"
                                                 R"("startDate":794221200,"duration":1500,"species":1)")},
        Rejected{"reason with a capital",
                 R"({"failed":{"_0":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":1,"duration":1500},)"
                 R"("failedAt":2,"remaining":3,"reason":"GaveUp"}})"},
        Rejected{"reason missing",
                 R"({"failed":{"_0":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":1,"duration":1500},)"
                 R"("failedAt":2,"remaining":3}})"},
        Rejected{"duration a string",
                 runningWith(R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":1,"duration":"1500")")},
        Rejected{"date a boolean",
                 runningWith(R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":true,"duration":1500)")},
        Rejected{"remaining null",
                 R"({"paused":{"_0":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":1,"duration":1500},)"
                 R"("remaining":null}})"},
        Rejected{"id missing", runningWith(R"("startDate":1,"duration":1500)")},
        Rejected{"braced id",
                 runningWith(R"("id":"{6F9619FF-8B86-D011-B42D-00C04FC964FF}","startDate":1,"duration":1500)")},
        Rejected{"37-character id",
                 runningWith(R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF0","startDate":1,"duration":1500)")},
        Rejected{"id without hyphens",
                 runningWith(R"("id":"6F9619FF8B86D011B42D00C04FC964FF","startDate":1,"duration":1500)")},
        Rejected{"group a number", runningWith(R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":1,)"
                                               R"("duration":1500,"groupID":5)")},
        Rejected{"group not a uuid", runningWith(R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":1,)"
                                                 R"("duration":1500,"groupID":"course")")},
        Rejected{"date of 1e11", runningWith(goodSession, R"("endDate":1e11)")},
        Rejected{"start date just past the bound",
                 runningWith(R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":-10000000001,)"
                             R"("duration":1500)")},
        Rejected{"remaining of 1e300",
                 R"({"paused":{"_0":{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":1,"duration":1500},)"
                 R"("remaining":1e300}})"},
        Rejected{"duration of 1e300",
                 runningWith(R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","startDate":1,"duration":1e300)")},
        Rejected{"number out of double range", runningWith(goodSession, R"("endDate":1e400)")},
        Rejected{"NaN literal", runningWith(goodSession, R"("endDate":NaN)")}),
    [](const testing::TestParamInfo<Rejected>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "37-character
        // id" becomes 37_character_id.
        std::string name;
        // The cast is needed because isalnum is undefined for negative values other than EOF,
        // which a plain char may hold.
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// goodSession names oak and no group, hence the explicit arguments; session() alone would expect
// cherry with a group. If this document were unreadable, rows built on it would pass whatever
// their own variation did.
TEST(TimerState, RejectionRowsDifferFromAValidDocumentOnlyWhereNamed)
{
    // Guards the table: the documents it varies are valid before the variation.
    EXPECT_EQ(TimerState::fromJson(validRunning),
              TimerState::running(session(std::nullopt, TreeSpecies::oak), nineOClock + 1500));
}

TEST(TimerState, NonFiniteNumbersAreNotEncoded)
{
    // JSON has no notation for NaN or infinity, so toJson refuses the whole state and does not
    // write a substitute that would read back as something else.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const PlannedSession badStart(sessionId, Instant::fromUnixSeconds(inf), 1500);
    const PlannedSession badDuration(sessionId, nineOClock, nan);
    // Each state carries one non-finite number in a different place: remaining, the session's
    // start, its duration, endDate, then remaining and failedAt of a failed state.
    for (const TimerState& state : {TimerState::paused(session(), nan), TimerState::running(badStart, nineOClock),
                                    TimerState::completed(badDuration, nineOClock),
                                    TimerState::running(session(), Instant::fromUnixSeconds(-inf)),
                                    TimerState::failed(session(), nineOClock, inf, FailureReason::gaveUp),
                                    TimerState::failed(session(), Instant(nan), 1, FailureReason::gaveUp)}) {
        SCOPED_TRACE(state.name().toStdString());
        EXPECT_EQ(state.toJson(), std::nullopt);
    }
}

TEST(TimerState, RandomDatesRoundTripExactly)
{
    // Dates anywhere from 1990 to 2100 with arbitrary fractions come back bit for bit.
    QRandomGenerator random(20260303);
    // 1990 lies before 2001, so part of this range is stored as negative numbers.
    const double from = test::utc(QStringLiteral("1990-01-01 00:00")).unixSeconds();
    const double to = test::utc(QStringLiteral("2100-01-01 00:00")).unixSeconds();
    for (int i = 0; i < 10000; ++i) {
        const Instant start(from + random.generateDouble() * (to - from));
        // Drawn independently of the start, so the end may come first, and remaining may exceed
        // the 1500-second duration. The round trip must hold regardless.
        const Instant end(from + random.generateDouble() * (to - from));
        const double remaining = random.generateDouble() * 10800;
        const TimerState state = TimerState::failed(PlannedSession(sessionId, start, 1500), end, remaining,
                                                    FailureReason::leftAllowedApps);
        const std::optional<QByteArray> json = state.toJson();
        ASSERT_TRUE(json);
        const std::optional<TimerState> back = TimerState::fromJson(*json);
        ASSERT_EQ(back, state) << json->toStdString();
        // Compares the doubles directly, so exactness does not depend on how equality of states
        // treats its dates. The ASSERT above has already ensured that back holds a value.
        ASSERT_EQ(back->session()->startDate().unixSeconds(), start.unixSeconds());
    }
}

} // namespace
} // namespace wren
