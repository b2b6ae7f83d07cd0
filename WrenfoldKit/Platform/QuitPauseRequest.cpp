/*
 * Turns a request into a flat argument list and back, both directions sharing one set of option
 * names. Writing puts each option before its fixed number of values; reading walks the list by
 * those same counts and stops at the first bad one. Stored levels that are unknown and a known
 * list without entries stay distinct through the round trip.
 */
#include "Platform/QuitPauseRequest.h"

namespace wren {

namespace {

const QString pidOption = QStringLiteral("--pid");
const QString playerOption = QStringLiteral("--player");
const QString ownerOption = QStringLiteral("--owner");
const QString levelOption = QStringLiteral("--level");
// Name, channel map, mute (0/1), volumes (comma-separated); an empty map and no volumes: the entry is removed.
const QString storedOption = QStringLiteral("--stored");
const QString noStoredOption = QStringLiteral("--stored-unknown");

} // namespace

QStringList QuitPauseRequest::arguments() const
{
    QStringList arguments = {pidOption, QString::number(pid), playerOption, player, ownerOption, owner};
    if (level)
        arguments << levelOption << QString::number(*level);
    if (!stored) {
        arguments << noStoredOption;
        return arguments;
    }
    for (const StoredStreamLevel& entry : *stored) {
        QStringList volumes;
        for (const quint32 volume : entry.volumes)
            volumes << QString::number(volume);
        arguments << storedOption << entry.name << entry.channelMap << (entry.mute ? QStringLiteral("1") : QStringLiteral("0"))
                  << volumes.join(u',');
    }
    return arguments;
}

std::optional<QuitPauseRequest> QuitPauseRequest::fromArguments(const QStringList& arguments)
{
    QuitPauseRequest request;
    // Starts as known and empty, since a known list without entries writes no option at all; only
    // the option for unknown levels clears it.
    request.stored.emplace();
    bool ok = true;
    for (qsizetype i = 0; i < arguments.size() && ok;) {
        const QString& option = arguments[i];
        // Reading past the end clears `ok` and gives an empty string, so a list cut off after an
        // option is refused.
        const auto value = [&](qsizetype offset) -> QString {
            if (i + offset >= arguments.size()) {
                ok = false;
                return {};
            }
            return arguments[i + offset];
        };
        if (option == pidOption) {
            request.pid = value(1).toLongLong(&ok);
            i += 2;
        } else if (option == playerOption) {
            request.player = value(1);
            i += 2;
        } else if (option == ownerOption) {
            request.owner = value(1);
            i += 2;
        } else if (option == levelOption) {
            const int level = value(1).toInt(&ok);
            ok = ok && level >= 0 && level <= 100;
            request.level = level;
            i += 2;
        } else if (option == noStoredOption) {
            request.stored.reset();
            i += 1;
        } else if (option == storedOption) {
            StoredStreamLevel entry;
            entry.name = value(1);
            entry.channelMap = value(2);
            const QString mute = value(3);
            const QString volumes = value(4);
            ok = ok && (mute == u'0' || mute == u'1') && !entry.name.isEmpty();
            entry.mute = mute == u'1';
            // An entry without volumes is written with an empty argument here. Skipping empty
            // parts reads it as no volumes, where a plain split would give one empty part that
            // fails as a number.
            for (const QString& volume : volumes.split(u',', Qt::SkipEmptyParts)) {
                bool number = false;
                entry.volumes << volume.toUInt(&number);
                ok = ok && number;
            }
            // No volumes, and no channel map: the program had no entry there, and gets none back.
            ok = ok && entry.volumes.isEmpty() == entry.channelMap.isEmpty();
            if (request.stored)
                request.stored->append(entry);
            i += 5;
        } else {
            ok = false;
        }
    }
    // An absent pid or player leaves the default 0 or empty string and is refused here; an absent
    // owner or level is accepted.
    if (!ok || request.pid <= 0 || !request.player.startsWith(QStringLiteral("org.mpris.MediaPlayer2.")))
        return std::nullopt;
    return request;
}

} // namespace wren
