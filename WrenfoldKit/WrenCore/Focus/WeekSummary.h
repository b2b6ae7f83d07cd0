#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Instant.h"

#include <QList>

namespace wren {

/// The current week at a glance, for the home page's focus card: every session that started in the week
/// holding `now`, whatever its outcome.
struct WeekSummary
{
    double minutes = 0.0;
    qint64 grown = 0; // completed sessions
    qint64 died = 0;  // given up or failed by leaving the allowed apps

    static WeekSummary make(const QList<FocusSession>& sessions, Instant now, const Calendar& calendar);

    bool operator==(const WeekSummary&) const = default;
};

} // namespace wren
