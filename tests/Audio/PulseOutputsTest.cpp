#include "support/WrenTest.h"

#include "Audio/PulseOutputs.h"
#include "support/FakeScheduler.h"

#include <QCoreApplication>

#include <pulse/def.h>

using namespace wren;

namespace {

/// A server reached by hand: `connect()` counts the attempts and answers `reachable`; the test says what the
/// connection hears and when it is lost.
class FakeLink final : public PulseOutputs::Link
{
public:
    bool connect() override
    {
        ++attempts;
        // libpulse may fail the connection on its way out of the call as well: its report arrives later.
        if (!reachable && alsoReportsRefusal)
            QMetaObject::invokeMethod(
                &m_main, [this] { lost(); }, Qt::QueuedConnection);
        return reachable;
    }

    int attempts = 0;
    bool reachable = false;
    bool alsoReportsRefusal = false;

private:
    QObject m_main;
};

PulseOutputs::Sink sinkNamed(const QString& name)
{
    return {name, name + QStringLiteral(" description"), {}};
}

class PulseOutputsServerTest : public testing::Test
{
protected:
    PulseOutputsServerTest()
    {
        auto fake = std::make_unique<FakeLink>();
        link = fake.get();
        outputs = std::make_unique<PulseOutputs>(std::move(fake), scheduler);
        outputs->addListener(&listener, [this] { ++changes; });
    }

    /// The attempts made while the clock moves `milliseconds` on, each attempt's late reports delivered.
    int attemptsWithin(qint64 milliseconds)
    {
        const int before = link->attempts;
        QCoreApplication::sendPostedEvents();
        scheduler.advance(milliseconds);
        QCoreApplication::sendPostedEvents();
        return link->attempts - before;
    }

    test::FakeScheduler scheduler;
    FakeLink* link = nullptr;
    std::unique_ptr<PulseOutputs> outputs;
    QObject listener;
    int changes = 0;
};

} // namespace

TEST(PulseOutputsTest, PortTypesAndAvailabilityMapToThePortFacts)
{
    const std::vector<std::pair<std::uint32_t, OutputPort::Kind>> kinds = {
        {PA_DEVICE_PORT_TYPE_UNKNOWN, OutputPort::Kind::unknown},
        {PA_DEVICE_PORT_TYPE_SPEAKER, OutputPort::Kind::speaker},
        {PA_DEVICE_PORT_TYPE_HEADPHONES, OutputPort::Kind::headphones},
        {PA_DEVICE_PORT_TYPE_HEADSET, OutputPort::Kind::headphones},
        {PA_DEVICE_PORT_TYPE_HANDSFREE, OutputPort::Kind::headphones},
        {PA_DEVICE_PORT_TYPE_EARPIECE, OutputPort::Kind::headphones},
        {PA_DEVICE_PORT_TYPE_HDMI, OutputPort::Kind::digital},
        {PA_DEVICE_PORT_TYPE_SPDIF, OutputPort::Kind::digital},
        {PA_DEVICE_PORT_TYPE_LINE, OutputPort::Kind::other},
        {PA_DEVICE_PORT_TYPE_BLUETOOTH, OutputPort::Kind::other},
        {999, OutputPort::Kind::other},
    };
    for (const auto& [type, kind] : kinds)
        EXPECT_EQ(PulseOutputs::portKind(type), kind) << type;
    EXPECT_EQ(PulseOutputs::portAvailability(PA_PORT_AVAILABLE_YES), OutputPort::Availability::available);
    EXPECT_EQ(PulseOutputs::portAvailability(PA_PORT_AVAILABLE_NO), OutputPort::Availability::unavailable);
    EXPECT_EQ(PulseOutputs::portAvailability(PA_PORT_AVAILABLE_UNKNOWN), OutputPort::Availability::unknown);
}

TEST_F(PulseOutputsServerTest, WithoutAServerItTriesAfterOneTwoAndFiveSecondsThenEveryTen)
{
    // Refused attempts count once each, also when the refusal is reported twice, in the answer and later.
    for (const bool reportedTwice : {false, true}) {
        SCOPED_TRACE(reportedTwice);
        auto fake = std::make_unique<FakeLink>();
        link = fake.get();
        link->alsoReportsRefusal = reportedTwice;
        outputs = std::make_unique<PulseOutputs>(std::move(fake), scheduler);
        EXPECT_EQ(link->attempts, 1); // at once
        EXPECT_FALSE(outputs->isServerUp());
        const std::vector<qint64> waits = {1'000, 2'000, 5'000, 10'000, 10'000, 10'000};
        for (const qint64 wait : waits) {
            SCOPED_TRACE(wait);
            EXPECT_EQ(attemptsWithin(wait - 1), 0);
            EXPECT_EQ(attemptsWithin(1), 1);
        }
    }
    EXPECT_EQ(changes, 0); // nothing was ever there
}

TEST_F(PulseOutputsServerTest, AConnectionThatDropsIsReportedAndTriedAgainFromOneSecond)
{
    link->reachable = true;
    scheduler.advance(1'000);
    link->heard(sinkNamed(QStringLiteral("speakers")));
    EXPECT_TRUE(outputs->isServerUp());
    ASSERT_TRUE(outputs->sink());
    EXPECT_EQ(outputs->sink()->name, QStringLiteral("speakers"));
    EXPECT_EQ(changes, 1);
    link->heard(sinkNamed(QStringLiteral("speakers"))); // the same again is no change
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(scheduler.pendingCount(), 0);

    // The server goes away: said once, then attempts from the start of the back-off, an attempt that cannot even
    // begin counting like one that fails later.
    link->reachable = false;
    link->lost();
    EXPECT_FALSE(outputs->isServerUp());
    EXPECT_FALSE(outputs->sink());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(attemptsWithin(1'000), 1);
    EXPECT_EQ(attemptsWithin(2'000), 1);
    link->reachable = true;
    EXPECT_EQ(attemptsWithin(5'000), 1);
    link->lost(); // connecting, then refused
    EXPECT_EQ(attemptsWithin(9'999), 0);
    EXPECT_EQ(attemptsWithin(1), 1);
    EXPECT_EQ(changes, 2);

    // Back, with no default sink at first.
    link->heard(std::nullopt);
    EXPECT_TRUE(outputs->isServerUp());
    EXPECT_EQ(changes, 3);
    link->heard(sinkNamed(QStringLiteral("headphones")));
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(attemptsWithin(60'000), 0);

    // The back-off starts again at a second after a connection that worked.
    link->lost();
    EXPECT_EQ(attemptsWithin(1'000), 1);
}

TEST_F(PulseOutputsServerTest, AListenerWhoseContextIsGoneHearsNothing)
{
    int heardByGone = 0;
    {
        QObject gone;
        outputs->addListener(&gone, [&] { ++heardByGone; });
    }
    link->heard(sinkNamed(QStringLiteral("speakers")));
    EXPECT_EQ(heardByGone, 0);
    EXPECT_EQ(changes, 1);
}
