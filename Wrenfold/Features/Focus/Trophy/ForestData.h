#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/TrophyAchievements.h"
#include "WrenCore/Focus/TrophyBadges.h"
#include "WrenCore/Focus/TrophyForest.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/ItemGroup.h"

#include <QHash>
#include <QList>
#include <QUuid>

namespace wren {

/// Everything the trophy room derives from the stored sessions and courses, built once per change of them and
/// never per scroll: the plants, their records and achievements, and the course lookup.
struct ForestData
{
    QList<TrophyForest::Plant> plants;
    QHash<QUuid, QList<TrophyBadges::Record>> records;
    QHash<QUuid, QList<TrophyAchievements::Achievement>> achievements;
    QHash<QUuid, ItemGroup> courses;
    Calendar calendar;

    static ForestData make(const QList<FocusSession>& sessions, const QList<ItemGroup>& active,
                           const QList<ItemGroup>& archived, const Calendar& calendar);
};

} // namespace wren
