#include "support/WrenTest.h"

#include "Models/DataRescue.h"

#include "support/TestTime.h"

using namespace wren;

namespace {

BackupEntry entry(BackupInfo::Kind kind, const char* localTime)
{
    return BackupEntry{QString::fromLatin1(localTime),
                       BackupInfo{kind, test::at(QString::fromLatin1(localTime), test::berlin()), {}, {}}};
}

// A backup made while the clock was set ahead may hold data of any age: it is never offered as the newest.
TEST(DataRescueTest, TheOfferIsTheNewestDailyOrManualBackupMadeUpToNow)
{
    const Instant now = test::at(QStringLiteral("2026-12-16 20:00"), test::berlin());
    const BackupEntry ahead = entry(BackupInfo::Kind::automatic, "2027-06-01 12:00");
    const BackupEntry beforeRestore = entry(BackupInfo::Kind::beforeRestore, "2026-12-16 10:00");
    const BackupEntry daily = entry(BackupInfo::Kind::automatic, "2026-12-15 09:00");
    const BackupEntry older = entry(BackupInfo::Kind::manual, "2026-12-09 09:00");

    EXPECT_EQ(DataRescue::offered({ahead, beforeRestore, daily, older}, now), daily);
    EXPECT_EQ(DataRescue::offered({beforeRestore, daily, older, ahead}, now), daily);
    EXPECT_EQ(DataRescue::offered({beforeRestore, ahead}, now), std::nullopt);
}

} // namespace
