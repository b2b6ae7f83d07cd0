#pragma once

#include "WrenCore/ItemGroup.h"
#include "WrenCore/ScheduleEvent.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace wren::CourseMatching {

/// The course that `text` names as a whole word, in any letter case: the first course of `groups` whose code
/// occurs, else the course with the longest name that occurs (the earlier one on equal length). Empty codes and
/// names never match.
std::optional<ItemGroup> groupForText(const QString& text, const QList<ItemGroup>& groups);

/// The course an event's title names; location and calendar play no part.
std::optional<ItemGroup> groupForEvent(const ScheduleEvent& event, const QList<ItemGroup>& groups);

/// Ids of the calendars that look like lecture calendars: 3 or more timed events, at least half of whose titles
/// name a course. All-day events count for nothing.
QSet<QString> suggestedLectureCalendars(const QList<ScheduleEvent>& events, const QList<ItemGroup>& groups);

} // namespace wren::CourseMatching
