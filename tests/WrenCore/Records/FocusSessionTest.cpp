/*
 * Checks the JSON form and equality of two records, FocusSession and Unlock. Session tests alter
 * either a copy of sampleSession() or the JSON object made from it, then read it back; a rejected
 * read is caught by expectFormError, whose result names the offending key. Reading is strict about
 * the outcome's spelling and about required keys, while numbers and species names pass through
 * without a plausibility check.
 */
#include "support/WrenTest.h"

#include "RecordTestSupport.h"

#include "WrenCore/FocusSession.h"
#include "WrenCore/Unlock.h"

using namespace wren;
using namespace wren::test::records;

namespace {

const QUuid sessionId = QUuid::fromString(QStringLiteral("{3c2b1a09-8f7e-4d6c-9b5a-493827160504}"));
const QUuid focusSessionTestCourseId = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3}"));

FocusSession sampleSession()
{
    // The values are positional and must follow the field order of FocusSession. Start and end lie
    // 750 seconds apart while focusedSeconds is 749.5, so a reader that worked the focused time
    // out from the two dates would fail the round trip.
    return FocusSession{sessionId,
                        test::utc(QStringLiteral("2026-03-03 13:00:00")),
                        test::utc(QStringLiteral("2026-03-03 13:12:30")),
                        1500.0,
                        749.5,
                        FocusSession::Outcome::gaveUp,
                        6,
                        QStringLiteral("cherry"),
                        focusSessionTestCourseId};
}

} // namespace

TEST(FocusSessionRecord, RoundTripsWithFractionalSecondsAndCourse)
{
    const FocusSession session = sampleSession();
    const QJsonObject json = session.toJson();
    EXPECT_EQ(keysOf(json), sortedNames(FocusSession::fieldNames));
    // 749.5 has an exact binary form, so comparing for equality is sound here; a truncated or
    // rounded value would show up.
    EXPECT_EQ(json.value("focusedSeconds"), QJsonValue(749.5));
    EXPECT_EQ(json.value("coins"), QJsonValue(qint64(6)));
    EXPECT_EQ(json.value("outcome").toString(), QStringLiteral("gaveUp"));
    EXPECT_TRUE(FocusSession::fromJson(json) == session);
    EXPECT_TRUE(throughJsonText(session) == session);
}

TEST(FocusSessionRecord, NoCourseWritesNoGroupIdAndNullReadsAsNoCourse)
{
    FocusSession session = sampleSession();
    // The course is the optional part of the record. Clearing it must remove the key altogether,
    // and the shortened object must still read back as an equal session.
    session.groupID.reset();
    QJsonObject json = session.toJson();
    EXPECT_FALSE(json.contains("groupID"));
    EXPECT_TRUE(FocusSession::fromJson(json) == session);

    // An explicit null counts the same as the missing key above.
    json.insert("groupID", QJsonValue::Null);
    EXPECT_EQ(FocusSession::fromJson(json).groupID, std::nullopt);
}

TEST(FocusSessionRecord, OutcomeReadsCaseSensitively)
{
    // Rows without an expected outcome must be refused. "GaveUp" and "gaveup" differ from the
    // accepted "gaveUp" in the case of one letter only.
    const struct {
        const char* raw;
        std::optional<FocusSession::Outcome> expected;
    } cases[] = {
        {"completed", FocusSession::Outcome::completed},
        {"gaveUp", FocusSession::Outcome::gaveUp},
        {"leftAllowedApps", FocusSession::Outcome::leftAllowedApps},
        {"GaveUp", std::nullopt},
        {"gaveup", std::nullopt},
        {"failed", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.raw);
        // Each row starts from a newly written object, so a bad value from one row can't reach the
        // next.
        QJsonObject json = sampleSession().toJson();
        json.insert("outcome", QString::fromLatin1(row.raw));
        if (row.expected) {
            const FocusSession session = FocusSession::fromJson(json);
            EXPECT_EQ(session.outcome, *row.expected);
            // The name must also convert back to exactly the text that was read, which ties
            // reading and writing to one spelling.
            EXPECT_EQ(toString(session.outcome), QString::fromLatin1(row.raw));
            // Giving up and leaving for allowed apps both count as not completed.
            EXPECT_EQ(session.isCompleted(), *row.expected == FocusSession::Outcome::completed);
        } else {
            EXPECT_EQ(expectFormError([&] { FocusSession::fromJson(json); }).key(), QStringLiteral("outcome"));
        }
    }
    // ASSERT ends the test when the size is wrong, so the index 2 below is never used on a shorter
    // list.
    ASSERT_EQ(FocusSession::allOutcomes.size(), 3u);
    EXPECT_EQ(FocusSession::allOutcomes[0], FocusSession::Outcome::completed);
    EXPECT_EQ(FocusSession::allOutcomes[2], FocusSession::Outcome::leftAllowedApps);
}

TEST(FocusSessionRecord, ValuesAreCarriedUnchecked)
{
    FocusSession session = sampleSession();
    // Negative coins, 99999 focused seconds in a session planned for 1500, and an unknown species
    // all have to survive. A range check added to reading would make stored records like this one
    // unreadable.
    session.coins = -40;
    session.focusedSeconds = 99999.0;
    session.species = QStringLiteral("no-such-species");
    EXPECT_TRUE(throughJsonText(session) == session);
}

TEST(FocusSessionRecord, EveryFieldCountsForEqualityAndHash)
{
    // Several changes are kept small on purpose of the comparison: focusedSeconds goes from 749.5
    // to 750.0 and coins from 6 to 7, so rounding or a tolerance would hide them.
    expectEveryFieldCounts<FocusSession>(
        sampleSession(), {
                             {"id", [](FocusSession& s) { s.id = focusSessionTestCourseId; }},
                             {"startedAt", [](FocusSession& s) { s.startedAt += 1.0; }},
                             {"endedAt", [](FocusSession& s) { s.endedAt += 1.0; }},
                             {"plannedSeconds", [](FocusSession& s) { s.plannedSeconds = 1800.0; }},
                             {"focusedSeconds", [](FocusSession& s) { s.focusedSeconds = 750.0; }},
                             {"outcome", [](FocusSession& s) { s.outcome = FocusSession::Outcome::leftAllowedApps; }},
                             {"coins", [](FocusSession& s) { s.coins = 7; }},
                             {"species", [](FocusSession& s) { s.species = QStringLiteral("oak"); }},
                             {"groupID", [](FocusSession& s) { s.groupID.reset(); }},
                         });
}

TEST(UnlockRecord, WelcomeBonusRowRoundTrips)
{
    // A price may be negative; -100 must keep its sign in the object and in the text form.
    const Unlock welcome{QStringLiteral("welcome-bonus"), -100, test::utc(QStringLiteral("2026-03-01 08:00:00"))};
    const QJsonObject json = welcome.toJson();
    EXPECT_EQ(keysOf(json), sortedNames(Unlock::fieldNames));
    EXPECT_EQ(json.value("price"), QJsonValue(qint64(-100)));
    EXPECT_TRUE(Unlock::fromJson(json) == welcome);
    EXPECT_TRUE(throughJsonText(welcome) == welcome);
}

TEST(UnlockRecord, EqualRowsAreEqualAndEveryFieldCounts)
{
    // Two separately built rows must be equal and hash alike, so identity plays no part. Among the
    // changes below, "Maple" differs from "maple" only in case, which makes the species comparison
    // case-sensitive.
    const Unlock a{QStringLiteral("maple"), 250, test::utc(QStringLiteral("2026-03-02 10:00:00"))};
    const Unlock b{QStringLiteral("maple"), 250, test::utc(QStringLiteral("2026-03-02 10:00:00"))};
    EXPECT_TRUE(a == b);
    EXPECT_EQ(qHash(a), qHash(b));
    expectEveryFieldCounts<Unlock>(a, {
                                          {"species", [](Unlock& u) { u.species = QStringLiteral("Maple"); }},
                                          {"price", [](Unlock& u) { u.price = 251; }},
                                          {"unlockedAt", [](Unlock& u) { u.unlockedAt += 60.0; }},
                                      });
}

TEST(UnlockRecord, MissingPriceFails)
{
    QJsonObject json = Unlock{QStringLiteral("maple"), 250, test::utc(QStringLiteral("2026-03-02 10:00:00"))}.toJson();
    // The price is required. QJsonValue converts an absent number to 0 by default, so reading
    // without a presence check would turn the 250 into a price of 0.
    json.remove("price");
    EXPECT_EQ(expectFormError([&] { Unlock::fromJson(json); }).key(), QStringLiteral("price"));
}
