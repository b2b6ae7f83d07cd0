#include "support/WrenTest.h"

#include "Features/Home/TodayEventRow.h"
#include "Features/Shared/ElidedLabel.h"
#include "support/DesktopFont.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include <cmath>

namespace wren {
namespace {

// A 12-hour time at the 12 pt desktop font GNOME and Plasma often use read "12:15 PI" in the 64-point box.
TEST(TodayEventRowTest, TheTimeIsWholeAtEveryDesktopFontSize)
{
    for (const double points : {9.0, 11.0, 12.0, 16.0}) {
        SCOPED_TRACE(points);
        const test::DesktopFont font(points);
        for (const char* time : {"12:15 PM", "All day", "09:30"}) {
            SCOPED_TRACE(time);
            ScheduleEvent event;
            event.title = QStringLiteral("Linear Algebra lecture");
            TodayEventRow row(event, QString::fromLatin1(time));
            row.resize(320, 24);
            row.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
            const QLabel* label = row.timeLabel();
            EXPECT_GE(label->contentsRect().width(),
                      std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
            // The box keeps its 64 where the time needs less, so the titles of the card line up.
            EXPECT_GE(label->width(), 64);
            EXPECT_LE(label->geometry().right(), row.titleLabel()->geometry().left());
        }
    }
}

} // namespace
} // namespace wren
