#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QLocale>
#include <QString>

#include <memory>

namespace wren {

/// How long ago (or ahead) a moment is, in words: "now", "3 hours ago", "yesterday", "last week", "in 2 days".
/// The largest non-zero unit of the calendar difference counts (years, months, weeks, days, hours, minutes,
/// seconds; all zero reads "now"). Holds one formatter for a locale, so a sheet makes one and reuses it.
class RelativeDateText
{
public:
    explicit RelativeDateText(const QLocale& locale);
    ~RelativeDateText();
    RelativeDateText(const RelativeDateText&) = delete;
    RelativeDateText& operator=(const RelativeDateText&) = delete;

    /// `date` seen from `now` on `calendar`'s wall clock.
    QString text(Instant date, Instant now, const Calendar& calendar) const;

    enum class Unit { year, month, week, day, hour, minute, second };
    struct Offset
    {
        int value = 0; // negative in the past
        Unit unit = Unit::second;
        bool operator==(const Offset&) const = default;
    };
    /// The largest non-zero unit of the difference from `now` to `date`.
    static Offset offset(Instant date, Instant now, const Calendar& calendar);

private:
    struct Formatter; // ICU's, kept out of this header
    std::unique_ptr<Formatter> m_formatter;
};

} // namespace wren
