#include "support/WrenTest.h"

#include "Features/Calendar/DayHeaderCell.h"
#include "Features/Calendar/DayNumberBadge.h"
#include "Features/Calendar/WeekHeader.h"
#include "support/DesktopFont.h"
#include "support/TestTime.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <optional>
#include <string>

namespace wren {
namespace {

// The week's header in the smallest window (cells about 70 px wide) at the 11 and 12 pt desktop fonts GNOME and
// Plasma often use: today's red capsule was laid over the weekday ("Mor 14", "Wec 16"). Where the cells cannot
// hold both side by side, every cell stacks the number under its weekday; where they can, all stay in one row.
TEST(WeekHeaderTest, TheDayNumberNeverCoversTheWeekday)
{
    struct Case
    {
        double points;
        int cellWidth;
        /// Only where the room leaves no doubt.
        std::optional<bool> sideBySide;
    };
    constexpr int gutter = 48;
    for (const Case row : {Case{12, 70, false}, Case{11, 70, std::nullopt}, Case{12, 160, true}, Case{9, 160, true}}) {
        SCOPED_TRACE(std::to_string(row.points) + " pt, " + std::to_string(row.cellWidth) + " px");
        const test::DesktopFont font(row.points);
        const Calendar calendar = test::berlin();
        QList<DayAgenda> week;
        for (int day = 10; day <= 16; ++day)
            week.append(DayAgenda{test::at(QStringLiteral("2025-03-%1 00:00").arg(day), calendar), {}, {}});
        WeekHeader header(gutter);
        // Wednesday is today.
        header.setWeek(week, test::at(QStringLiteral("2025-03-12 10:00"), calendar), {}, {}, calendar);
        header.resize(gutter + 7 * row.cellWidth, 120);
        header.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&header));
        ASSERT_EQ(header.cells().size(), 7);
        for (const DayHeaderCell* cell : header.cells()) {
            const QLabel* weekday = cell->weekdayLabel();
            SCOPED_TRACE(weekday->text().toStdString());
            const int textRight = weekday->x() + static_cast<int>(std::ceil(
                                                     QFontMetricsF(weekday->font()).horizontalAdvance(weekday->text())));
            const QRect badge = cell->badge()->geometry();
            EXPECT_TRUE(textRight <= badge.left() || weekday->geometry().bottom() < badge.top())
                << "weekday ends at " << textRight << ", badge at " << badge.left() << "," << badge.top();
            EXPECT_LE(badge.right(), cell->width() - 6);
            EXPECT_EQ(cell->isSideBySide(), header.cells().first()->isSideBySide());
            if (row.sideBySide) {
                EXPECT_EQ(cell->isSideBySide(), *row.sideBySide);
            }
        }
    }
}

} // namespace
} // namespace wren
