#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace wren::DateText {

/// `instant` written with the fields of an ICU skeleton ("EEEdMMM", "MMMd", "yMMMd" …) in the calendar's locale,
/// its own order and punctuation, and in the calendar's zone. Nothing when ICU has no pattern for the locale, so
/// callers choose their own fallback.
std::optional<QString> format(QStringView skeleton, Instant instant, const Calendar& calendar);

/// `format`, falling back to Qt's ISO date ("2025-03-03") in the calendar's zone.
QString text(QStringView skeleton, Instant instant, const Calendar& calendar);

} // namespace wren::DateText
