/*
 * Checks how saved WirePlumber stream state becomes StoredStreamLevel values, and where that state
 * is looked up. One test feeds literal text to parse, then asks path and read about a temporary
 * home directory. The printer above it only serves failure messages.
 */
#include "support/WrenTest.h"

#include "Audio/WirePlumberStreamState.h"

#include <QTemporaryDir>

using namespace wren;

namespace wren {
// GoogleTest finds this overload by argument-dependent lookup, so it stays in namespace wren and
// out of the anonymous one. The second expected entry prints as "sink-input-by-media-role:music
// [front-left,front-right] 39321 39321 muted".
void PrintTo(const StoredStreamLevel& level, std::ostream* out)
{
    *out << level.name.toStdString() << " [" << level.channelMap.toStdString() << "]";
    for (const quint32 volume : level.volumes)
        *out << ' ' << volume;
    *out << (level.mute ? " muted" : "");
}
} // namespace wren

namespace {

TEST(WirePlumberStreamStateTest, readsThePlaybackEntriesUnderThePulseServersNamesAndUnits)
{
    // As WirePlumber 0.4 saves it after a session held at 60 % and muted: its linear factors, the pulse server's
    // cube roots of them (0.216 is 60 %, 0.512 is 80 %).
    const QByteArray text = "[restore-stream]\n"
                            "Audio/Sink:node.name:recorded:channelMap=FL;FR;\n"
                            "Audio/Sink:node.name:recorded:channelVolumes=1.0;1.0;\n"
                            "Output/Audio:media.role:Music:channelMap=FL;FR;\n"
                            "Output/Audio:media.role:Music:channelVolumes=0.2159901112318;0.2159901112318;\n"
                            "Output/Audio:media.role:Music:mute=true\n"
                            "Output/Audio:media.role:Music:volume=1.0\n"
                            "Output/Audio:application.name:My: Player:channelMap=MONO;\n"
                            "Output/Audio:application.name:My: Player:channelVolumes=0.51197701692581;\n"
                            "Output/Audio:application.name:My: Player:mute=false\n"
                            "Output/Audio:media.role:Notification:channelMap=FL;FR;\n"
                            "Output/Audio:media.role:Notification:channelVolumes=1.0;\n"
                            "Output/Audio:application.id:org.example.Odd:channelMap=FL;XX;\n"
                            "Output/Audio:application.id:org.example.Odd:channelVolumes=1.0;1.0;\n"
                            "Input/Audio:media.role:Phone:channelMap=MONO;\n"
                            "Input/Audio:media.role:Phone:channelVolumes=1.0;\n";
    // Volumes count 65536 as 100 %: the cube root of 0.2159901112318 is about 0.59999, times 65536
    // gives 39321. The role is lowercased while the application name keeps its case and its inner
    // colon, so a key can't simply be cut at each colon. The player comes first although the text
    // lists Music first, and the list comparison depends on that order.
    const QList<StoredStreamLevel> expected = {
        {QStringLiteral("sink-input-by-application-name:My: Player"), QStringLiteral("mono"), {52428}, false},
        {QStringLiteral("sink-input-by-media-role:music"),
         QStringLiteral("front-left,front-right"),
         {39321, 39321},
         true},
    };
    // The notification entry's channels and volumes disagree, the odd one names a channel no server knows, and
    // devices and recordings are no program's playback.
    EXPECT_EQ(WirePlumberStreamState::parse(text), expected);
    // Empty input gives an empty list, unlike the missing file below, which gives nullopt.
    EXPECT_EQ(WirePlumberStreamState::parse({}), QList<StoredStreamLevel>{});

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Starts empty, so the XDG_STATE_HOME of the machine running the test can't change the HOME
    // fallback.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home.path());
    const QString path = WirePlumberStreamState::path(environment);
    EXPECT_EQ(path, home.path() + QStringLiteral("/.local/state/wireplumber/restore-stream"));
    EXPECT_EQ(WirePlumberStreamState::read(path), std::nullopt);
    // HOME stays set here, which shows that XDG_STATE_HOME takes precedence and replaces the whole
    // ".local/state" part.
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.path() + QStringLiteral("/state"));
    EXPECT_EQ(WirePlumberStreamState::path(environment),
              home.path() + QStringLiteral("/state/wireplumber/restore-stream"));
}

} // namespace
