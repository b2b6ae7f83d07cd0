#pragma once

// Ten years of focus sessions (about 20,000, 5.5 a day) over eight courses, two of them archived, made the same
// way every run: the data of the statistics benchmarks, the rules alone and the whole screen.

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/Stats.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/ItemGroup.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <random>

namespace wren::bench {

struct FocusStatsData
{
    Calendar calendar{QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB"))};
    Instant now = calendar.instant(QDate(2025, 3, 12), QTime(12, 0));
    QList<ItemGroup> groups; // active first, then archived, as the home page passes them
    QList<FocusSession> sessions;
    QList<Stats::Entry> entries;

    FocusStatsData()
    {
        std::mt19937_64 random(20250312);
        for (int i = 0; i < 8; ++i) {
            ItemGroup group;
            group.id = QUuid(0x1000u + i, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
            group.name = QStringLiteral("Course %1").arg(i);
            group.sortOrder = i;
            if (i >= 6)
                group.archivedAt = now - 400 * 86400.0;
            groups.append(group);
        }

        // About 5.5 sessions a day over ten years, in the order they were recorded.
        const double span = 3652 * 86400.0;
        std::uniform_real_distribution<double> when(now.unixSeconds() - span, now.unixSeconds());
        std::uniform_int_distribution<int> length(5, 180);
        std::uniform_int_distribution<int> pick(0, 99);
        std::uniform_real_distribution<double> share(0.0, 1.0);
        QList<double> starts;
        for (int i = 0; i < 20000; ++i)
            starts.append(when(random));
        std::sort(starts.begin(), starts.end());
        for (double start : starts) {
            FocusSession s;
            s.id = QUuid::createUuid();
            s.startedAt = Instant(start);
            s.plannedSeconds = length(random) * 60.0;
            const int roll = pick(random);
            s.outcome = roll < 70   ? FocusSession::Outcome::completed
                        : roll < 90 ? FocusSession::Outcome::gaveUp
                                    : FocusSession::Outcome::leftAllowedApps;
            s.focusedSeconds = s.isCompleted() ? s.plannedSeconds : s.plannedSeconds * share(random);
            s.endedAt = s.startedAt + s.focusedSeconds;
            s.species = QStringLiteral("oak");
            const int course = pick(random) % 9; // 8 courses and no course
            if (course < 8)
                s.groupID = groups[course].id;
            sessions.append(s);
        }
        entries = makeEntries();
    }

    QList<Stats::Entry> makeEntries() const
    {
        QList<Stats::Entry> result;
        result.reserve(sessions.size());
        for (const FocusSession& s : sessions)
            result.append(Stats::statsEntry(s));
        return result;
    }
};

} // namespace wren::bench
