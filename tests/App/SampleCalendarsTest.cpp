#include "support/TestTime.h"
#include "support/WrenTest.h"

#include "Platform/AppPaths.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "SampleDataGenerator.h"
#include "WrenCore/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace wren {
namespace {

// A student trying the sample semester sees its lectures on Home and Calendar at once: the tool connects the
// sample's calendars folder, as "Connect Calendars" would, but never takes over a folder the student chose.
TEST(SampleCalendarsTest, ConnectsTheSampleFolderUnlessTheSettingsNameAnotherThatExists)
{
    QTemporaryDir dir;
    SampleDataGenerator::Options options;
    options.today = QDate(2025, 3, 12);
    const AppPaths paths(dir.filePath(QStringLiteral("sample")));
    SampleDataGenerator::generate(paths, options, test::berlin());
    const QString sample = QDir::cleanPath(paths.calendars());
    ASSERT_TRUE(QFileInfo::exists(sample + QStringLiteral("/Lectures.ics")));
    const QString own = dir.filePath(QStringLiteral("own calendars"));
    ASSERT_TRUE(QDir().mkpath(own));

    struct Case
    {
        const char* name;
        std::optional<QString> stored;
        QString expectedFolder;
        std::optional<QString> kept;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, sample, std::nullopt},
        {"a folder that is gone", dir.filePath(QStringLiteral("gone")), sample, std::nullopt},
        {"the sample's own", sample, sample, std::nullopt},
        {"the student's own", own, own, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults defaults;
        if (c.stored)
            defaults.set(FileCalendarService::folderKey, *c.stored);
        EXPECT_EQ(SampleDataGenerator::connectCalendars(paths, defaults), c.kept);
        EXPECT_EQ(defaults.string(FileCalendarService::folderKey), c.expectedFolder);
        EXPECT_EQ(FileCalendarService::accessOf(defaults.string(FileCalendarService::folderKey)),
                  CalendarAccess::granted);
    }
}

} // namespace
} // namespace wren
