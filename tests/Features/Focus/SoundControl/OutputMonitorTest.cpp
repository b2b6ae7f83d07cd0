#include "support/WrenTest.h"

#include "support/FakeAudioOutputSource.h"

#include "Features/Focus/Sound/OutputMonitor.h"

namespace wren {
namespace {

struct ClassifyCase
{
    const char* name;
    const char* id;
    const char* description;
    OutputKind kind;
};

class OutputClassifyTest : public testing::TestWithParam<ClassifyCase>
{
};

TEST_P(OutputClassifyTest, FirstMatchingRowWins)
{
    EXPECT_EQ(OutputMonitor::classify(QString::fromUtf8(GetParam().id), QString::fromUtf8(GetParam().description)),
              GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutputClassifyTest,
    testing::Values(
        ClassifyCase{"NoDevice", "", "", OutputKind::other},
        ClassifyCase{"Bluez", "bluez_output.00_1B_66_AA_BB_CC.1", "WH-1000XM4", OutputKind::headphones},
        ClassifyCase{"Usb", "alsa_output.usb-Generic_USB_Audio-00.analog-stereo", "USB Audio Analog Stereo",
                     OutputKind::headphones},
        ClassifyCase{"Hdmi", "alsa_output.pci-0000_01_00.1.hdmi-stereo", "HDA NVidia Digital Stereo (HDMI)",
                     OutputKind::other},
        ClassifyCase{"Spdif", "alsa_output.pci-0000_00_1f.3.iec958-stereo", "Built-in Audio Digital Stereo",
                     OutputKind::other},
        ClassifyCase{"AnalogStereo", "alsa_output.pci-0000_00_1f.3.analog-stereo", "Built-in Audio Analog Stereo",
                     OutputKind::speakers},
        ClassifyCase{"HeadphonesInDescription", "alsa_output.pci-0000_00_1f.3.3", "Headphones",
                     OutputKind::headphones},
        ClassifyCase{"HeadsetAnyCase", "jack_out", "My HEADSET", OutputKind::headphones},
        ClassifyCase{"AutoNull", "auto_null", "Dummy Output", OutputKind::other}),
    [](const testing::TestParamInfo<ClassifyCase>& info) { return std::string(info.param.name); });

TEST(OutputMonitorTest, PassesEachChangeOnWithAFreshKind)
{
    test::FakeAudioOutputSource source;
    source.id = QStringLiteral("bluez_output.1");
    QList<OutputKind> kinds;
    OutputMonitor monitor(source, [&](OutputKind kind) { kinds.append(kind); });
    EXPECT_EQ(monitor.currentKind(), OutputKind::headphones);

    source.switchTo(QStringLiteral("alsa_output.0.analog-stereo"));
    EXPECT_TRUE(kinds.isEmpty()); // not started yet

    monitor.start();
    source.switchTo(QStringLiteral("alsa_output.0.analog-stereo"));
    source.switchTo(QString());
    EXPECT_EQ(kinds, (QList<OutputKind>{OutputKind::speakers, OutputKind::other}));
}

} // namespace
} // namespace wren
