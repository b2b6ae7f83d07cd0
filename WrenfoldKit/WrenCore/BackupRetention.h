#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QList>
#include <QSet>

/// Which automatic daily backups to give up. Pure: the caller lists and deletes the folders.
namespace wren::BackupRetention {

/// Days, today included, in which the newest backup of each day stays.
constexpr int dailyDays = 14;
/// Weeks back from today within which the newest backup of each calendar week stays.
constexpr int weeklyWeeks = 8;

/// The dates among `dates` (any order, duplicates allowed) whose backups are to be deleted. A date after `now`
/// (a clock once set ahead) stays as the newest such date of its day and never replaces one up to `now`. Empty when the
/// calendar cannot compute the window starts, so a calendar fault never deletes anything.
QSet<Instant> toDelete(const QList<Instant>& dates, Instant now, const Calendar& calendar);

} // namespace wren::BackupRetention
