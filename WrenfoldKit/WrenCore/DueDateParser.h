#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/TextRange.h"

#include <QStringView>

#include <optional>

namespace wren::DueDateParser {

/// A due phrase: the day it names and the stretch of the line to cut out with it.
struct Found
{
    Instant day;     // a start of day, never before the capture day
    TextRange range; // UTF-16 positions in the searched line, lead-in words included

    bool operator==(const Found&) const = default;
};

/// The leftmost due-day phrase of `line` ("essay draft by friday", "in 3 days", "before the 5th", "12/5"), read
/// in English and in any letter case, with days counted from the day of `capturedAt` in `calendar`.
/// Nothing when the line names no day. Pure; any thread may call it.
std::optional<Found> find(QStringView line, Instant capturedAt, const Calendar& calendar);

} // namespace wren::DueDateParser
