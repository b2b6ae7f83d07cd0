/*
 * Works out which plant earned which achievement, which course leads in minutes, and the texts and
 * symbols shown for them. Both calculations first put the plants in index order, so "first" means
 * the lowest index, whatever the dates say. The result is rebuilt from the whole plant list on
 * each call; apart from the cached menagerie sizes, nothing is kept between calls. The texts
 * depend only on the achievement's kind and payload, plus a course name that the caller looks up.
 */
#include "WrenCore/Focus/TrophyAchievements.h"

#include "WrenCore/Focus/DayStarts.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace wren::TrophyAchievements {

namespace {

using TrophyForest::Plant;

qint64 animalSpeciesCount()
{
    // Counted from the species table, so a new animal there raises the last menagerie size and the
    // "Full house" threshold together.
    return plantsOf({PlantKind::animal}).size();
}

// The plants by index, stable for equal indices, so every "first" below is the oldest plant.
QList<const Plant*> byIndex(const QList<Plant>& plants)
{
    // Holds pointers into the caller's list, so that list has to outlive the result and stay
    // unmodified while it is in use.
    QList<const Plant*> ordered;
    ordered.reserve(plants.size());
    for (const Plant& plant : plants)
        ordered.append(&plant);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Plant* a, const Plant* b) { return a->index < b->index; });
    return ordered;
}

void awardStreaks(const QList<const Plant*>& ordered, const Calendar& calendar,
                  QHash<QUuid, QList<Achievement>>& result)
{
    // Day start to the day's first plant; the map keeps the days in order.
    // DayStarts gives the calendar's day starts without a time-zone conversion per plant.
    DayStarts dayStarts(calendar);
    std::map<Instant, const Plant*> firstOfDay;
    // try_emplace keeps the entry already there, so a day with several plants is represented by
    // its lowest-index one, and that plant receives any streak the day completes.
    for (const Plant* plant : ordered)
        firstOfDay.try_emplace(dayStarts.startOfDay(plant->date), plant);

    QSet<qint64> awarded;
    qint64 run = 0;
    std::optional<Instant> previous;
    for (const auto& [day, plant] : firstOfDay) {
        // The next day goes through the same day-start rule as the plants' days, so a midnight that repeats
        // or is skipped still lines up.
        const std::optional<Instant> next = previous ? dayStarts.startOfDayAfter(*previous, 1) : std::nullopt;
        // The first day and a day after a gap both start again at 1. Plants on days 1, 2, 3 and 5
        // give runs of 1, 2, 3 and 1, so the plant of day 3 earns the 3-day streak.
        run = next && *next == day ? run + 1 : 1;
        previous = day;
        for (qint64 length : streaks) {
            // A length goes to the earliest run that reaches it; a later run passing the same
            // length adds nothing. One long run can earn several lengths, such as 3 on its third
            // day and 7 on its seventh.
            if (run == length && !awarded.contains(length)) {
                awarded.insert(length);
                result[plant->id].append(Achievement::streak(length));
            }
        }
    }
}

} // namespace

size_t qHash(const Achievement& achievement, size_t seed) noexcept
{
    // Hashes the same four fields that the defaulted equality compares, so equal achievements hash
    // alike. A field added to Achievement for a new payload belongs here too.
    return qHashMulti(seed, static_cast<int>(achievement.kind), achievement.n, achievement.species,
                      achievement.course);
}

const QList<qint64>& menagerieSizes()
{
    // Built once, on the first call. The table's 11 animals make this 5 and 11.
    static const QList<qint64> sizes{5, animalSpeciesCount()};
    return sizes;
}

QHash<QUuid, QList<Achievement>> earned(const QList<Plant>& plants, const Calendar& calendar)
{
    QHash<QUuid, QList<Achievement>> result;
    const QList<const Plant*> ordered = byIndex(plants);

    for (qint64 milestone : milestones) {
        // The milestone counts positions in the sorted list, not index values, so gaps in the
        // indices don't matter. With 30 plants, positions 9 and 24 earn the milestones for 10 and
        // 25.
        if (ordered.size() >= milestone)
            result[ordered[milestone - 1]->id].append(Achievement::milestone(milestone));
    }

    // The order of these steps is the order within a plant's list: milestones, streaks, marathon,
    // the hour awards, then the firsts and menageries from the loop below.
    awardStreaks(ordered, calendar, result);

    const auto firstWhere = [&](auto&& qualifies) -> const Plant* {
        const auto found = std::find_if(ordered.begin(), ordered.end(), qualifies);
        return found == ordered.end() ? nullptr : *found;
    };
    if (const Plant* plant = firstWhere([](const Plant* p) { return p->minutes >= marathonMinutes; }))
        result[plant->id].append(Achievement::marathon());
    const auto hourOf = [&](const Plant* p) { return calendar.components(p->date).hour; };
    // Whole hours are compared, so this covers 04:00 up to 07:59. The night owl takes 23:00 up to
    // 03:59, so one plant can't earn both.
    if (const Plant* plant = firstWhere([&](const Plant* p) { return hourOf(p) >= 4 && hourOf(p) <= 7; }))
        result[plant->id].append(Achievement::earlyBird());
    if (const Plant* plant = firstWhere([&](const Plant* p) { return hourOf(p) == 23 || hourOf(p) <= 3; }))
        result[plant->id].append(Achievement::nightOwl());

    QSet<TreeSpecies> kinds;
    QSet<TreeSpecies> animals;
    QSet<QUuid> courses;
    for (const Plant* plant : ordered) {
        const auto award = [&](const Achievement& achievement) { result[plant->id].append(achievement); };
        if (!kinds.contains(plant->species)) {
            kinds.insert(plant->species);
            award(Achievement::firstOfKind(plant->species));
        }
        if (speciesKind(plant->species) == PlantKind::animal && !animals.contains(plant->species)) {
            animals.insert(plant->species);
            // The species is already inserted here, so a size of 1 means this plant brought the
            // first animal.
            if (animals.size() == 1)
                award(Achievement::firstAnimal());
            const QList<qint64>& sizes = menagerieSizes();
            // The set grows by one species at a time and is checked only when it grows, so each
            // size is met exactly and awarded once. A second bee changes nothing.
            const auto size = std::find(sizes.begin(), sizes.end(), qint64{animals.size()});
            if (size != sizes.end())
                award(Achievement::menagerie(*size));
        }
        if (plant->groupID && !courses.contains(*plant->groupID)) {
            courses.insert(*plant->groupID);
            award(Achievement::firstOfCourse(*plant->groupID));
        }
    }
    return result;
}

std::optional<CourseChampion> courseChampion(const QList<Plant>& plants)
{
    QHash<QUuid, double> totals;
    for (const Plant* plant : byIndex(plants)) {
        // A course seen for the first time starts from 0.0. Plants without a course are left out
        // of the totals and of the course count below.
        if (plant->groupID)
            totals[*plant->groupID] += plant->minutes;
    }
    if (totals.size() < 2)
        return std::nullopt;

    // QHash's order changes from run to run; walking the ids in text order makes the first of equals win.
    QList<QUuid> ids = totals.keys();
    std::sort(ids.begin(), ids.end(), TrophyForest::idTextLess);
    CourseChampion champion{ids.front(), totals.value(ids.front())};
    for (const QUuid& id : ids) {
        // Strictly greater, so on a tie the id that comes first in text order stays champion.
        // Using >= would hand the tie to the last one.
        if (totals.value(id) > champion.minutes)
            champion = {id, totals.value(id)};
    }
    return champion;
}

QString title(const Achievement& achievement, const std::optional<QString>& courseName)
{
    using Kind = Achievement::Kind;
    switch (achievement.kind) {
    case Kind::milestone:
        return ordinal(achievement.n) + QStringLiteral(" session");
    case Kind::streak:
        return QString::number(achievement.n) + QStringLiteral("-day streak");
    case Kind::marathon:
        return QStringLiteral("Marathon");
    case Kind::earlyBird:
        return QStringLiteral("Early bird");
    case Kind::nightOwl:
        return QStringLiteral("Night owl");
    case Kind::firstOfKind:
        return QStringLiteral("First ") + speciesName(achievement.species);
    case Kind::firstAnimal:
        return QStringLiteral("First animal");
    case Kind::menagerie:
        // Uses the current number of animal species, so the text for the largest collection
        // follows the table rather than a fixed number.
        if (achievement.n >= animalSpeciesCount())
            return QStringLiteral("Full house");
        return QString::number(achievement.n) + QStringLiteral(" animals");
    case Kind::firstOfCourse:
        return QStringLiteral("First ") + courseName.value_or(QStringLiteral("of its course"));
    }
    return {};
}

QString detail(const Achievement& achievement, const std::optional<QString>& courseName)
{
    using Kind = Achievement::Kind;
    switch (achievement.kind) {
    case Kind::milestone:
        return QStringLiteral("Your ") + ordinal(achievement.n) + QStringLiteral(" completed session");
    case Kind::streak:
        return QString::number(achievement.n) + QStringLiteral(" days in a row");
    case Kind::marathon:
        return QStringLiteral("Your first session of 2 hours or more");
    case Kind::earlyBird:
        return QStringLiteral("Your first session finished before 8 in the morning");
    case Kind::nightOwl:
        return QStringLiteral("Your first session finished late at night");
    case Kind::firstOfKind:
        // Always "a", whatever the name starts with.
        return QStringLiteral("The first time you grew a ") + speciesName(achievement.species);
    case Kind::firstAnimal:
        return QStringLiteral("The first animal you raised from a baby");
    case Kind::menagerie:
        if (achievement.n >= animalSpeciesCount())
            return QStringLiteral("You have raised every kind of animal");
        return QStringLiteral("You have raised ") + QString::number(achievement.n) +
               QStringLiteral(" different animals");
    case Kind::firstOfCourse:
        return QStringLiteral("Your first session for ") + courseName.value_or(QStringLiteral("this course"));
    }
    return {};
}

QString symbol(const Achievement& achievement)
{
    using Kind = Achievement::Kind;
    switch (achievement.kind) {
    case Kind::milestone:
        return QStringLiteral("rosette");
    case Kind::streak:
        return QStringLiteral("flame.fill");
    case Kind::marathon:
        return QStringLiteral("figure.run");
    case Kind::earlyBird:
        return QStringLiteral("sunrise.fill");
    case Kind::nightOwl:
        return QStringLiteral("moon.stars.fill");
    case Kind::firstOfKind:
        return QStringLiteral("leaf.fill");
    case Kind::firstAnimal:
        return QStringLiteral("pawprint.fill");
    case Kind::menagerie:
        return QStringLiteral("pawprint.circle.fill");
    case Kind::firstOfCourse:
        return QStringLiteral("book.closed.fill");
    }
    return {};
}

QString ordinal(qint64 n)
{
    // C++ remainders keep the sign of n, so a negative n always takes "th".
    const qint64 lastTwo = n % 100;
    const char* suffix = "th";
    // The teens are ruled out before the last digit is looked at: 112 leaves 12 and keeps "th",
    // while 121 leaves 21 and goes on to its last digit, 1, for "st".
    if (lastTwo != 11 && lastTwo != 12 && lastTwo != 13) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

} // namespace wren::TrophyAchievements
