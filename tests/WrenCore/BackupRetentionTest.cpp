#include "support/WrenTest.h"

#include "WrenCore/BackupRetention.h"

#include <algorithm>

namespace wren {
namespace {

const Calendar cal = test::berlin(); // en_GB: weeks from Monday

Instant backupRetentionTestLocal(const char* text)
{
    return test::at(QString::fromLatin1(text), cal);
}

QStringList localTexts(const QSet<Instant>& dates)
{
    QList<Instant> sorted(dates.begin(), dates.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList out;
    for (Instant date : sorted)
        out << QDateTime::fromSecsSinceEpoch(qint64(date.unixSeconds()), cal.timeZone())
                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return out;
}

TEST(BackupRetention, hundredDailyBackupsKeepFourteenDaysThenOnePerWeek)
{
    const Instant now = backupRetentionTestLocal("2025-03-12 12:00");
    QList<Instant> dates;
    for (QDate day(2024, 12, 3); day <= QDate(2025, 3, 12); day = day.addDays(1))
        dates << cal.instant(day, QTime(3, 0));
    ASSERT_EQ(dates.size(), 100);

    const QSet<Instant> deleted = BackupRetention::toDelete(dates, now, cal);

    QStringList kept;
    for (Instant date : dates) {
        if (!deleted.contains(date))
            kept << cal.dateOf(date).toString(Qt::ISODate);
    }
    QStringList expected{"2025-01-19", "2025-01-26", "2025-02-02", "2025-02-09",
                         "2025-02-16", "2025-02-23", "2025-02-26"};
    for (QDate day(2025, 2, 27); day <= QDate(2025, 3, 12); day = day.addDays(1))
        expected << day.toString(Qt::ISODate);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(deleted.size(), 79);
}

struct RetentionCase
{
    const char* name;
    const char* now;
    QList<const char*> dates;
    QList<const char*> deleted;
};

class BackupRetentionCases : public ::testing::TestWithParam<RetentionCase>
{
};

TEST_P(BackupRetentionCases, deletesExactlyTheExpectedDates)
{
    const RetentionCase& row = GetParam();
    QList<Instant> dates;
    for (const char* text : row.dates)
        dates << backupRetentionTestLocal(text);
    QSet<Instant> expected;
    for (const char* text : row.deleted)
        expected << backupRetentionTestLocal(text);

    const QSet<Instant> deleted = BackupRetention::toDelete(dates, backupRetentionTestLocal(row.now), cal);

    EXPECT_EQ(localTexts(deleted), localTexts(expected));
}

// Wednesday 2025-03-12: the daily window starts Thursday 02-27, the weekly one Wednesday 01-15.
const char* const wednesday = "2025-03-12 12:00";

INSTANTIATE_TEST_SUITE_P(
    Rows, BackupRetentionCases,
    ::testing::Values(
        RetentionCase{"noDates", wednesday, {}, {}},
        RetentionCase{
            "twoOnOneDayEarlierGoes", wednesday, {"2025-03-10 20:00", "2025-03-10 08:00"}, {"2025-03-10 08:00"}},
        RetentionCase{"sameDateTwiceCountsOnce", wednesday, {"2025-03-10 08:00", "2025-03-10 08:00"}, {}},
        RetentionCase{"futureBackupIsKept", wednesday, {"2025-03-20 10:00", "2025-03-12 03:00"}, {}},
        // A clock once set ahead: later today or on a later day, the backup stays beside the real dailies.
        RetentionCase{"laterTodayThanNowKeepsTodaysBackup", wednesday, {"2025-03-12 23:00", "2025-03-12 03:00"}, {}},
        RetentionCase{"twoFutureOnOneDayEarlierGoes",
                      wednesday,
                      {"2025-03-12 23:00", "2025-03-12 21:00", "2025-03-12 03:00"},
                      {"2025-03-12 21:00"}},
        RetentionCase{"dailyStartIsADayEntryASecondBeforeJoinsItsWeek",
                      wednesday,
                      {"2025-02-27 00:00:00", "2025-02-26 23:59:59", "2025-02-24 10:00"},
                      {"2025-02-24 10:00"}},
        RetentionCase{
            "twoInOneOlderWeekEarlierGoes", wednesday, {"2025-02-20 09:00", "2025-02-17 09:00"}, {"2025-02-17 09:00"}},
        RetentionCase{"exactlyEightWeeksBackIsKept", wednesday, {"2025-01-15 00:00"}, {}},
        RetentionCase{"dayBeforeEightWeeksIsDeleted", wednesday, {"2025-01-14 23:59:59"}, {"2025-01-14 23:59:59"}},
        RetentionCase{"sundayAndMondayAreDifferentWeeks", wednesday, {"2025-02-16 22:00", "2025-02-17 01:00"}, {}},
        // Clocks went back on 2025-10-26: windows counted in seconds would start an hour late.
        RetentionCase{
            "dailyWindowMovesByCalendarDays", "2025-11-05 12:00", {"2025-10-23 00:30", "2025-10-21 10:00"}, {}},
        RetentionCase{"weeklyWindowMovesByCalendarDays", "2025-11-05 12:00", {"2025-09-10 00:30"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Today is a Sunday whose midnight is skipped (it starts at 01:00) or repeated, or a Berlin Sunday whose midnight
// exists; weeks run from Sunday. Each window begins at the first moment of its day, so a backup at that moment
// stays: on the day 13 days back it is a daily backup and leaves the Sunday before alone in its week; on the day
// 8 weeks back it is the newest of its week; a second earlier is older than both windows.
struct ZoneRetentionCase
{
    const char* name;
    const char* zone;
    const char* today;
    const char* eightWeeksBack;
    const char* sundayBefore; // the day before the daily window
    const char* dailyStart;
};

void PrintTo(const ZoneRetentionCase& c, std::ostream* out)
{
    *out << c.name;
}

class BackupRetentionZones : public ::testing::TestWithParam<ZoneRetentionCase>
{
};

TEST_P(BackupRetentionZones, windowsBeginAtTheFirstMomentOfTheirDays)
{
    const ZoneRetentionCase& row = GetParam();
    const Calendar zoned = test::calendar(row.zone, QLocale(QStringLiteral("en_US")));
    auto at = [&](const char* day, const char* time) {
        return test::at(QString::fromLatin1(day) + u' ' + QString::fromLatin1(time), zoned);
    };
    const Instant oldWeek = at(row.eightWeeksBack, "00:00");
    const Instant tooOld = oldWeek - 1;
    const Instant sunday = at(row.sundayBefore, "10:00");
    const Instant daily = at(row.dailyStart, "00:00");

    const QSet<Instant> deleted =
        BackupRetention::toDelete({tooOld, oldWeek, sunday, daily}, at(row.today, "12:00"), zoned);

    EXPECT_EQ(deleted, QSet<Instant>{tooOld});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BackupRetentionZones,
    ::testing::Values(
        ZoneRetentionCase{"Havana2024", "America/Havana", "2024-11-03", "2024-09-08", "2024-10-20", "2024-10-21"},
        ZoneRetentionCase{"Havana2026", "America/Havana", "2026-11-01", "2026-09-06", "2026-10-18", "2026-10-19"},
        ZoneRetentionCase{"Beirut2022", "Asia/Beirut", "2022-03-27", "2022-01-30", "2022-03-13", "2022-03-14"},
        ZoneRetentionCase{"Beirut2030", "Asia/Beirut", "2030-03-31", "2030-02-03", "2030-03-17", "2030-03-18"},
        ZoneRetentionCase{"Santiago2020", "America/Santiago", "2020-09-06", "2020-07-12", "2020-08-23", "2020-08-24"},
        ZoneRetentionCase{"Santiago2022", "America/Santiago", "2022-09-11", "2022-07-17", "2022-08-28", "2022-08-29"},
        ZoneRetentionCase{"BerlinSpring", "Europe/Berlin", "2025-03-30", "2025-02-02", "2025-03-16", "2025-03-17"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackupRetention, deletesNothingWhenTheWindowsCannotBeComputed)
{
    const Instant farFuture(1e12); // beyond the years the calendar computes
    const QList<Instant> dates{backupRetentionTestLocal("2020-01-01 03:00"), backupRetentionTestLocal("2020-01-01 04:00")};
    EXPECT_TRUE(BackupRetention::toDelete(dates, farFuture, cal).isEmpty());
}

} // namespace
} // namespace wren
