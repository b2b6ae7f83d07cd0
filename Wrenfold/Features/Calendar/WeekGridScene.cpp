#include "Features/Calendar/WeekGridScene.h"

#include "Features/Calendar/EventColorQt.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/BidiIsolate.h"
#include "Features/Shared/DateText.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/TimeText.h"
#include "WrenCore/EventLane.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr double weekGridMinutesPerDay = 1440.0;

QString weekGridTimeText(Instant instant, const Calendar& calendar)
{
    return TimeText::shortTime(instant.toDateTime().toTimeZone(calendar.timeZone()).time(), calendar.locale());
}

QColor weekGridWithAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

WeekGridBlock weekGridBlock(const EventLane& lane, const WeekGridColumn& column, const WeekGridInput& input)
{
    const ScheduleEvent& event = lane.event;
    const double hh = input.hourHeight;
    const double top = WeekGridScene::minutesInto(column.day, event.start) / 60.0 * hh;
    const double bottom = WeekGridScene::minutesInto(column.day, event.end) / 60.0 * hh;
    const double height = std::max(bottom - top, WeekGridScene::minimumBlockHeight);
    const double laneWidth = column.rect.width() / std::max(lane.laneCount, 1);

    WeekGridBlock block;
    block.eventID = event.id;
    block.top = top;
    block.height = height;
    block.frame = QRectF(column.rect.left() + laneWidth * lane.lane + 1, top, std::max(laneWidth - 2, 0.0),
                         height - 1);

    const bool lecture = input.lectureIDs.contains(event.calendarID);
    const std::optional<ItemGroup> course = input.course ? input.course(event) : std::nullopt;
    const QColor eventColor = toQColor(event.color);
    block.fill = weekGridWithAlpha(eventColor, lecture ? 0.35 : 0.2);
    if (course) {
        const ThemeColor courseColor = CoursePalette::color(course->colorSlot);
        block.stripe = input.colors.dark ? courseColor.dark : courseColor.light;
    } else {
        block.stripe = eventColor;
    }

    block.title = oneLine(event.title);
    block.titleLines = height > 36 ? 2 : 1;
    const QString start = weekGridTimeText(event.start, input.calendar);
    const QString location = oneLine(event.location.value_or(QString()));
    // The list of blocks runs through the whole week: each says its day ("Monday 08:15").
    const QString day = DateText::text(u"EEEE", column.day, input.calendar);
    block.spokenName = block.title + QLatin1Char(' ') + day + QLatin1Char(' ') +
                       (location.isEmpty() ? start : QString(start + QStringLiteral(" · ") + location));
    if (height > 32)
        block.timeLine = location.isEmpty() ? start : QString(start + QStringLiteral(" · ") + BidiIsolate::isolated(location));

    // The lines share one paragraph: each name is isolated, or a right-to-left title would carry its direction
    // into the time line below it and turn "09:00 – 10:00" around.
    const auto isolatedLine = [](const QString& text) {
        return text.isEmpty() ? QString() : BidiIsolate::isolated(text);
    };
    QStringList help;
    // A left-to-right mark, not an isolate: the text engine resolves the digits by the strong character before
    // them, which the mark makes left-to-right whatever the title.
    const QString span = QChar(0x200E) + start + QStringLiteral(" – ") + weekGridTimeText(event.end, input.calendar);
    for (const QString& line : QStringList{isolatedLine(block.title), span, isolatedLine(location),
          course ? QStringLiteral("Course: ") + isolatedLine(course->name) : QString(),
          lecture ? QStringLiteral("Lecture") : QString()}) {
        if (!line.isEmpty())
            help.append(line);
    }
    block.toolTip = help.join(QLatin1Char('\n'));
    return block;
}

} // namespace

double WeekGridScene::minutesInto(Instant dayStart, Instant moment)
{
    const double minutes = (moment - dayStart) / 60.0;
    if (!(minutes > 0)) // NaN too
        return 0;
    return std::min(minutes, weekGridMinutesPerDay);
}

QString WeekGridScene::hourLabel(int hour, Instant now, const Calendar& calendar)
{
    const QDate today = calendar.dateOf(now);
    if (!today.isValid())
        return {};
    // A skipped hour moves to the next existing time, a repeated one takes its first occurrence.
    const Instant at = calendar.instant(today, QTime(hour, 0));
    return DateText::format(u"j", at, calendar).value_or(QString());
}

WeekGridScene WeekGridScene::build(const QList<DayAgenda>& agendas, Instant now, const WeekGridInput& input)
{
    WeekGridScene scene;
    const double hh = input.hourHeight;
    scene.size = QSizeF(std::max(input.width, input.gutter), 24 * hh + bottomMargin);
    scene.gutter = input.gutter;
    scene.hourHeight = hh;
    scene.colors = input.colors;

    for (int hour = 0; hour < 24; ++hour) {
        // Each label sits across its line; midnight's would rise above the grid, under the header, so it starts
        // at the top instead.
        scene.hourLabels.append(WeekGridHourLabel{hour, hourLabel(hour, now, input.calendar),
                                                  QRectF(0, std::max(hour * hh - labelShift, 0.0), input.gutter - 6, hh)});
        scene.ruleYs.append(hour * hh);
    }

    if (agendas.isEmpty())
        return scene;
    const double columnWidth = std::max(input.width - input.gutter, 0.0) / agendas.size();
    for (qsizetype index = 0; index < agendas.size(); ++index) {
        const DayAgenda& agenda = agendas[index];
        WeekGridColumn column;
        column.day = agenda.date;
        column.rect = QRectF(input.gutter + index * columnWidth, 0, columnWidth, 24 * hh);
        column.isToday = input.calendar.isSameDay(agenda.date, now);
        if (column.isToday)
            column.nowY = hh * minutesInto(agenda.date, now) / 60.0;
        for (const EventLane& lane : EventLane::layout(agenda.timed))
            column.blocks.append(weekGridBlock(lane, column, input));
        scene.columns.append(column);
    }
    return scene;
}

const WeekGridBlock* WeekGridScene::blockAt(const QPointF& point) const
{
    for (const WeekGridColumn& column : columns) {
        if (point.x() < column.rect.left() || point.x() >= column.rect.right())
            continue;
        // Later blocks are drawn over earlier ones.
        for (auto it = column.blocks.crbegin(); it != column.blocks.crend(); ++it) {
            if (it->frame.contains(point))
                return &*it;
        }
    }
    return nullptr;
}

} // namespace wren
