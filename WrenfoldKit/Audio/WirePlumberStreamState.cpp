/*
 * Turns WirePlumber's saved stream store into entries keyed the way the pulse server names them.
 * `read` loads the file and hands its bytes to `parse`, which first gathers the separate lines of
 * each stream into one record and then converts the complete records. `pulseName` decides which
 * keys count, the two tables translate roles and channels, and `items` splits the lists. No state
 * is kept between calls apart from constant tables.
 */
#include "Audio/WirePlumberStreamState.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <pulse/volume.h>

namespace wren {

namespace {

// WirePlumber's media roles and the pulse server's names for them (the pulse server maps them so).
const QHash<QString, QString>& pulseRoles()
{
    static const QHash<QString, QString> roles = {
        {QStringLiteral("Movie"), QStringLiteral("video")},
        {QStringLiteral("Music"), QStringLiteral("music")},
        {QStringLiteral("Game"), QStringLiteral("game")},
        {QStringLiteral("Notification"), QStringLiteral("event")},
        {QStringLiteral("Communication"), QStringLiteral("phone")},
        {QStringLiteral("Production"), QStringLiteral("production")},
        {QStringLiteral("Accessibility"), QStringLiteral("a11y")},
        {QStringLiteral("Test"), QStringLiteral("test")},
    };
    return roles;
}

// PipeWire's channel names and the pulse server's.
const QHash<QString, QString>& pulseChannels()
{
    static const QHash<QString, QString> channels = {
        {QStringLiteral("MONO"), QStringLiteral("mono")},
        {QStringLiteral("FL"), QStringLiteral("front-left")},
        {QStringLiteral("FR"), QStringLiteral("front-right")},
        {QStringLiteral("FC"), QStringLiteral("front-center")},
        {QStringLiteral("LFE"), QStringLiteral("lfe")},
        {QStringLiteral("SL"), QStringLiteral("side-left")},
        {QStringLiteral("SR"), QStringLiteral("side-right")},
        {QStringLiteral("RL"), QStringLiteral("rear-left")},
        {QStringLiteral("RR"), QStringLiteral("rear-right")},
        {QStringLiteral("RC"), QStringLiteral("rear-center")},
        {QStringLiteral("FLC"), QStringLiteral("front-left-of-center")},
        {QStringLiteral("FRC"), QStringLiteral("front-right-of-center")},
    };
    return channels;
}

// "Output/Audio:media.role:Music" -> "sink-input-by-media-role:music"; empty for what the pulse server has no
// name for (a device, a recording stream).
QString pulseName(const QString& key)
{
    static const QString playback = QStringLiteral("Output/Audio:");
    if (!key.startsWith(playback))
        return {};
    const QString rest = key.mid(playback.size());
    const qsizetype colon = rest.indexOf(u':');
    if (colon <= 0)
        return {};
    const QString select = rest.left(colon);
    const QString value = rest.mid(colon + 1);
    // A role missing from the table is passed on unchanged, so `media.role:Custom` becomes
    // `sink-input-by-media-role:Custom`.
    if (select == QLatin1StringView("media.role"))
        return QStringLiteral("sink-input-by-media-role:") + pulseRoles().value(value, value);
    if (select == QLatin1StringView("application.id"))
        return QStringLiteral("sink-input-by-application-id:") + value;
    if (select == QLatin1StringView("application.name"))
        return QStringLiteral("sink-input-by-application-name:") + value;
    if (select == QLatin1StringView("media.name"))
        return QStringLiteral("sink-input-by-media-name:") + value;
    return {};
}

// "0.5;0.5;" -> its items.
QStringList items(const QString& list)
{
    QStringList split = list.split(u';');
    if (!split.isEmpty() && split.last().isEmpty())
        split.removeLast();
    return split;
}

} // namespace

QString WirePlumberStreamState::path(const QProcessEnvironment& environment)
{
    QString state = environment.value(QStringLiteral("XDG_STATE_HOME"));
    // The XDG base directory rules say a relative path is to be ignored, so it falls back to the
    // default just as an unset variable does.
    if (state.isEmpty() || !state.startsWith(u'/'))
        state = environment.value(QStringLiteral("HOME")) + QStringLiteral("/.local/state");
    return state + QStringLiteral("/wireplumber/restore-stream");
}

QList<StoredStreamLevel> WirePlumberStreamState::parse(const QByteArray& text)
{
    struct Fields
    {
        QString channelMap;
        QString channelVolumes;
        bool mute = false;
    };
    // The fields of a stream stand on separate lines, in any order, so nothing can be converted
    // until the whole text is read. Of repeated fields the last wins, and the map makes the result
    // sorted by name.
    QMap<QString, Fields> entries; // by the pulse server's name
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'#') || line.startsWith(u'[') || equals <= 0)
            continue;
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 1);
        // The field is what follows the last colon, since the stream's own name has colons too:
        // `Output/Audio:media.role:Music:mute` splits into `Output/Audio:media.role:Music` and
        // `mute`.
        const qsizetype field = key.lastIndexOf(u':');
        if (field <= 0)
            continue;
        const QString name = pulseName(key.left(field));
        if (name.isEmpty())
            continue;
        const QString which = key.mid(field + 1);
        Fields& fields = entries[name];
        if (which == QLatin1StringView("channelMap"))
            fields.channelMap = value;
        else if (which == QLatin1StringView("channelVolumes"))
            fields.channelVolumes = value;
        else if (which == QLatin1StringView("mute"))
            fields.mute = value == QLatin1StringView("true");
    }
    QList<StoredStreamLevel> levels;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const QStringList channels = items(entry->channelMap);
        const QStringList volumes = items(entry->channelVolumes);
        // An entry with only a mute is dropped here as well, having no channels. The upper limit
        // is what a pulse volume or channel map can hold.
        if (channels.isEmpty() || channels.size() != volumes.size() || channels.size() > PA_CHANNELS_MAX)
            continue;
        StoredStreamLevel level;
        level.name = entry.key();
        level.mute = entry->mute;
        QStringList pulseMap;
        bool readable = true;
        // One bad channel ends the loop and drops the whole entry, so volumes never shift onto the
        // wrong channels.
        for (qsizetype channel = 0; channel < channels.size() && readable; ++channel) {
            const QString pulseChannel = pulseChannels().value(channels[channel]);
            bool ok = false;
            // WirePlumber keeps the stream's linear factor; the pulse server's volume is its cube root.
            const double linear = volumes[channel].toDouble(&ok);
            // Text that is no number fails through `ok`; NaN parses but fails the comparison. A
            // linear 0 is valid and means silence.
            readable = !pulseChannel.isEmpty() && ok && linear >= 0;
            if (readable) {
                pulseMap << pulseChannel;
                level.volumes << quint32(pa_sw_volume_from_linear(linear));
            }
        }
        if (!readable)
            continue;
        level.channelMap = pulseMap.join(u',');
        levels << level;
    }
    return levels;
}

// A file that opens but holds no usable entry gives an empty list, not `nullopt`, so callers can
// tell the two apart.
std::optional<QList<StoredStreamLevel>> WirePlumberStreamState::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

} // namespace wren
