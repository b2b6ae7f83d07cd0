#pragma once

#include "Features/Shared/ThemeColor.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace wren {

/// Turns course ids into the series names of the daily chart and names into colours. `courses` is the course
/// list: active, then archived courses.
struct CourseScale
{
    QList<ItemGroup> courses;

    /// "No course".
    static QString noCourseName();

    /// The first course's name with `groupID`; "No course" without an id or for an id no course has.
    QString name(const std::optional<QUuid>& groupID) const;
    /// The series: the course list's names, then "No course", keeping those that some id maps to. Two used courses
    /// of one name give that name twice.
    QStringList domain(const QList<std::optional<QUuid>>& groupIDs) const;
    /// One colour per name: the slot colour of the first course of that name, else the no-course colour.
    QList<ThemeColor> colors(const QStringList& names) const;
    /// The first course with `groupID`, or none.
    std::optional<ItemGroup> group(const std::optional<QUuid>& groupID) const;
};

} // namespace wren
