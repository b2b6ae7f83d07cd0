#pragma once

#include "Features/Home/HomeCard.h"
#include "Platform/Calendar/CalendarAccess.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ScheduleEvent.h"

#include <QList>
#include <QPointer>

#include <optional>

class QLabel;

namespace wren {

class CalendarModel;
class TodayEventRow;

/// "Today": the day's all-day events, then its timed events still ahead (at most six), or a line saying there
/// are none; before calendars are connected, only a line asking for them.
class TodayCard final : public HomeCard
{
    Q_OBJECT

public:
    static constexpr int timedLimit = 6;

    TodayCard(CalendarModel& calendar, Instant now, const Calendar& userCalendar, QWidget* parent = nullptr);

    void setNow(Instant now, const Calendar& calendar);
    void refresh();

    QList<TodayEventRow*> rows() const;
    /// The connect text or "Nothing else on today."; null while rows show.
    QLabel* messageLabel() const { return m_message; }

protected:
    void paletteChanged() override;

private:
    /// Gives every row's time box the widest time's width, so the titles start in one column.
    void alignTimes();
    struct Shown
    {
        bool loaded = false;
        bool granted = false;
        QList<ScheduleEvent> allDay;
        QList<ScheduleEvent> upcoming;
        QStringList times;
        bool operator==(const Shown&) const = default;
    };

    CalendarModel& m_calendar;
    Instant m_now;
    Calendar m_userCalendar;
    std::optional<Shown> m_shown;
    QList<QPointer<TodayEventRow>> m_rows;
    QLabel* m_message = nullptr;
};

} // namespace wren
