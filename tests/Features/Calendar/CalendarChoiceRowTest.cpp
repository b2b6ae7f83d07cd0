#include "Features/Calendar/CalendarChoiceRow.h"

#include "Features/Calendar/CalendarScreenFixture.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/UiColor.h"
#include "support/DesktopPalette.h"

#include <QTest>

namespace wren::test {
namespace {

class CalendarChoiceRowTest : public CalendarScreenFixture
{
};

} // namespace

// The source and the skipped count were grey worked out once, from the palette the row was made on: after a live
// switch from dark to light they were pale on white.
TEST_F(CalendarChoiceRowTest, ItsGreyCaptionsFollowALiveLightAndDarkSwitch)
{
    CalendarInfo uni = calendarInfo(QStringLiteral("uni"), QStringLiteral("Lectures"), QStringLiteral("Uni"));
    uni.skippedEvents = 2;
    loadCalendars({uni});
    CalendarChoiceRow row(m_calendar->calendars().first(), *m_calendar, true);
    row.resize(500, row.sizeHint().height());
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    ASSERT_TRUE(row.skippedLabel()->isVisible());

    switchToDarkAndBack(row, [&](const QPalette& palette) {
        const QColor grey = UiColor::secondary(palette);
        EXPECT_EQ(row.sourceLabel()->palette().color(QPalette::WindowText), grey);
        EXPECT_EQ(row.skippedLabel()->palette().color(QPalette::WindowText), grey);
    });
}

} // namespace wren::test
