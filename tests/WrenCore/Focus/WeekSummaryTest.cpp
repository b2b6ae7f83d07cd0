/*
 * Checks the weekly totals made from a list of focus sessions, a reference moment and a calendar.
 * One list is summarised for three different weeks, so each session must land in the week it
 * started in, or in none of the three.
 */
#include "WrenCore/Focus/WeekSummary.h"

#include "support/WrenTest.h"

namespace wren {
namespace {

FocusSession session(Instant startedAt, double focusedMinutes, FocusSession::Outcome outcome)
{
    FocusSession s;
    s.id = QUuid::createUuid();
    s.startedAt = startedAt;
    // Adding a number to an Instant moves it by seconds, hence the factor of 60.
    s.endedAt = startedAt + focusedMinutes * 60;
    s.plannedSeconds = 25 * 60;
    s.focusedSeconds = focusedMinutes * 60;
    s.outcome = outcome;
    return s;
}

TEST(WeekSummaryTest, CountsEveryOutcomeOfSessionsStartedThisWeek)
{
    const Calendar berlin = test::berlin();
    auto at = [&](const char* local) { return test::at(QString::fromLatin1(local), berlin); };
    using Outcome = FocusSession::Outcome;
    const QList<FocusSession> sessions{
        session(at("2025-03-24 09:00"), 25, Outcome::completed),
        session(at("2025-03-26 14:00"), 25, Outcome::completed),
        session(at("2025-03-30 23:55"), 10, Outcome::gaveUp),
        // Started on the previous week's last evening and ran into this week: the previous week's.
        session(at("2025-03-23 23:50"), 40, Outcome::leftAllowedApps),
        // Starts exactly when the next week does.
        session(at("2025-03-31 00:00"), 25, Outcome::leftAllowedApps),
    };
    // The week runs from Monday 24 March up to, but not including, 31 March 00:00 in Berlin.
    // Minutes add up over all outcomes, 25 + 25 + 10 = 60, with two sessions completed and one
    // given up.
    EXPECT_EQ(WeekSummary::make(sessions, at("2025-03-27 12:00"), berlin), (WeekSummary{60, 2, 1}));
    // Leaving the allowed apps counts in the same third number as giving up.
    EXPECT_EQ(WeekSummary::make(sessions, at("2025-03-31 08:00"), berlin), (WeekSummary{25, 0, 1}));
    EXPECT_EQ(WeekSummary::make(sessions, at("2025-04-09 08:00"), berlin), (WeekSummary{0, 0, 0}));
}

} // namespace
} // namespace wren
