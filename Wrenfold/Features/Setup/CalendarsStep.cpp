/*
 * Shows one of three pages, chosen by the calendar model's access state, and fills the granted
 * page with a row per calendar. The constructor builds the pages, connects the model's two signals
 * and then runs both sync methods once, so the step starts from the model's present state. From
 * then on accessChanged switches the page and calendarsChanged rebuilds the list, independently of
 * each other: the list is kept current even while another page is in front. Rows are held in a
 * hash by calendar id, which lets a row survive a refresh, while the layout alone holds their
 * order.
 */
#include "Features/Setup/CalendarsStep.h"

#include "Features/Calendar/CalendarChoiceRow.h"
#include "Features/Calendar/CalendarsDeniedNote.h"
#include "Features/Calendar/ConnectCalendarsPrompt.h"
#include "Features/Setup/SetupStyle.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Shared/EmptyStateView.h"
#include "Models/CalendarModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace wren {

CalendarsStep::CalendarsStep(CalendarModel& calendar, QWidget* parent)
    : QWidget(parent), m_calendar(calendar), m_pages(new QStackedWidget), m_prompt(new ConnectCalendarsPrompt(calendar)),
      m_hint(SetupStyle::label(QStringLiteral("No calendar files yet? Save your timetable or calendar account as .ics "
                                              "files in the folder you choose, then come back."),
                               TextStyle::caption, true)),
      m_denied(new CalendarsDeniedNote(calendar)), m_grantedPage(new QWidget),
      // The one rich text of the set-up pages: a fixed string, nothing typed goes into it.
      m_lecturesLine(new QLabel(
          QStringLiteral("Tick the calendars that hold your <b>lectures</b>. They're used for “Next up” on Home."))),
      m_empty(new EmptyStateView(QStringLiteral("calendar"), QStringLiteral("No calendars in your calendars folder"),
                                 QStringLiteral("Save .ics files or synced calendar folders there, then they appear "
                                                "here."))),
      m_list(new QVBoxLayout)
{
    setObjectName(QStringLiteral("calendarsStep"));
    SetupStyle::makeSecondary(*m_hint);

    auto* askPage = new QWidget;
    auto* askLayout = new QVBoxLayout(askPage);
    askLayout->setContentsMargins(0, 0, 0, 0);
    askLayout->setSpacing(12);
    askLayout->addWidget(m_prompt);
    askLayout->addWidget(m_hint);
    askLayout->addStretch(1);

    auto* deniedPage = new QWidget;
    auto* deniedLayout = new QVBoxLayout(deniedPage);
    deniedLayout->setContentsMargins(0, 0, 0, 0);
    deniedLayout->addWidget(m_denied);
    deniedLayout->addStretch(1);

    m_lecturesLine->setTextFormat(Qt::RichText);
    m_lecturesLine->setWordWrap(true);
    QGridLayout* listArea = SetupStyle::scrollingList(*m_list, 6, *m_empty);
    auto* grantedLayout = new QVBoxLayout(m_grantedPage);
    grantedLayout->setContentsMargins(0, 0, 0, 0);
    grantedLayout->setSpacing(12);
    grantedLayout->addWidget(m_lecturesLine);
    grantedLayout->addLayout(listArea, 1);

    // The order of these calls fixes the page numbers syncAccess uses: the ask page is 0 and the
    // denied page is 1. A page inserted before them would shift both.
    m_pages->addWidget(askPage);
    m_pages->addWidget(deniedPage);
    m_pages->addWidget(m_grantedPage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new StepHeader(
        QStringLiteral("Your calendars"),
        QStringLiteral("Wrenfold shows your lectures and events from the calendar files in your calendars folder, "
                       "exported or synced from Google, Outlook or your university's timetable. It only reads "
                       "them.")));
    layout->addWidget(m_pages, 1);

    connect(&m_calendar, &CalendarModel::accessChanged, this, &CalendarsStep::syncAccess);
    connect(&m_calendar, &CalendarModel::calendarsChanged, this, &CalendarsStep::syncCalendars);
    // The signals report later changes, so the state the model already has must be read here once.
    syncAccess();
    syncCalendars();
}

QList<CalendarChoiceRow*> CalendarsStep::rows() const
{
    QList<CalendarChoiceRow*> rows;
    // The layout also holds the closing stretch, whose widget() is null; the cast passes that null
    // on and the check drops it.
    for (int i = 0; i < m_list->count(); ++i) {
        if (auto* row = qobject_cast<CalendarChoiceRow*>(m_list->itemAt(i)->widget()))
            rows.append(row);
    }
    return rows;
}

void CalendarsStep::syncAccess()
{
    switch (m_calendar.access()) {
    case CalendarAccess::notAsked:
        m_pages->setCurrentIndex(0);
        break;
    case CalendarAccess::denied:
        m_pages->setCurrentIndex(1);
        break;
    case CalendarAccess::granted:
        m_pages->setCurrentWidget(m_grantedPage);
        break;
    }
}

// Matches the rows to the model by id, then lays them out afresh. With rows for A and B and a
// model now listing B and C, B's row is updated in place, C gets a new one, and A's is deleted.
void CalendarsStep::syncCalendars()
{
    const QList<CalendarInfo>& calendars = m_calendar.calendars();
    QHash<QString, CalendarChoiceRow*> kept;
    for (const CalendarInfo& info : calendars) {
        // Taking the row out of m_rows is what marks it as still wanted: whatever is left there
        // after the loop belongs to a calendar the model no longer lists.
        CalendarChoiceRow* row = m_rows.take(info.id);
        if (row == nullptr)
            row = new CalendarChoiceRow(info, m_calendar, true);
        else
            row->setCalendar(info);
        kept.insert(info.id, row);
    }
    for (CalendarChoiceRow* gone : std::as_const(m_rows))
        delete gone;
    m_rows = kept;
    // Deleting a layout item leaves its widget alive, so this clears the old order and the old
    // stretch but keeps the rows for the loop below.
    while (m_list->count() > 0)
        delete m_list->takeAt(0);
    for (const CalendarInfo& info : calendars)
        m_list->addWidget(m_rows.value(info.id));
    m_list->addStretch(1);
    m_empty->setVisible(calendars.isEmpty());
}

} // namespace wren
