/*
 * Runs the calendar service over a real temporary folder and counts its change notifications while
 * one calendar file is rewritten, replaced by rename and rewritten again. Each round first waits
 * for the count to rise, then keeps the event loop turning before it compares exactly, so a
 * doubled notification fails the test. A final read shows that the newest content is served.
 */
#include "support/WrenTest.h"

#include "Platform/Calendar/CalendarTestSupport.h"
#include "Platform/Calendar/FileCalendarService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace wren;

namespace {

// The %1 takes the title in write. The start, 16 March 2026 at 09:00 UTC, lies inside the one-day
// range read at the end.
const QByteArray calendarText = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                                "DTSTART:20260316T090000Z\r\nSUMMARY:%1\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

void write(const QString& path, const QString& title)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QString::fromLatin1(calendarText).arg(title).toUtf8());
}

/// Lets late or doubled notifications arrive before counting.
void settle()
{
    // The condition never holds, so this runs for the full 150 ms, and the false it returns is
    // expected.
    test::spinUntil([] { return false; }, 150);
}

TEST(CalendarWatcherTest, EachEditEmitsOneChangeAlsoAfterTheFileWasReplacedByRename)
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("Calendars"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Lectures.ics");
    write(path, QStringLiteral("First"));
    UserDefaults defaults;
    defaults.set(FileCalendarService::folderKey, folder);
    FileCalendarService service(defaults, folder, nullptr, test::berlin());
    service.setChangeDelay(0);
    int changes = 0;
    QObject::connect(&service, &CalendarService::changed, [&] { ++changes; });
    test::awaited(service.refresh());

    write(path, QStringLiteral("Edited"));
    ASSERT_TRUE(test::spinUntil([&] { return changes >= 1; }));
    settle();
    EXPECT_EQ(changes, 1);

    // As sync tools save: a new file renamed over the old one.
    const QString staged = temp.filePath(QStringLiteral("staged.ics"));
    // Staged beside the calendar folder, not in it, so writing it changes nothing there; the
    // shared temporary folder keeps the rename within one file system.
    write(staged, QStringLiteral("Replaced"));
    ASSERT_EQ(std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(test::spinUntil([&] { return changes >= 2; }));
    settle();
    EXPECT_EQ(changes, 2);

    write(path, QStringLiteral("Edited again"));
    ASSERT_TRUE(test::spinUntil([&] { return changes >= 3; })) << "the replaced file is watched again";
    settle();
    EXPECT_EQ(changes, 3);

    const QList<ScheduleEvent> events = test::awaited(service.events(
        test::utc(QStringLiteral("2026-03-16 00:00")), test::utc(QStringLiteral("2026-03-17 00:00")),
        {QStringLiteral("Lectures.ics")}));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].title, QStringLiteral("Edited again")) << "a changed file is read again";
}

} // namespace
