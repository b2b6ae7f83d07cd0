#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/Focus/TrophyForest.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <array>
#include <optional>

/// The achievements of the trophy room: milestones, day streaks, the marathon, early bird and night owl, the
/// first of each species, the animal collections and the first of each course, each given to one plant. Days
/// and hours are the passed calendar's ordinary midnight days, not the habits' 04:00 days.
namespace wren::TrophyAchievements {

/// One achievement. Only the field its kind names carries meaning; the others keep their defaults, so the
/// defaulted comparison and the hash go by kind and payload.
struct Achievement
{
    enum class Kind {
        milestone, // n: the plant is the n-th
        streak, // n: its day completed a run of n consecutive days
        marathon,
        earlyBird,
        nightOwl,
        firstOfKind, // species
        firstAnimal,
        menagerie, // n: the plant brought the different animal species to n
        firstOfCourse, // course
    };

    Kind kind = Kind::milestone;
    qint64 n = 0;
    TreeSpecies species = TreeSpecies::oak;
    QUuid course;

    static Achievement milestone(qint64 n) { return {Kind::milestone, n, {}, {}}; }
    static Achievement streak(qint64 n) { return {Kind::streak, n, {}, {}}; }
    static Achievement marathon() { return {Kind::marathon, 0, {}, {}}; }
    static Achievement earlyBird() { return {Kind::earlyBird, 0, {}, {}}; }
    static Achievement nightOwl() { return {Kind::nightOwl, 0, {}, {}}; }
    static Achievement firstOfKind(TreeSpecies species) { return {Kind::firstOfKind, 0, species, {}}; }
    static Achievement firstAnimal() { return {Kind::firstAnimal, 0, {}, {}}; }
    static Achievement menagerie(qint64 n) { return {Kind::menagerie, n, {}, {}}; }
    static Achievement firstOfCourse(const QUuid& course) { return {Kind::firstOfCourse, 0, {}, course}; }

    /// Medals are drawn on the plant; the firsts of a species or course are listed only.
    bool isMedal() const { return kind != Kind::firstOfKind && kind != Kind::firstOfCourse; }

    bool operator==(const Achievement&) const = default;
};

size_t qHash(const Achievement& achievement, size_t seed = 0) noexcept;

/// The course with the most planted minutes.
struct CourseChampion
{
    QUuid groupID;
    double minutes = 0.0;

    bool operator==(const CourseChampion&) const = default;
};

inline constexpr std::array<qint64, 7> milestones{10, 25, 50, 100, 250, 500, 1000};
inline constexpr std::array<qint64, 6> streaks{3, 7, 14, 30, 60, 100};
inline constexpr double marathonMinutes = 120.0;
/// 5 and the number of animal species.
const QList<qint64>& menagerieSizes();

/// Plant id to its achievements, each list in award order; plants that earned none are not keys. `plants` are
/// taken in index order whatever order they come in.
QHash<QUuid, QList<Achievement>> earned(const QList<TrophyForest::Plant>& plants, const Calendar& calendar);

/// The course with the largest planted total, equal totals going to the smaller id text; none with fewer than
/// two courses.
std::optional<CourseChampion> courseChampion(const QList<TrophyForest::Plant>& plants);

/// `courseName` matters for `firstOfCourse` only; none when the caller knows no such course.
QString title(const Achievement& achievement, const std::optional<QString>& courseName = std::nullopt);
QString detail(const Achievement& achievement, const std::optional<QString>& courseName = std::nullopt);
/// The symbol name the trophy room draws ("rosette", ...).
QString symbol(const Achievement& achievement);
/// "1st", "2nd", "3rd", "4th", "11th", "21st", "112th".
QString ordinal(qint64 n);

} // namespace wren::TrophyAchievements
