#include "support/WrenTest.h"

#include "Platform/IdleNotices.h"
#include "Platform/IdleTime.h"
#include "WrenCore/Focus/IdleRule.h"

namespace wren {
namespace {

// Armed at the shortest grace, the reading past it is the true idle time, so every grace option reads as on X11.
TEST(IdleNoticesTest, ArmedAtTheShortestGraceAndExactPastIt)
{
    EXPECT_EQ(IdleNotices::armSeconds(), 30.0);
    IdleNotices notices;
    EXPECT_EQ(notices.seconds(100.0), 0.0);
    notices.idled(100.0); // the last input was at 70
    EXPECT_EQ(notices.seconds(100.0), 30.0);
    for (const double grace : IdleRule::graceOptions) {
        SCOPED_TRACE(grace);
        const double now = 70.0 + grace;
        EXPECT_EQ(notices.seconds(now), grace);
        EXPECT_EQ(IdleRule::stopDate(Instant(now), notices.seconds(now), grace, Instant(0.0)), Instant(now));
    }
    notices.resumed();
    EXPECT_EQ(notices.seconds(500.0), 0.0);
    EXPECT_TRUE(IdleRule::isActive(notices.seconds(500.0)));
}

TEST(IdleNoticesTest, AResumeWithoutIdleIsIgnoredAndASecondIdleKeepsTheFirst)
{
    IdleNotices notices(60.0);
    notices.resumed();
    EXPECT_EQ(notices.seconds(10.0), 0.0);
    notices.idled(100.0);
    notices.idled(150.0);
    EXPECT_EQ(notices.seconds(160.0), 120.0);
    // A clock that reads before the notice never gives less than the timeout.
    EXPECT_EQ(notices.seconds(90.0), 60.0);
}

class ScriptedIdleTime final : public IdleTime
{
public:
    ScriptedIdleTime(BackendAnswer answer, double seconds) : m_answer(answer), m_seconds(seconds) {}
    double seconds() const override { return m_seconds; }
    BackendAnswer answer() const override { return m_answer; }

    BackendAnswer m_answer;
    double m_seconds;
};

TEST(IdleTimeChainTest, ReadsTheFirstThatWorksInOrderAndHandsOverWhenItStops)
{
    std::vector<std::unique_ptr<IdleTime>> candidates;
    auto* notify = new ScriptedIdleTime(BackendAnswer::asking, 40.0);
    auto* mutter = new ScriptedIdleTime(BackendAnswer::works, 7.0);
    candidates.emplace_back(notify);
    candidates.emplace_back(mutter);
    const std::unique_ptr<IdleTime> chain = makeIdleTimeChain(std::move(candidates));

    // An earlier one still asking is waited for: 0, never pausing a session meanwhile.
    EXPECT_EQ(chain->answer(), BackendAnswer::asking);
    EXPECT_EQ(chain->seconds(), 0.0);
    notify->m_answer = BackendAnswer::works;
    EXPECT_EQ(chain->seconds(), 40.0);
    notify->m_answer = BackendAnswer::refused; // its compositor went away
    EXPECT_EQ(chain->seconds(), 7.0);
    mutter->m_answer = BackendAnswer::refused;
    EXPECT_EQ(chain->seconds(), 0.0);
    EXPECT_EQ(chain->answer(), BackendAnswer::refused);
}

TEST(IdleTimeChainTest, NoWaylandCompositorRefusesAtOnce)
{
    const std::unique_ptr<IdleTime> idle =
        makeWaylandIdleTime(WaylandIdleProtocol::extIdleNotify, "wren-no-such-display", [] { return 0.0; });
    EXPECT_EQ(idle->answer(), BackendAnswer::refused);
    EXPECT_EQ(idle->seconds(), 0.0);
}

} // namespace
} // namespace wren
