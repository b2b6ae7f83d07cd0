#include "WrenCore/Focus/DayStarts.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr qint64 dayMs = 86'400'000;
// A day's midnight lies less than a day before any of its instants, and no zone has moved its clocks by more
// than a day at once, so two days from every transition the offset at midnight is the offset at the instant.
constexpr qint64 nearMs = 2 * dayMs;
constexpr qint64 padMs = 3 * dayMs;
constexpr int blockShift = 37; // blocks of 2^37 ms, about 4.4 years
// Years 1 to 9999, where QDateTime neither saturates nor loses the date; outside, the calendar answers.
constexpr double minMs = -62135596800000.0;
constexpr double maxMs = 253402300799000.0;
constexpr qint64 julianDayOfEpoch = 2440588; // 1970-01-01

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

QDateTime utcAt(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

qint64 offsetMsAt(const QTimeZone& zone, qint64 ms)
{
    return qint64{zone.offsetFromUtc(utcAt(ms))} * 1000;
}

} // namespace

DayStarts::DayStarts(const Calendar& calendar) : m_calendar(calendar) {}

std::optional<std::pair<const DayStarts::Block*, size_t>> DayStarts::segment(qint64 ms)
{
    const Block& b = block(ms >> blockShift);
    if (!b.trusted)
        return std::nullopt;
    // The padding keeps bounds.front() <= ms < bounds.back().
    const auto i = static_cast<size_t>(std::upper_bound(b.bounds.begin(), b.bounds.end(), ms) - b.bounds.begin() - 1);
    return std::pair{&b, i};
}

Instant DayStarts::startOfDay(Instant instant)
{
    // The same millisecond the calendar reads.
    const double millis = std::floor(instant.unixSeconds() * 1000.0);
    if (!(millis >= minMs && millis <= maxMs)) // NaN fails both
        return m_calendar.startOfDay(instant);
    const auto ms = static_cast<qint64>(millis);
    const auto found = segment(ms);
    if (!found)
        return m_calendar.startOfDay(instant);
    const auto [b, i] = *found;
    const qint64 offset = b->offsets[i];
    const qint64 localDay = floorDiv(ms + offset, dayMs);
    if (ms - b->bounds[i] < nearMs || b->bounds[i + 1] - ms <= nearMs)
        return askCalendar(localDay);
    return Instant(static_cast<double>(localDay * dayMs - offset) / 1000.0);
}

std::optional<Instant> DayStarts::startOfDayAfter(Instant start, int days)
{
    auto slow = [&] { return m_calendar.startOfDayAfter(start, days); };
    const double millis = std::floor(start.unixSeconds() * 1000.0);
    if (!(millis >= minMs && millis <= maxMs))
        return slow();
    const auto ms = static_cast<qint64>(millis);
    const auto from = segment(ms);
    if (!from)
        return slow();
    const qint64 day = floorDiv(ms + from->first->offsets[from->second], dayMs) + days;

    // Local noon of the target day read as UTC lies within 14 hours of the true one. Three days from any
    // transition, that day's midnight exists once and has the segment's offset.
    const qint64 noon = day * dayMs + dayMs / 2;
    if (!(noon >= minMs + padMs && noon <= maxMs - padMs))
        return slow();
    const auto to = segment(noon);
    if (!to)
        return slow();
    const auto [b, i] = *to;
    if (noon - b->bounds[i] < padMs || b->bounds[i + 1] - noon <= padMs)
        return slow();
    return Instant(static_cast<double>(day * dayMs - b->offsets[i]) / 1000.0);
}

const DayStarts::Block& DayStarts::block(qint64 index)
{
    if (m_last && index == m_lastIndex)
        return *m_last;
    auto found = m_blocks.find(index);
    if (found == m_blocks.end()) {
        const QTimeZone& zone = m_calendar.timeZone();
        const qint64 from = index * (qint64{1} << blockShift) - padMs;
        const qint64 until = (index + 1) * (qint64{1} << blockShift) + padMs;
        Block b;
        b.bounds.push_back(from);
        b.offsets.push_back(offsetMsAt(zone, from));
        if (zone.hasTransitions()) {
            // Qt 6.4 ends a query that starts inside the zone's table at the table's last entry (2037 in most
            // zones) and leaves out the later transitions made by the zone's rule; asking again from the last
            // one found brings them. A query wholly past the table is answered in full. Qt reads the start in
            // whole seconds, so the next query starts a second after the last transition.
            qint64 after = from;
            for (int round = 0; round < 4; ++round) {
                qint64 last = after;
                for (const QTimeZone::OffsetData& t : zone.transitions(utcAt(after + 1000), utcAt(until - 1))) {
                    const qint64 at = t.atUtc.toMSecsSinceEpoch();
                    if (at <= last || at >= until)
                        continue;
                    b.bounds.push_back(at);
                    b.offsets.push_back(qint64{t.offsetFromUtc} * 1000);
                    last = at;
                }
                if (last == after)
                    break;
                after = last;
            }
        }
        b.bounds.push_back(until);
        // A transition left out would shift whole days by its change, so check each segment and the far end.
        for (size_t i = 0; i + 1 < b.bounds.size() && b.trusted; ++i) {
            const qint64 middle = b.bounds[i] + (b.bounds[i + 1] - b.bounds[i]) / 2;
            b.trusted = offsetMsAt(zone, middle) == b.offsets[i];
        }
        b.trusted = b.trusted && offsetMsAt(zone, until - 1) == b.offsets.back();
        found = m_blocks.emplace(index, std::move(b)).first;
    }
    m_lastIndex = index;
    m_last = &found->second;
    return *m_last;
}

Instant DayStarts::askCalendar(qint64 localDay)
{
    const auto cached = m_nearDays.constFind(localDay);
    if (cached != m_nearDays.constEnd())
        return *cached;
    const Instant start = m_calendar.startOfDay(QDate::fromJulianDay(localDay + julianDayOfEpoch));
    m_nearDays.insert(localDay, start);
    return start;
}

} // namespace wren
