/*
 * Joins records and achievements, both keyed by plant id, back to the plant list and flattens them
 * into display rows. All records are appended first, then all achievements, and a stable sort by
 * date produces the final order. A course missing from the lookup leaves an achievement's row in
 * place without a name, but suppresses the champion line altogether.
 */
#include "Features/Focus/Trophy/BadgeRows.h"

#include "WrenCore/Focus/TrophyBadges.h"

#include <algorithm>

namespace wren::BadgeRows {

std::optional<QString> courseName(const TrophyAchievements::Achievement& achievement,
                                  const QHash<QUuid, ItemGroup>& courses)
{
    if (achievement.kind != TrophyAchievements::Achievement::Kind::firstOfCourse)
        return std::nullopt;
    const auto found = courses.constFind(achievement.course);
    if (found == courses.constEnd())
        return std::nullopt;
    return found->name;
}

QList<Row> rows(const QList<TrophyForest::Plant>& plants, const QHash<QUuid, ItemGroup>& courses,
                const Calendar& calendar)
{
    const QHash<QUuid, QList<TrophyBadges::Record>> records = TrophyBadges::records(plants);
    const QHash<QUuid, QList<TrophyAchievements::Achievement>> achievements =
        TrophyAchievements::earned(plants, calendar);

    // Both passes walk the plants in their order, never the hashes', so equal dates keep one order every run.
    QList<Row> result;
    for (const TrophyForest::Plant& plant : plants) {
        const auto held = records.constFind(plant.id);
        if (held == records.constEnd())
            continue;
        // The last field marks the row as gold; the achievements below pass false.
        for (const TrophyBadges::Record record : *held)
            result.append({TrophyBadges::title(record), TrophyBadges::symbol(record),
                           TrophyBadges::detail(record, plant), plant.date, true});
    }
    for (const TrophyForest::Plant& plant : plants) {
        const auto earned = achievements.constFind(plant.id);
        if (earned == achievements.constEnd())
            continue;
        for (const TrophyAchievements::Achievement& achievement : *earned) {
            const std::optional<QString> name = courseName(achievement, courses);
            result.append({TrophyAchievements::title(achievement, name), TrophyAchievements::symbol(achievement),
                           TrophyAchievements::detail(achievement, name), plant.date, false});
        }
    }
    // The swapped comparison sorts newest first, and stability keeps the append order for equal
    // dates. With an older plant P and a newer Q, P record, Q record, P achievement, Q achievement
    // becomes Q record, Q achievement, P record, P achievement. If P and Q share a date, both
    // records stay ahead of both achievements.
    std::stable_sort(result.begin(), result.end(), [](const Row& a, const Row& b) { return b.date < a.date; });
    return result;
}

std::optional<QString> championLine(const QList<TrophyForest::Plant>& plants, const QHash<QUuid, ItemGroup>& courses)
{
    const std::optional<TrophyAchievements::CourseChampion> champion = TrophyAchievements::courseChampion(plants);
    if (!champion)
        return std::nullopt;
    const auto found = courses.constFind(champion->groupID);
    if (found == courses.constEnd())
        return std::nullopt;
    // Concatenation leaves a course name that contains "%1" as it is.
    return QStringLiteral("Most-focused course: ") + found->name + QStringLiteral(" (") +
           TrophyForest::durationText(champion->minutes) + QStringLiteral(")");
}

} // namespace wren::BadgeRows
