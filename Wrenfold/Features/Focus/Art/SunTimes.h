#pragma once

#include <QJsonObject>
#include <QtGlobal>

namespace wren {

/// The day's sunrise and sunset at the place shown, as local hours (6.25 is 06:15), and the place's offset from
/// UTC. Nothing in the app sets one yet, so the garden reads its hour from the calendar.
struct SunTimes
{
    double sunrise = 0;
    double sunset = 0;
    /// Seconds to add to UTC to get local time.
    qint64 utcOffsetSeconds = 0;

    /// Only believable times are used: sunrise from 00:30, sunset until 23:30 and a day of at least 4 hours.
    bool isUsable() const { return sunrise >= 0.5 && sunset <= 23.5 && sunset - sunrise >= 4; }

    /// Keys "sunrise", "sunset" and "utcOffsetSeconds".
    QJsonObject toJson() const;
    /// Throws RecordFormError when a key is missing or holds the wrong type.
    static SunTimes fromJson(const QJsonObject& json);

    bool operator==(const SunTimes&) const = default;
};

} // namespace wren
