/*
 * Checks how OutputMonitor sorts an audio output into headphones, speakers or other, and how it
 * reports changes of output. Two parameterised tables feed classify directly: the first with only
 * an id and a description, the second with an OutputPort as well, which can overrule what the
 * names say. The remaining tests drive a FakeAudioOutputSource by hand and collect the kinds the
 * monitor passes to its callback. Changes reach that callback only once start has been called,
 * while currentKind answers before that.
 */
#include "support/WrenTest.h"

#include "support/FakeAudioOutputSource.h"

#include "Features/Focus/Sound/OutputMonitor.h"

namespace wren {
namespace {

// One table row. The name becomes the suffix of the generated test's name, so it has to be unique
// in its table and made of letters and digits only.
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

// Several rows pin precedence or matching rules. The HDMI and S/PDIF ids belong to built-in pci
// cards and also end in "stereo", yet must give other, while analog-stereo on such a card gives
// speakers. "Headphones" or "HEADSET" in the description is enough when the id tells nothing,
// whatever the case of the letters. An empty id and the dummy output end as other.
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
    // Set before the monitor exists, so that currentKind has a headphones output to classify
    // without any switch having happened.
    source.id = QStringLiteral("bluez_output.1");
    QList<OutputKind> kinds;
    OutputMonitor monitor(source, [&](OutputKind kind) { kinds.append(kind); });
    EXPECT_EQ(monitor.currentKind(), OutputKind::headphones);

    source.switchTo(QStringLiteral("alsa_output.0.analog-stereo"));
    EXPECT_TRUE(kinds.isEmpty()); // not started yet

    monitor.start();
    // This is the id the source already has from the switch before start. The expected list still
    // holds speakers for it, so a switch to the same output is passed on as well.
    source.switchTo(QStringLiteral("alsa_output.0.analog-stereo"));
    // A null id stands for no output, which classifies as other.
    source.switchTo(QString());
    EXPECT_EQ(kinds, (QList<OutputKind>{OutputKind::speakers, OutputKind::other}));
}

} // namespace
} // namespace wren

namespace wren {
namespace {

struct PortCase
{
    const char* name;
    const char* id;
    OutputPort port;
    OutputKind kind;
};

// Builds a port for the tables below. Form factor and Bluetooth profile default to empty, so a row
// names them only when its result depends on them.
OutputPort port(const char* name, OutputPort::Kind kind, OutputPort::Availability availability,
                const char* formFactor = "", const char* profile = "")
{
    OutputPort p;
    p.name = QString::fromUtf8(name);
    p.kind = kind;
    p.availability = availability;
    p.formFactor = QString::fromUtf8(formFactor);
    p.bluetoothProfile = QString::fromUtf8(profile);
    return p;
}

class OutputPortClassifyTest : public testing::TestWithParam<PortCase>
{
};

TEST_P(OutputPortClassifyTest, ThePortTellsFirst)
{
    // The built-in card's description says "Analog Stereo" whichever port plays.
    EXPECT_EQ(OutputMonitor::classify(QString::fromUtf8(GetParam().id), QStringLiteral("Built-in Audio Analog Stereo"),
                                      GetParam().port),
              GetParam().kind);
}

// By its names alone this output classifies as speakers, as the row with an empty port shows. A
// headphones result for it can therefore only come from the port.
constexpr const char* builtIn = "alsa_output.pci-0000_00_1f.3.analog-stereo";
using Kind = OutputPort::Kind;
using Availability = OutputPort::Availability;

// The headphones port gives headphones when available but speakers when unavailable, since the
// plug is out. A port of unknown kind can still be told by its name, its form factor or its
// Bluetooth profile, and a speaker port on a Bluetooth output gives speakers. The last row has a
// perfectly good headphones port but no output id: without an output the port does not count, and
// the result is other.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputPortClassifyTest,
    testing::Values(
        PortCase{"JackWithHeadphones", builtIn,
                 port("analog-output-headphones", Kind::headphones, Availability::available), OutputKind::headphones},
        PortCase{"JackJustUnplugged", builtIn,
                 port("analog-output-headphones", Kind::headphones, Availability::unavailable), OutputKind::speakers},
        PortCase{"SpeakersAfterTheSwitch", builtIn,
                 port("analog-output-speaker", Kind::speaker, Availability::unknown), OutputKind::speakers},
        PortCase{"HeadsetByNameOnly", builtIn, port("analog-output-headset", Kind::unknown, Availability::unknown),
                 OutputKind::headphones},
        PortCase{"BluetoothA2dp", "bluez_sink.00_1B_66.a2dp_sink",
                 port("headphone-output", Kind::unknown, Availability::unknown, "", "a2dp_sink"),
                 OutputKind::headphones},
        PortCase{"BluetoothHandsFree", "bluez_sink.00_1B_66.handsfree_head_unit",
                 port("headset-output", Kind::headphones, Availability::unknown, "headset", "handsfree_head_unit"),
                 OutputKind::headphones},
        PortCase{"BluetoothSpeaker", "bluez_sink.00_1B_67.a2dp_sink",
                 port("speaker-output", Kind::speaker, Availability::unknown, "speaker", "a2dp_sink"),
                 OutputKind::speakers},
        PortCase{"FormFactorOnly", "null_sink", port("", Kind::unknown, Availability::unknown, "headphones"),
                 OutputKind::headphones},
        PortCase{"Hdmi", "alsa_output.pci-0000_01_00.1.hdmi-stereo",
                 port("hdmi-output-0", Kind::digital, Availability::available), OutputKind::other},
        PortCase{"NothingToldFallsBackToTheNames", builtIn, port("", Kind::unknown, Availability::unknown),
                 OutputKind::speakers},
        PortCase{"NoOutput", "", port("analog-output-headphones", Kind::headphones, Availability::available),
                 OutputKind::other}),
    [](const testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

TEST(OutputMonitorTest, PullingHeadphonesFromTheJackIsAChangeToSpeakers)
{
    test::FakeAudioOutputSource source;
    // Id and description stay fixed for the whole test, so each later change of kind has to come
    // from the port.
    source.id = QString::fromUtf8(builtIn);
    source.description = QStringLiteral("Built-in Audio Analog Stereo");
    source.port = port("analog-output-headphones", Kind::headphones, Availability::available);
    QList<OutputKind> kinds;
    OutputMonitor monitor(source, [&](OutputKind kind) { kinds.append(kind); });
    EXPECT_EQ(monitor.currentKind(), OutputKind::headphones);
    monitor.start();

    // The same output, its id and description unchanged: only the port says the plug is out.
    source.switchPort(port("analog-output-headphones", Kind::headphones, Availability::unavailable));
    // The unplugged headphones port already counted as speakers, so the kind does not change here.
    // The list below still expects a second entry: equal kinds in a row are not merged into one.
    source.switchPort(port("analog-output-speaker", Kind::speaker, Availability::unknown));
    EXPECT_EQ(kinds, (QList<OutputKind>{OutputKind::speakers, OutputKind::speakers}));
}

} // namespace
} // namespace wren
