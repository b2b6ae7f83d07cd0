#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace wren {

class CalendarChoiceRow;
class CalendarModel;
class ConnectCalendarsPrompt;
class CalendarsDeniedNote;
class EmptyStateView;

/// The calendars page, following the model's access live: the connect prompt and a hint before access was asked,
/// the denied note after a refusal, and once granted every calendar in one flat list with its "Show" and
/// "Lectures" boxes (an empty-state note over the list while there is none). It keeps no choice of its own.
class CalendarsStep final : public QWidget
{
    Q_OBJECT

public:
    /// `calendar` outlives the page.
    explicit CalendarsStep(CalendarModel& calendar, QWidget* parent = nullptr);

    QStackedWidget* pages() const { return m_pages; }
    ConnectCalendarsPrompt* prompt() const { return m_prompt; }
    QLabel* hint() const { return m_hint; }
    CalendarsDeniedNote* deniedNote() const { return m_denied; }
    QLabel* lecturesLine() const { return m_lecturesLine; }
    EmptyStateView* emptyState() const { return m_empty; }
    /// The rows in the model's order.
    QList<CalendarChoiceRow*> rows() const;

private:
    void syncAccess();
    void syncCalendars();

    CalendarModel& m_calendar;
    QStackedWidget* m_pages;
    ConnectCalendarsPrompt* m_prompt;
    QLabel* m_hint;
    CalendarsDeniedNote* m_denied;
    QWidget* m_grantedPage;
    QLabel* m_lecturesLine;
    EmptyStateView* m_empty;
    QVBoxLayout* m_list;
    QHash<QString, CalendarChoiceRow*> m_rows;
};

} // namespace wren
