/*
 * Checks that times shown to the user lose their seconds, both in finished text for several
 * locales and in the format patterns themselves.
 */
#include "support/WrenTest.h"

#include "Features/Shared/TimeText.h"

using namespace wren;

namespace {

struct TimeCase
{
    const char* locale;
    const char* expected;
};

TEST(TimeTextTest, ShortTimeNeverShowsSeconds)
{
    // The time passed in is 21:05:30, so seconds that slipped through would show as 30.
    const TimeCase cases[] = {
        {"C", "21:05"},
        {"en_US", "9:05 PM"},
        {"en_GB", "21:05"},
        {"de_DE", "21:05"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale = QString::fromLatin1(c.locale) == u"C" ? QLocale::c() : QLocale(QString::fromLatin1(c.locale));
        // Newer locale data puts a narrow no-break space before AM/PM.
        QString shown = TimeText::shortTime(QTime(21, 5, 30), locale);
        shown.replace(QChar(0x202F), u' ');
        EXPECT_EQ(shown, QString::fromLatin1(c.expected));
    }
}

TEST(TimeTextTest, OnlyTheSecondsLeaveThePattern)
{
    // The separator before the seconds goes with them, as do the milliseconds: HH.mm.ss.zzz ends
    // as HH.mm. Quoted text is literal and stays, even a quoted s.
    const std::pair<const char*, const char*> cases[] = {
        {"HH:mm:ss", "HH:mm"},
        {"h:mm:ss AP", "h:mm AP"},
        {"HH.mm.ss.zzz", "HH.mm"},
        {"HH:mm", "HH:mm"},
        {"HH'h'mm", "HH'h'mm"},
        {"HH:mm 's'", "HH:mm 's'"},
    };
    for (const auto& [pattern, expected] : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(TimeText::withoutSeconds(QString::fromLatin1(pattern)), QString::fromLatin1(expected));
    }
}

} // namespace
