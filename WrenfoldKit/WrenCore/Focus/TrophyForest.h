#pragma once

#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/Instant.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <optional>

namespace wren {
struct FocusSession;
}

/// The trophy room's forest: every completed session of 20 minutes or more is one plant in a long strip, oldest
/// on the left, evenly spaced with a repeatable jitter. Pure: the same sessions give the same forest every run.
namespace wren::TrophyForest {

/// Planned minutes a completed session needs to plant anything.
inline constexpr double minimumMinutes = 20.0;
/// Distance between neighbouring plants.
inline constexpr double spacing = 135.0;
/// Distance of the first plant from the strip's left edge, and of the last from its right edge.
inline constexpr double margin = 90.0;

/// A stored session as the forest sees it.
struct Session
{
    QUuid id;
    TreeSpecies species = TreeSpecies::oak;
    Instant date; // when it ended
    double minutes = 0.0; // planned
    qint64 coins = 0;
    std::optional<QUuid> groupID;
    bool completed = false;

    bool operator==(const Session&) const = default;
};

/// One placed plant; `id` is its session's.
struct Plant
{
    QUuid id;
    TreeSpecies species = TreeSpecies::oak;
    Instant date;
    double minutes = 0.0;
    qint64 coins = 0;
    std::optional<QUuid> groupID;
    qint64 index = 0; // 0 for the oldest
    double x = 0.0; // the foot's position in the strip
    double depth = 0.0; // positive for even indices, negative for odd ones
    double scale = 0.8;

    bool operator==(const Plant&) const = default;
};

/// Plant indices [lower, upper).
struct IndexRange
{
    qint64 lower = 0;
    qint64 upper = 0;

    bool isEmpty() const { return upper <= lower; }
    bool operator==(const IndexRange&) const = default;
};

/// The forest's view of a stored session; an unknown species text reads as oak.
Session trophySession(const FocusSession& session);

/// Whether `a` comes before `b` in the order of their upper-case text forms. (`QUuid::operator<` compares the
/// variant first, which is not that order.) The reward rules break ties with it.
bool idTextLess(const QUuid& a, const QUuid& b);

/// The qualifying sessions planted oldest first; equal end dates go by id text.
QList<Plant> plants(const QList<Session>& sessions);

/// 0.8 up to 15 minutes, 1.15 from 120 on, linear between; 0.8 for NaN.
double scale(double minutes);
/// The plants' span plus a margin on each side, never narrower than `minimum` (a NaN minimum is ignored).
double width(qint64 plantCount, double minimum);
/// The scroll offset that puts the newest plant at the view's right edge.
double newestScrollX(qint64 plantCount, double viewWidth);
/// The plants to draw at a scroll position: the slots under the view widened by `buffer`, plus a spare slot or
/// two at each end. Empty for no plants or any non-finite argument.
IndexRange visibleRange(qint64 plantCount, double scrollX, double viewWidth, double buffer);
/// The index of the plant nearest to `x` if it lies within `reach`; looks at three plants at most. `plants` is
/// in index order. None for no plants or a non-finite argument.
std::optional<qint64> plantIndex(double x, const QList<Plant>& plants, double reach);
/// "45 min", "1 h", "1 h 5 min" from the rounded minutes; "" for a non-finite value.
QString durationText(double minutes);

} // namespace wren::TrophyForest
