/*
 * Derives the trophy data in order of dependence: sessions become plants, and the finished plants
 * yield records and achievements.
 */
#include "Features/Focus/Trophy/ForestData.h"

#include "Features/Focus/Trophy/CourseLookup.h"

namespace wren {

ForestData ForestData::make(const QList<FocusSession>& sessions, const QList<ItemGroup>& active,
                            const QList<ItemGroup>& archived, const Calendar& calendar)
{
    QList<TrophyForest::Session> forestSessions;
    forestSessions.reserve(sessions.size());
    for (const FocusSession& session : sessions)
        forestSessions.append(TrophyForest::trophySession(session));
    // Values follow the order of the struct's members; the two empty ones are filled below because
    // they are computed from data.plants.
    ForestData data{TrophyForest::plants(forestSessions), {}, {}, CourseLookup::build(active, archived), calendar};
    data.records = TrophyBadges::records(data.plants);
    data.achievements = TrophyAchievements::earned(data.plants, calendar);
    return data;
}

} // namespace wren
