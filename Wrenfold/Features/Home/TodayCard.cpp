/*
 * Shows the day's events as rows with a shared time column, or a short message instead. refresh()
 * gathers everything to be shown, stops if it equals the last result, and otherwise rebuilds the
 * whole content. Once the rows are in, alignTimes() gives their time columns one width, and it
 * runs again when a row reports that it needs another.
 */
#include "Features/Home/TodayCard.h"

#include "Features/Home/HomeText.h"
#include "Features/Home/TodayEventRow.h"
#include "Features/Shared/UiColor.h"
#include "Models/CalendarModel.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

TodayCard::TodayCard(CalendarModel& calendar, Instant now, const Calendar& userCalendar, QWidget* parent)
    : HomeCard(QStringLiteral("Today"), QStringLiteral("calendar"), std::nullopt, parent), m_calendar(calendar),
      m_now(now), m_userCalendar(userCalendar)
{
    setObjectName(QStringLiteral("todayCard"));
    // These match what refresh() reads from the model: its access, its events and whether it has
    // loaded.
    for (auto signal : {&CalendarModel::accessChanged, &CalendarModel::eventsChanged, &CalendarModel::isLoadedChanged})
        connect(&m_calendar, signal, this, &TodayCard::refresh);
    refresh();
}

void TodayCard::setNow(Instant now, const Calendar& calendar)
{
    m_now = now;
    m_userCalendar = calendar;
    refresh();
}

void TodayCard::refresh()
{
    Shown shown;
    shown.loaded = m_calendar.isLoaded();
    // Access counts only after loading, so an unloaded card is in a single state whatever the
    // model's access says.
    shown.granted = shown.loaded && m_calendar.access() == CalendarAccess::granted;
    if (shown.granted) {
        const HomeText::TodayEvents today =
            HomeText::todayEvents(m_calendar.events(), m_now, m_userCalendar, timedLimit);
        shown.allDay = today.allDay;
        shown.upcoming = today.upcoming;
        // The times are compared as they read, so a calendar that words them differently rebuilds
        // the rows even if the events are the same. Each time has the index of its event.
        for (const ScheduleEvent& event : today.upcoming)
            shown.times.append(HomeText::shortTime(event.start, m_userCalendar));
    }
    if (m_shown && *m_shown == shown)
        return;
    // Stored ahead of the early returns, so that an empty card or a message is remembered as well.
    m_shown = shown;

    const ContentBatch batch(*this);
    clearContent();
    // Cleared even when no rows follow, so rows() does not report those of an earlier view.
    m_rows.clear();
    m_message = nullptr;
    // Nothing until the first load is over, rather than a moment of the wrong message.
    if (!shown.loaded)
        return;
    if (!shown.granted) {
        m_message = homeLabel(QStringLiteral("Connect your calendars to see today's events."), TextStyle::body);
    } else if (shown.allDay.isEmpty() && shown.upcoming.isEmpty()) {
        m_message = homeLabel(QStringLiteral("Nothing else on today."), TextStyle::body);
    }
    // A message and rows exclude each other: past this block there is at least one event.
    if (m_message) {
        m_message->setWordWrap(true);
        contentLayout()->addWidget(m_message);
        paletteChanged();
        return;
    }
    const auto addRow = [this](const ScheduleEvent& event, const QString& time) {
        auto* row = new TodayEventRow(event, time);
        // A row's time in a new font may be the widest now, or no longer.
        connect(row, &TodayEventRow::neededTimeWidthChanged, this, &TodayCard::alignTimes);
        m_rows.append(row);
        contentLayout()->addWidget(row);
    };
    // All-day events come first and carry a fixed text in place of a time.
    for (const ScheduleEvent& event : std::as_const(shown.allDay))
        addRow(event, QStringLiteral("All day"));
    for (qsizetype index = 0; index < shown.upcoming.size(); ++index)
        addRow(shown.upcoming[index], shown.times[index]);
    // Must wait until the last row is in, since any of them may be the widest.
    alignTimes();
}

// Measures all rows before setting any: needs of 40, 62 and 55 give each row 62. Starting from 0
// each time lets the column become narrower again too.
void TodayCard::alignTimes()
{
    int width = 0;
    for (TodayEventRow* row : rows())
        width = std::max(width, row->neededTimeWidth());
    for (TodayEventRow* row : rows())
        row->setTimeWidth(width);
}

QList<TodayEventRow*> TodayCard::rows() const
{
    QList<TodayEventRow*> rows;
    for (const QPointer<TodayEventRow>& row : m_rows) {
        // Skips rows whose widget has been deleted since they were added.
        if (row)
            rows.append(row);
    }
    return rows;
}

void TodayCard::paletteChanged()
{
    // Rows are not touched here; only the message takes its colour from the card.
    if (m_message)
        setHomeTextColor(*m_message, UiColor::secondary);
}

} // namespace wren
