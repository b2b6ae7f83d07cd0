/*
 * Compares the AppleScript text for playing, fading, pausing and stopping music in Music or
 * Spotify with literal strings, so no player is needed and a single changed space fails a test.
 * The fade lines are checked first alone and then inside the start, resume and stop scripts that
 * embed them. Around them come the parts that feed the scripts: the step count of a fade, the
 * quoting of names and the reduction of pasted Spotify links to URIs. The last two tests cover the
 * tracker that computes how far a fade has come at a given instant, and the messages shown when a
 * player can't be controlled.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Sound/LevelTracker.h"
#include "Features/Focus/Sound/PlayerProblem.h"
#include "Features/Focus/Sound/PlaylistScript.h"

namespace wren {
namespace {

using namespace PlaylistScript;

// A fade from 0 to 60 over 2 s: 20 steps of 0.1 s, each 3 louder, so i = 10 sets 30. The last line
// sets the target once more outside the loop. Both start scripts below embed this text.
const QString fadeUp60 = QStringLiteral("    repeat with i from 1 to 20\n"
                                        "        set sound volume to (0 + (60) * i / 20) as integer\n"
                                        "        delay 0.1\n"
                                        "    end repeat\n"
                                        "    set sound volume to 60\n");

TEST(PlaylistScriptTest, fadeLinesStepEveryTenthOfASecondAndEndAtTheTarget)
{
    EXPECT_EQ(fadeLines(0, 60, 2), fadeUp60);
    // Falling fades use the same formula with a negative difference, hence the parentheses around
    // it: at i = 4 of 8 the level is 60 + (-60) * 4 / 8 = 30.
    EXPECT_THAT(fadeLines(60, 0, 0.8).toStdString(),
                ::testing::HasSubstr("    repeat with i from 1 to 8\n"
                                     "        set sound volume to (60 + (-60) * i / 8) as integer\n"));
    // With equal levels there is nothing to step through: the loop and its 5 s of delays are left
    // out and only the final level is set.
    EXPECT_EQ(fadeLines(40, 40, 5), QStringLiteral("    set sound volume to 40\n"));
}

TEST(PlaylistScriptTest, fadeStepsRoundHalfAwayAndNeverDropBelowOne)
{
    // The count is the seconds divided by the 0.1 s step, in doubles. 0.25 gives exactly 2.5 and
    // goes up to 3, where rounding to even would give 2. 0.15 gives 1.4999999999999998 and so 1;
    // multiplying by 10 instead would make it 1.5 and then 2. Zero, negative and NaN lengths give
    // 1, which keeps the script's "i / steps" from dividing by zero.
    const std::pair<double, int> cases[] = {{0.15, 1}, {0.25, 3}, {0.45, 5}, {0.8, 8},  {0.3, 3},
                                            {0, 1},    {0.04, 1}, {-2, 1},   {NAN, 1}, {2, 20}};
    for (const auto& [seconds, steps] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(fadeSteps(seconds), steps);
    }
}

TEST(PlaylistScriptTest, theScriptTextsToTheCharacter)
{
    // The order matters: the volume goes to 0 before "play", so the first notes aren't heard at
    // the old level. Shuffle is set inside "try", so a player that refuses it still goes on to
    // play.
    EXPECT_EQ(startScript(MusicSource::appleMusic, QStringLiteral("Focus"), true, 60, 2),
              QStringLiteral("tell application \"Music\"\n"
                             "    set sound volume to 0\n"
                             "    try\n"
                             "        set shuffle enabled to true\n"
                             "    end try\n"
                             "    play (first user playlist whose name is \"Focus\")\n")
                  + fadeUp60 + QStringLiteral("end tell"));
    // Spotify has its own word for shuffle and plays a URI as a track, where Music looks up one of
    // the user's playlists by name.
    EXPECT_EQ(startScript(MusicSource::spotify, QStringLiteral("spotify:playlist:37i9dQZF1DX8Uebhn9wzrS"), false,
                          60, 2),
              QStringLiteral("tell application \"Spotify\"\n"
                             "    set sound volume to 0\n"
                             "    try\n"
                             "        set shuffling to false\n"
                             "    end try\n"
                             "    play track \"spotify:playlist:37i9dQZF1DX8Uebhn9wzrS\"\n")
                  + fadeUp60 + QStringLiteral("end tell"));
    EXPECT_EQ(levelScript(MusicSource::appleMusic, 60), QStringLiteral("tell application \"Music\" to set sound volume to 60"));
    EXPECT_EQ(pauseScript(MusicSource::spotify), QStringLiteral("tell application \"Spotify\" to pause"));
    // Fades from 60 to 0 in 0.8 s, pauses, and only then sets the volume to 70. Raising it before
    // the pause would make the music audible again for a moment; leaving it out would keep the
    // player at 0 afterwards.
    EXPECT_EQ(stopScript(MusicSource::appleMusic, 60, 0.8, 70),
              QStringLiteral("tell application \"Music\"\n"
                             "    repeat with i from 1 to 8\n"
                             "        set sound volume to (60 + (-60) * i / 8) as integer\n"
                             "        delay 0.1\n"
                             "    end repeat\n"
                             "    set sound volume to 0\n"
                             "    pause\n"
                             "    set sound volume to 70\n"
                             "end tell"));
    // Resuming starts at the given 30 rather than at silence, set before "play" for the same
    // reason as in the start script. The fade then covers the remaining 30, so i = 10 of 20 sets
    // 45.
    EXPECT_EQ(resumeScript(MusicSource::appleMusic, 30, 60, 2),
              QStringLiteral("tell application \"Music\"\n"
                             "    set sound volume to 30\n"
                             "    play\n"
                             "    repeat with i from 1 to 20\n"
                             "        set sound volume to (30 + (30) * i / 20) as integer\n"
                             "        delay 0.1\n"
                             "    end repeat\n"
                             "    set sound volume to 60\n"
                             "end tell"));
    // This longer script is pinned by its length, its beginning and its end. An edit in the middle
    // that changes the length fails here, and the 293 must then be counted anew.
    const QString listing = playlistsScript();
    EXPECT_EQ(listing.size(), 293);
    EXPECT_TRUE(listing.startsWith(QStringLiteral("tell application \"Music\"\n    set found to {}\n")));
    EXPECT_TRUE(listing.endsWith(QStringLiteral("    return found as text\nend tell")));
}

TEST(PlaylistScriptTest, quotingEscapesBackslashesAndQuotesAndFlattensLineFeeds)
{
    // Backslashes have to be doubled before the quotes are escaped. The other way round, the
    // backslash added for a quote would itself be doubled, and the quote would end the AppleScript
    // string early.
    EXPECT_EQ(quoted(QStringLiteral("My \"Mix\"\\Beats\nB")), QStringLiteral("\"My \\\"Mix\\\"\\\\Beats B\""));
    // Only line feeds are flattened.
    EXPECT_EQ(quoted(QStringLiteral("a\rb")), QStringLiteral("\"a\rb\""));
}

TEST(PlaylistScriptTest, spotifyURIAcceptsOnlyKnownKindsWithValidIds)
{
    const QString id = QStringLiteral("37i9dQZF1DX8Uebhn9wzrS"); // 22 characters
    // An empty optional means the text is refused. Accepted links come out as a plain URI: outer
    // white space, the query, the fragment and a language segment such as "intl-de" are dropped,
    // and scheme and host may be in capitals. The host has to match as a whole, not just begin or
    // end alike. Ids of 19 or 25 characters fail on length; the one ending in "é" has the right 22
    // and fails on that character.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {QStringLiteral("  spotify:playlist:") + id + QStringLiteral(" \n"), QStringLiteral("spotify:playlist:") + id},
        {QStringLiteral("spotify:track:") + id, std::nullopt},
        {QStringLiteral("spotify:user:me:playlist:") + id, std::nullopt},
        {QStringLiteral("spotify:show:") + id.left(19), std::nullopt},
        {QStringLiteral("https://open.spotify.com/playlist/") + id + QStringLiteral("?si=abc#x"),
         QStringLiteral("spotify:playlist:") + id},
        {QStringLiteral("https://open.spotify.com/intl-de/album/") + id, QStringLiteral("spotify:album:") + id},
        {QStringLiteral("https://play.spotify.com/artist/") + id, QStringLiteral("spotify:artist:") + id},
        {QStringLiteral("HTTPS://OPEN.SPOTIFY.COM/show/") + id, QStringLiteral("spotify:show:") + id},
        {QStringLiteral("open.spotify.com/playlist/") + id, std::nullopt},
        {QStringLiteral("https://spotify.com.evil.example/playlist/") + id, std::nullopt},
        {QStringLiteral("https://notspotify.com/playlist/") + id, std::nullopt},
        {QStringLiteral("https://open.spotify.com/playlist/") + id + QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("https://open.spotify.com/playlist/") + id.left(19), std::nullopt},
        {QStringLiteral("https://open.spotify.com/playlist/") + id.left(21) + QStringLiteral("é"), std::nullopt},
        {QStringLiteral("https://open.spotify.com/track/") + id, std::nullopt},
        {QStringLiteral("https://open.spotify.com/playlist/"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [text, uri] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(spotifyURI(text), uri);
    }
}

TEST(LevelTrackerTest, followsAFadeAndJumpsForAnInstantOne)
{
    const Instant start = test::utc(QStringLiteral("2026-12-14 10:00"));
    LevelTracker tracker;
    EXPECT_EQ(tracker.level(start), 0);
    // A fade of 0 s is a jump, which gives the next fade, begun at the same instant, its starting
    // level of 60.
    tracker.fade(60, 0, start);
    tracker.fade(0, 2, start);
    // Halfway through the 2 s: 60 + (0 - 60) * 1 / 2 = 30. Outside the fade the level holds at its
    // ends, 0 afterwards and 60 before.
    EXPECT_EQ(tracker.level(start + 1), 30);
    EXPECT_EQ(tracker.level(start + 3), 0);
    EXPECT_EQ(tracker.level(start - 1), 60);
    // A new fade replaces one that is still running, here at its midpoint.
    tracker.fade(45, 0, start + 1);
    EXPECT_EQ(tracker.level(start + 1), 45);
    // A NaN length is stored as 0 and so jumps; kept as NaN, it would spread into every level
    // computed from it.
    tracker.fade(10, NAN, start + 1);
    EXPECT_EQ(tracker.seconds, 0);
    EXPECT_EQ(tracker.level(start + 1), 10);
}

TEST(PlayerProblemTest, theSixMessages)
{
    // Whole sentences are compared, so rewording a message means changing it here too. Without a
    // player name, playlistNotFound speaks of Music. The advice in failed depends on the player:
    // Spotify's asks the student to be signed in, Rhythmbox's to check that it plays.
    const std::pair<PlayerProblem, QString> cases[] = {
        {PlayerProblem::needsPermission(QStringLiteral("Spotify")),
         QStringLiteral("Wrenfold isn't allowed to control Spotify yet. Allow it in your desktop's privacy settings, "
                        "then try again.")},
        {PlayerProblem::notInstalled(QStringLiteral("Music")), QStringLiteral("Music isn't installed on this computer.")},
        {PlayerProblem::playlistNotFound(QStringLiteral("Focus")),
         QStringLiteral("Couldn't find a playlist called \"Focus\" in Music.")},
        {PlayerProblem::playlistNotFound(QStringLiteral("Focus"), QStringLiteral("Rhythmbox")),
         QStringLiteral("Couldn't find a playlist called \"Focus\" in Rhythmbox.")},
        {PlayerProblem::failed(QStringLiteral("Rhythmbox")),
         QStringLiteral("Couldn't control Rhythmbox. Open it once, check that it plays your music, and try again.")},
        {PlayerProblem::failed(QStringLiteral("Spotify")),
         QStringLiteral("Couldn't control Spotify. Open it once, make sure you are signed in, and try again.")},
        {PlayerProblem::notPlaying(QStringLiteral("My Top Rated")),
         QStringLiteral("The playlist \"My Top Rated\" didn't start playing. It may be empty: add songs to it, or "
                        "choose another playlist (Settings > Sound).")},
        {PlayerProblem::playlistEnded(QStringLiteral("Focus")),
         QStringLiteral("The playlist \"Focus\" has played to its end. Add songs to it, or choose a longer one "
                        "(Settings > Sound).")},
        {PlayerProblem::noPlaylistChosen(), QStringLiteral("Choose a playlist first (Settings > Sound).")},
        {PlayerProblem::invalidLink(),
         QStringLiteral("That doesn't look like a Spotify playlist link. In Spotify choose Share > Copy link to "
                        "playlist.")},
    };
    for (const auto& [problem, message] : cases)
        EXPECT_EQ(problem.message(), message);
}

} // namespace
} // namespace wren
