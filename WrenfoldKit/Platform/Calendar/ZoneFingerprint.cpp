/*
 * Writes the zone's id, its offset at the start of 1970 and each later change into one byte stream
 * and hashes that, so the same rules give the same digest.
 */
#include "Platform/Calendar/ZoneFingerprint.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QTimeZone>

namespace wren::ZoneFingerprint {

QByteArray of(const QByteArray& zoneId)
{
    QByteArray described;
    QDataStream out(&described, QIODevice::WriteOnly);
    out << zoneId;
    const QTimeZone zone(zoneId);
    if (zone.isValid()) {
        const QDateTime from(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc());
        const QDateTime to(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc());
        // The transitions alone would miss a changed offset in a zone that has none in the range.
        out << qint32(zone.offsetFromUtc(from));
        for (const QTimeZone::OffsetData& change : zone.transitions(from, to))
            out << change.atUtc.toSecsSinceEpoch() << qint32(change.offsetFromUtc);
    }
    return QCryptographicHash::hash(described, QCryptographicHash::Sha256);
}

} // namespace wren::ZoneFingerprint
