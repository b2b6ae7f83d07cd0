/*
 * Checks how PulseAudio's port constants map to the port facts, and that the outputs object passes
 * queries and change notices through to a fallback while no server has answered. The fallback
 * comes from a factory, which receives the callback it is to report changes with.
 */
#include "support/WrenTest.h"

#include "QtAudio/PulseOutputs.h"

#include <pulse/def.h>

using namespace wren;

TEST(PulseOutputsTest, PortTypesAndAvailabilityMapToThePortFacts)
{
    // Headset, handsfree and earpiece all count as headphones. A number outside the list, such as
    // 999, becomes other; unknown is kept for the port type that says so itself.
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

TEST(PulseOutputsTest, WithoutAServerTheDeviceListAnswers)
{
    // No server at this address: until the server has answered, and so for good here, the fallback answers.
    qputenv("PULSE_SERVER", "unix:/nonexistent/wrenfold-test/native");
    int changes = 0;
    // Keeps the callback that the factory receives, so the test can report a change in the
    // fallback's place.
    std::function<void()> fallbackChanged;
    struct Fallback final : AudioBackend::Outputs
    {
        QString defaultOutputId() const override { return QStringLiteral("alsa_output.pci.analog-stereo"); }
        QString defaultOutputDescription() const override { return QStringLiteral("Built-in Audio"); }
        std::optional<OutputPort> defaultOutputPort() const override { return std::nullopt; }
    };
    PulseOutputs outputs([&] { ++changes; }, [&](std::function<void()> changed) {
        fallbackChanged = std::move(changed);
        return std::make_unique<Fallback>();
    });
    EXPECT_EQ(outputs.defaultOutputId(), QStringLiteral("alsa_output.pci.analog-stereo"));
    EXPECT_FALSE(outputs.defaultOutputPort().has_value());
    // The factory must have run by now, since calling an empty std::function throws.
    fallbackChanged();
    // Exactly one also shows that neither construction nor the queries above reported a change.
    EXPECT_EQ(changes, 1);
    // The environment belongs to the whole process, so later tests would otherwise inherit this
    // address.
    qunsetenv("PULSE_SERVER");
}
