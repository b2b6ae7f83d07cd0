/*
 * Collects a flat calendar list into groups by raw source title and then sorts the groups. The raw
 * title stays the key, so a source really called "Other" and the empty source remain two groups
 * under the same heading.
 */
#include "Features/Calendar/ChooserSources.h"

#include "WrenCore/TextRules.h"

#include <algorithm>

namespace wren::ChooserSources {

QList<SourceGroup> grouped(const QList<CalendarInfo>& calendars)
{
    QList<SourceGroup> groups;
    for (const CalendarInfo& calendar : calendars) {
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const SourceGroup& group) { return group.sourceTitle == calendar.sourceTitle; });
        if (found == groups.end()) {
            groups.append(SourceGroup{calendar.sourceTitle, {}});
            // append() may move the elements, so the iterator is taken anew.
            found = groups.end() - 1;
        }
        found->calendars.append(calendar);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const SourceGroup& a, const SourceGroup& b) {
        return TextRules::compareCodePoints(a.sourceTitle, b.sourceTitle) < 0;
    });
    return groups;
}

QString heading(const QString& sourceTitle)
{
    return sourceTitle.isEmpty() ? QStringLiteral("Other") : sourceTitle;
}

} // namespace wren::ChooserSources
