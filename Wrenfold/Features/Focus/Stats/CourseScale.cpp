/*
 * Looks courses up in `courses` by id or by name. `group` resolves an id, `name` builds on it,
 * `domain` builds on `name`, and `colors` goes from names back to colour slots.
 */
#include "Features/Focus/Stats/CourseScale.h"

#include "Features/Shared/CoursePalette.h"

#include <QSet>

namespace wren {

QString CourseScale::noCourseName()
{
    return QStringLiteral("No course");
}

std::optional<ItemGroup> CourseScale::group(const std::optional<QUuid>& groupID) const
{
    if (!groupID)
        return std::nullopt;
    for (const ItemGroup& course : courses) {
        if (course.id == *groupID)
            return course;
    }
    return std::nullopt;
}

QString CourseScale::name(const std::optional<QUuid>& groupID) const
{
    const auto course = group(groupID);
    return course ? course->name : noCourseName();
}

QStringList CourseScale::domain(const QList<std::optional<QUuid>>& groupIDs) const
{
    // Matching is by name, so a course no id maps to is listed too if it shares a used name.
    // Walking `courses` instead of the ids gives the list's order, whatever order the entries
    // have.
    QSet<QString> used;
    for (const auto& groupID : groupIDs)
        used.insert(name(groupID));
    QStringList result;
    for (const ItemGroup& course : courses) {
        if (used.contains(course.name))
            result.append(course.name);
    }
    if (used.contains(noCourseName()))
        result.append(noCourseName());
    return result;
}

QList<ThemeColor> CourseScale::colors(const QStringList& names) const
{
    QList<ThemeColor> result;
    result.reserve(names.size());
    for (const QString& seriesName : names) {
        // Each name gets a colour, matched or not, so callers can index names and colours in
        // parallel.
        ThemeColor color = CoursePalette::none();
        for (const ItemGroup& course : courses) {
            if (course.name == seriesName) {
                color = CoursePalette::color(course.colorSlot);
                break;
            }
        }
        result.append(color);
    }
    return result;
}

} // namespace wren
