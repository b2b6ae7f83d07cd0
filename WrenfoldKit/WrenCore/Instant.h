#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <compare>
#include <optional>

namespace wren {

/// A point in time: seconds since 1970-01-01 00:00:00 UTC as a double, so sub-millisecond precision and plain
/// arithmetic come for free. Stored forms that count from 2001-01-01 use the reference-seconds conversions.
class Instant
{
public:
    static constexpr double referenceOffset = 978307200.0; // 2001-01-01 00:00:00 UTC in Unix seconds

    constexpr Instant() = default;
    constexpr explicit Instant(double unixSeconds) : m_seconds(unixSeconds) {}

    static constexpr Instant fromUnixSeconds(double seconds) { return Instant(seconds); }
    static constexpr Instant fromReferenceSeconds(double seconds) { return Instant(seconds + referenceOffset); }
    /// Midnight UTC of 0001-01-01 (proleptic Gregorian), the earliest instant any stored form holds.
    static constexpr Instant distantPast() { return Instant(-62135596800.0); }

    constexpr double unixSeconds() const { return m_seconds; }
    constexpr double referenceSeconds() const { return m_seconds - referenceOffset; }

    /// UTC date-time, floored to the millisecond. Non-finite or out-of-range instants saturate.
    QDateTime toDateTime() const;
    static Instant fromDateTime(const QDateTime& dateTime);

    /// "yyyy-MM-ddTHH:mm:ssZ" in UTC, fractions floored away.
    QString toIso8601() const;
    /// Reads only the form `toIso8601` writes.
    static std::optional<Instant> fromIso8601(QStringView text);

    constexpr Instant operator+(double seconds) const { return Instant(m_seconds + seconds); }
    constexpr Instant operator-(double seconds) const { return Instant(m_seconds - seconds); }
    constexpr Instant& operator+=(double seconds)
    {
        m_seconds += seconds;
        return *this;
    }
    /// Seconds from `other` to this instant.
    constexpr double operator-(Instant other) const { return m_seconds - other.m_seconds; }
    constexpr double secondsSince(Instant other) const { return m_seconds - other.m_seconds; }

    constexpr bool operator==(const Instant&) const = default;
    constexpr auto operator<=>(const Instant&) const = default;

private:
    double m_seconds = 0.0;
};

size_t qHash(Instant instant, size_t seed = 0) noexcept;

} // namespace wren
