#pragma once

#include "Features/Calendar/CalendarChooser.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class QAction;
class QStackedWidget;
class QToolButton;

namespace wren {

class CalendarChooser;
class CalendarModel;
class CalendarsDeniedNote;
class ConnectCalendarsPrompt;
class LibraryModel;
class PageHeader;
class WeekView;
struct AppEnvironment;

/// The "Calendar" page: one week of events as a read-only time grid, with the open items due each day. The
/// header moves between weeks, jumps back to today and opens the calendar chooser (only with access). Without
/// access the connect prompt or the denied note stands in for the week. Each new week asks the calendar model
/// to cover it; the page redraws once a minute while shown, and whenever the models it reads change.
class CalendarView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int redrawIntervalMs = 60'000;
    static constexpr int centredMaximumWidth = 420;
    static constexpr int openingHour = 8;

    CalendarView(CalendarModel& calendar, LibraryModel& library, AppEnvironment& environment,
                 double hourHeight = 48, double gutter = 48, QWidget* parent = nullptr);
    ~CalendarView() override;

    /// "4 Mar – 10 Mar 2024" in the calendar's locale; "Calendar" without days.
    static QString title(const QList<Instant>& days, const Calendar& calendar);

    Instant anchor() const { return m_anchor; }
    /// Moves the anchor by whole calendar days, keeping its time; unchanged when that date cannot be formed.
    void move(int days);
    void goToToday();
    void chooseCalendars();
    /// The days of the shown week in the current calendar.
    QList<Instant> days() const;

    PageHeader* pageHeader() const { return m_header; }
    QAction* previousAction() const { return m_previous; }
    QAction* todayAction() const { return m_today; }
    QAction* nextAction() const { return m_next; }
    QAction* calendarsAction() const { return m_calendars; }
    QStackedWidget* content() const { return m_stack; }
    ConnectCalendarsPrompt* connectPrompt() const { return m_prompt; }
    CalendarsDeniedNote* deniedNote() const { return m_denied; }
    WeekView* weekView() const { return m_week; }
    CalendarChooser* chooser() const { return m_chooser; }
    bool isChoosingCalendars() const { return !m_chooser.isNull(); }
    QTimer& redrawTimer() { return m_timer; }
    /// How often the page asked the model to cover a new week.
    int weekLoads() const { return m_weekLoads; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void redraw();
    void loadWeekIfNew();
    void accessChanged();
    QAction* addHeaderAction(const QString& text, const QString& symbol, const QKeySequence& key);

    CalendarModel& m_calendar;
    LibraryModel& m_library;
    AppEnvironment& m_environment;
    double m_hourHeight;
    double m_gutter;
    Instant m_anchor;
    Instant m_now;
    std::optional<Instant> m_loadedKey;
    int m_weekLoads = 0;
    QPointer<CalendarChooser> m_chooser;
    QTimer m_timer;

    PageHeader* m_header;
    QAction* m_previous;
    QAction* m_today;
    QAction* m_next;
    QAction* m_calendars;
    QStackedWidget* m_stack;
    ConnectCalendarsPrompt* m_prompt;
    CalendarsDeniedNote* m_denied;
    WeekView* m_week;
};

} // namespace wren
