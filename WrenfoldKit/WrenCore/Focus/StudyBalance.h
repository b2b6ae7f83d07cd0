#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QString>

#include <optional>

/// The current week's focused minutes split by course, for the home page's balance bar and its legend.
namespace wren::StudyBalance {

struct Part
{
    std::optional<ItemGroup> group; // none: the sessions without a course
    double minutes = 0.0;
    double fraction = 0.0; // of every focused minute of the week, courses not shown included

    /// "none", or the course id's upper-case text.
    QString id() const;

    bool operator==(const Part&) const = default;
};

/// One part per course in `groups` (active ones always, archived ones only when studied this week), most minutes
/// first, ties by sort order, then the given order; the part without a course comes last when it has minutes.
/// Minutes of courses not in `groups` count in the total but get no part, so the fractions may sum below 1.
QList<Part> parts(const QList<FocusSession>& sessions, const QList<ItemGroup>& groups, Instant now,
                  const Calendar& calendar);

} // namespace wren::StudyBalance
