/*
 * Builds AppleScript text that drives Music or Spotify, and reduces a pasted Spotify URI or link
 * to a playable reference. Nothing here runs a script or keeps state: the builders return text for
 * a caller to run. The start, resume and stop scripts share one shape, a tell block named by
 * `appName` with the steps of `fadeLines` inside. `startScript` quotes its reference but does not
 * check it, so for Spotify it needs the kind of URI `spotifyURI` returns.
 */
#include "Features/Focus/Sound/PlaylistScript.h"

#include "WrenCore/TextRules.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>

namespace wren::PlaylistScript {

namespace {

constexpr std::array<QLatin1StringView, 4> acceptedKinds = {
    QLatin1StringView("playlist"), QLatin1StringView("album"), QLatin1StringView("artist"),
    QLatin1StringView("show")};

// The comparison is case-sensitive, so "Playlist" is refused.
bool isAcceptedKind(QStringView piece)
{
    return std::any_of(acceptedKinds.begin(), acceptedKinds.end(), [&](QLatin1StringView kind) {
        return piece == kind;
    });
}

bool isValidId(QStringView id)
{
    // Ids must have 20 to 24 characters, all ASCII letters or digits; the explicit ranges below
    // refuse letters of other scripts.
    if (id.size() < 20 || id.size() > 24)
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

bool isSpotifyHost(const QString& host)
{
    // The leading dot keeps a host such as "notspotify.com" from matching. Case counts here, so
    // the caller passes the host in lower case.
    return host == QLatin1StringView(spotifyWebPlayerHost)
        || host.endsWith(QLatin1Char('.') + QLatin1StringView(spotifyWebDomain));
}

} // namespace

int fadeSteps(double seconds)
{
    // 2.04 s gives 20.4, so 20 steps; 0 s would give 0 and is raised to 1, which keeps `fadeLines`
    // from dividing by zero.
    return std::max(1, TextRules::saturatingInt(std::round(seconds / 0.1)));
}

QString fadeLines(int from, int to, double seconds)
{
    const int steps = fadeSteps(seconds);
    // Subtracting in 64 bits keeps two distant `int` values from overflowing. With no difference
    // the script sets the volume once and does not wait out `seconds`.
    const qint64 delta = qint64(to) - qint64(from);
    if (delta == 0)
        return QStringLiteral("    set sound volume to ") + QString::number(to) + u'\n';
    // From 80 to 0 over 0.4 s there are 4 steps and a delta of -80, so the loop sets 60, 40, 20
    // and 0.
    return QStringLiteral("    repeat with i from 1 to ") + QString::number(steps)
        + QStringLiteral("\n        set sound volume to (") + QString::number(from) + QStringLiteral(" + (")
        + QString::number(delta) + QStringLiteral(") * i / ") + QString::number(steps)
        + QStringLiteral(") as integer\n        delay 0.1\n    end repeat\n    set sound volume to ")
        + QString::number(to) + u'\n';
}

QString quoted(const QString& reference)
{
    QString text = reference;
    // Backslashes go first: doubled after the quotes, the backslash that escapes a quote would be
    // doubled too, and that quote would end the string.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return u'"' + text + u'"';
}

std::optional<QString> spotifyURI(const QString& text)
{
    const QString trimmed = TextRules::trimmedWhitespaceAndNewlines(text);
    if (trimmed.startsWith(QLatin1StringView("spotify:"))) {
        const QStringList pieces = trimmed.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // A text with the URI prefix is settled here and is not tried as a link.
        if (pieces.size() == 3 && isAcceptedKind(pieces[1]) && isValidId(pieces[2]))
            return trimmed;
        return std::nullopt;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    // Plain words, and a link pasted without its scheme, have no host and end here.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (!isSpotifyHost(url.host().toLower()))
        return std::nullopt;
    const QStringList pieces = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Leading path pieces are skipped, so "/intl-de/album/ID" still finds the album. The first
    // accepted kind decides, and a bad or absent id after it means no result. The query is not
    // part of the path and drops out.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!isAcceptedKind(pieces[i]))
            continue;
        if (i + 1 < pieces.size() && isValidId(pieces[i + 1]))
            return QStringLiteral("spotify:") + pieces[i] + u':' + pieces[i + 1];
        return std::nullopt;
    }
    return std::nullopt;
}

QString appName(MusicSource source)
{
    switch (source) {
    case MusicSource::generated:
        return {};
    case MusicSource::appleMusic:
        return QStringLiteral("Music");
    case MusicSource::spotify:
        return QStringLiteral("Spotify");
    }
    return {};
}

QString startScript(MusicSource source, const QString& reference, bool shuffle, int level, double fade)
{
    const bool spotify = source == MusicSource::spotify;
    const QString flag = shuffle ? QStringLiteral("true") : QStringLiteral("false");
    // Silence comes before play, so the first track is not heard at the old volume. The try block
    // lets playback start even when setting shuffle fails.
    QString script = QStringLiteral("tell application \"") + appName(source)
        + QStringLiteral("\"\n    set sound volume to 0\n    try\n");
    script += spotify ? QStringLiteral("        set shuffling to ") : QStringLiteral("        set shuffle enabled to ");
    script += flag + QStringLiteral("\n    end try\n");
    if (spotify)
        script += QStringLiteral("    play track ") + quoted(reference) + u'\n';
    else
        script += QStringLiteral("    play (first user playlist whose name is ") + quoted(reference) + QStringLiteral(")\n");
    return script + fadeLines(0, level, fade) + QStringLiteral("end tell");
}

QString resumeScript(MusicSource source, int current, int level, double fade)
{
    // The volume is set before play, so the sound returns at the level where the fade begins.
    return QStringLiteral("tell application \"") + appName(source) + QStringLiteral("\"\n    set sound volume to ")
        + QString::number(current) + QStringLiteral("\n    play\n") + fadeLines(current, level, fade)
        + QStringLiteral("end tell");
}

QString stopScript(MusicSource source, int current, double fade, int restore)
{
    // The volume goes back to `restore` only after the pause; the other way round, the music would
    // be heard at full level again.
    return QStringLiteral("tell application \"") + appName(source) + QStringLiteral("\"\n")
        + fadeLines(current, 0, fade) + QStringLiteral("    pause\n    set sound volume to ") + QString::number(restore)
        + QStringLiteral("\nend tell");
}

QString levelScript(MusicSource source, int level)
{
    return QStringLiteral("tell application \"") + appName(source) + QStringLiteral("\" to set sound volume to ")
        + QString::number(level);
}

QString pauseScript(MusicSource source)
{
    return QStringLiteral("tell application \"") + appName(source) + QStringLiteral("\" to pause");
}

QString playlistsScript()
{
    // If filtering by special kind fails, the handler lists every user playlist instead. The
    // linefeed delimiter is what joins the names when the list becomes text.
    return QStringLiteral("tell application \"Music\"\n"
                          "    set found to {}\n"
                          "    try\n"
                          "        set found to name of (every user playlist whose special kind is none)\n"
                          "    on error\n"
                          "        set found to name of every user playlist\n"
                          "    end try\n"
                          "    set AppleScript's text item delimiters to linefeed\n"
                          "    return found as text\n"
                          "end tell");
}

} // namespace wren::PlaylistScript
