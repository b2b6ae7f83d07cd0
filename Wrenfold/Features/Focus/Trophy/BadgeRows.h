#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/TrophyAchievements.h"
#include "WrenCore/Focus/TrophyForest.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ItemGroup.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

/// The rows of the badges list: every record and achievement held by a planted session.
namespace wren::BadgeRows {

struct Row
{
    QString title;
    QString symbol;
    QString detail;
    /// The date of the plant that holds the badge.
    Instant date;
    /// A record badge; an achievement otherwise.
    bool gold = false;

    bool operator==(const Row&) const = default;
};

/// Newest plant first; within one plant its records, then its achievements, each in the order the rules give.
/// A first-of-course achievement whose course is not in `courses` reads "of its course" / "this course".
QList<Row> rows(const QList<TrophyForest::Plant>& plants, const QHash<QUuid, ItemGroup>& courses,
                const Calendar& calendar);

/// "Most-focused course: Chemistry (1 h 30 min)", when two or more courses have planted minutes and the champion
/// is in `courses`.
std::optional<QString> championLine(const QList<TrophyForest::Plant>& plants,
                                    const QHash<QUuid, ItemGroup>& courses);

/// The name of a first-of-course achievement's course; none for other achievements and unknown courses.
std::optional<QString> courseName(const TrophyAchievements::Achievement& achievement,
                                  const QHash<QUuid, ItemGroup>& courses);

} // namespace wren::BadgeRows
