#pragma once

#include <QByteArray>

/// What decides the instants of wall-clock times in one zone of the tz database: its id and every change of its
/// offset from 1970 to 2100 as the system's zone data has them. Floating times are read in the local zone, and a
/// TZID names a database zone: work kept for a calendar is kept for these as well, so a change of the local zone
/// or an update of the zone data that moves a rule never shows times worked out for other ones.
namespace wren::ZoneFingerprint {

/// SHA-256 of the zone's id and changes; of the id alone for a zone the system does not know.
QByteArray of(const QByteArray& zoneId);

} // namespace wren::ZoneFingerprint
