#include "support/FakeScheduler.h"
#include "support/WrenTest.h"

#include "Audio/PulseAudioEngine.h"
#include "Audio/PulseOutputs.h"

#include <QCoreApplication>

using namespace wren;

namespace {

class ReachableLink final : public PulseOutputs::Link
{
public:
    bool connect() override { return true; }
};

/// What the fake streams did, kept by the test.
struct StreamLog
{
    int made = 0;
    int destroyed = 0;
    int starts = 0;
    bool failInsideStart = false; // the next stream reports its failure from inside `start()`, as a sink may
    std::function<void()> failed; // the last stream's report
};

class FakeEngineStream final : public EngineStream
{
public:
    FakeEngineStream(StreamLog& log, std::function<void()> failed) : m_log(log), m_failed(std::move(failed))
    {
        ++m_log.made;
        m_failInsideStart = std::exchange(m_log.failInsideStart, false);
        m_log.failed = m_failed;
    }
    ~FakeEngineStream() override { ++m_log.destroyed; }

    std::optional<QString> start() override
    {
        if (m_failInsideStart)
            m_failed();
        // Still inside the stream after its report: it must still exist.
        ++m_log.starts;
        m_running = true;
        return std::nullopt;
    }
    void pause() override { m_running = false; }
    bool isRunning() const override { return m_running; }

private:
    StreamLog& m_log;
    std::function<void()> m_failed;
    bool m_failInsideStart = false;
    bool m_running = false;
};

class PulseAudioEngineTest : public testing::Test
{
protected:
    PulseAudioEngineTest()
    {
        auto fake = std::make_unique<ReachableLink>();
        link = fake.get();
        outputs = std::make_unique<PulseOutputs>(std::move(fake), scheduler);
        link->heard(PulseOutputs::Sink{QStringLiteral("speakers"), QString(), {}});
        engine = std::make_unique<PulseAudioEngine>(
            *outputs, [this](std::function<void()> failed) { return std::make_unique<FakeEngineStream>(log, failed); },
            [this] { ++configurationChanges; });
    }

    /// What the event loop would run next: the deferred drops.
    static void runEventLoop() { QCoreApplication::sendPostedEvents(); }

    test::FakeScheduler scheduler;
    ReachableLink* link = nullptr;
    std::unique_ptr<PulseOutputs> outputs;
    StreamLog log;
    int configurationChanges = 0;
    std::unique_ptr<PulseAudioEngine> engine;
};

} // namespace

TEST_F(PulseAudioEngineTest, AStreamThatFailsFromInsideStartIsAnErrorAndIsDroppedAfterwards)
{
    log.failInsideStart = true;
    EXPECT_EQ(engine->start(), QStringLiteral("the audio output failed"));
    EXPECT_EQ(log.starts, 1);
    EXPECT_FALSE(engine->isRunning());
    EXPECT_EQ(log.destroyed, 0); // not from under its own call
    runEventLoop();
    EXPECT_EQ(log.destroyed, 1);
    // The caller has the failure: no second report of it.
    EXPECT_EQ(configurationChanges, 0);

    EXPECT_EQ(engine->start(), std::nullopt);
    EXPECT_EQ(log.made, 2);
    EXPECT_TRUE(engine->isRunning());
}

TEST_F(PulseAudioEngineTest, AStreamThatDiesWhilePlayingIsReportedOnceAndReplacedByTheNextStart)
{
    ASSERT_EQ(engine->start(), std::nullopt);
    const std::function<void()> reportOfTheFirst = log.failed;
    reportOfTheFirst();
    EXPECT_EQ(configurationChanges, 1);
    EXPECT_FALSE(engine->isRunning());
    runEventLoop();
    EXPECT_EQ(log.destroyed, 1);

    ASSERT_EQ(engine->start(), std::nullopt);
    EXPECT_EQ(log.made, 2);
    // A late report of the stream that went is not about the new one.
    reportOfTheFirst();
    EXPECT_EQ(configurationChanges, 1);
    EXPECT_TRUE(engine->isRunning());
}

TEST_F(PulseAudioEngineTest, FollowsTheServerAndItsDefaultOutput)
{
    ASSERT_EQ(engine->start(), std::nullopt);

    // The server goes: the stream breaks with it (its own report) and nothing starts until the server is back.
    link->lost();
    log.failed();
    EXPECT_EQ(configurationChanges, 1);
    EXPECT_EQ(engine->start(), QStringLiteral("no audio output"));
    EXPECT_EQ(log.made, 1);

    scheduler.advance(1'000);
    link->heard(PulseOutputs::Sink{QStringLiteral("speakers"), QString(), {}});
    EXPECT_EQ(engine->start(), std::nullopt);
    EXPECT_EQ(log.made, 2);
    EXPECT_TRUE(engine->isRunning());

    // A new default output: the stream on the old one goes, and the next start plays on the new one.
    link->heard(PulseOutputs::Sink{QStringLiteral("headphones"), QString(), {}});
    EXPECT_EQ(configurationChanges, 2);
    EXPECT_FALSE(engine->isRunning());
    EXPECT_EQ(engine->start(), std::nullopt);
    EXPECT_EQ(log.made, 3);
    runEventLoop();
    EXPECT_EQ(log.destroyed, 2);
}

TEST_F(PulseAudioEngineTest, AStartBeforeTheServersFirstAnswerWaitsForItInsteadOfFailing)
{
    struct Case
    {
        const char* name;
        std::function<void(PulseOutputs::Link&)> answer;
        bool pausedMeanwhile;
        bool plays;
    };
    const Case cases[] = {
        {"a server with an output",
         [](PulseOutputs::Link& link) { link.heard(PulseOutputs::Sink{QStringLiteral("speakers"), QString(), {}}); },
         false, true},
        {"no server", [](PulseOutputs::Link& link) { link.lost(); }, false, false},
        {"a server without an output", [](PulseOutputs::Link& link) { link.heard(std::nullopt); }, false, false},
        {"paused before the answer",
         [](PulseOutputs::Link& link) { link.heard(PulseOutputs::Sink{QStringLiteral("speakers"), QString(), {}}); },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_unique<ReachableLink>();
        PulseOutputs::Link& launching = *fake;
        PulseOutputs server(std::move(fake), scheduler);
        StreamLog streams;
        int changes = 0;
        PulseAudioEngine starting(
            server, [&](std::function<void()> failed) { return std::make_unique<FakeEngineStream>(streams, failed); },
            [&] { ++changes; });

        // Nothing is known yet: no "no audio output" for a server that is about to answer.
        EXPECT_EQ(starting.start(), std::nullopt);
        EXPECT_FALSE(starting.isRunning());
        EXPECT_EQ(streams.made, 0);
        if (c.pausedMeanwhile)
            starting.pause();

        c.answer(launching);
        EXPECT_EQ(starting.isRunning(), c.plays);
        EXPECT_EQ(streams.starts, c.plays ? 1 : 0);
        // A start that went ahead but cannot play is a change the caller hears, once, and the next start says why.
        const bool failed = !c.plays && !c.pausedMeanwhile;
        EXPECT_EQ(changes, failed ? 1 : 0);
        if (failed) {
            EXPECT_EQ(starting.start(), QStringLiteral("no audio output"));
        }
    }
}
