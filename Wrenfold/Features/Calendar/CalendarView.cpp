/*
 * Shows one week at a time, or a page about calendar access, under a header whose actions move an
 * anchor instant. Actions, the timer and model signals change the inputs, and redraw() then works
 * out the title, the stacked page and the week grid afresh from m_anchor, m_now and the two
 * models. Asking the model for events is kept apart in loadWeekIfNew(), which has to follow each
 * change of the anchor. The timer moves m_now only, and it runs between showEvent() and
 * hideEvent().
 */
#include "Features/Calendar/CalendarView.h"

#include "Features/Calendar/CalendarChooser.h"
#include "Features/Calendar/CalendarsDeniedNote.h"
#include "Features/Calendar/ConnectCalendarsPrompt.h"
#include "Features/Calendar/DueItems.h"
#include "Features/Calendar/WeekView.h"
#include "Features/Shared/DateText.h"
#include "Features/Shared/PageHeader.h"
#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/SymbolIcon.h"
#include "Models/AppEnvironment.h"
#include "Models/CalendarModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Clock.h"
#include "WrenCore/ScheduleWeek.h"

#include <QAction>
#include <QGridLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace wren {

namespace {

/// `content` at most 420 px wide, centred both ways in a page of its own.
QWidget* centredCalendarPage(QWidget* content)
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    // As wide as the page allows up to the maximum, so the text wraps at that width rather than its own hint.
    content->setMaximumWidth(CalendarView::centredMaximumWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(content, 1, 1);
    // Equal stretch above and below centres the content vertically.
    layout->setRowStretch(0, 1);
    layout->setRowStretch(2, 1);
    // The side columns share what the middle one leaves. With about 600 px inside the margins the
    // content gets 400; with 900 its share would be 600, so it stops at 420 and each side takes
    // about 240.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 4);
    layout->setColumnStretch(2, 1);
    return page;
}

} // namespace

// m_now is copied from m_anchor, which relies on the header declaring m_anchor first. The prompt,
// the note and the week start without a parent and get one when they are added to the stack.
CalendarView::CalendarView(CalendarModel& calendar, LibraryModel& library, AppEnvironment& environment,
                           double hourHeight, double gutter, QWidget* parent)
    : QWidget(parent),
      m_calendar(calendar),
      m_library(library),
      m_environment(environment),
      m_hourHeight(hourHeight),
      m_gutter(gutter),
      m_anchor(environment.clock.now()),
      m_now(m_anchor),
      m_header(new PageHeader(QStringLiteral("Calendar"), this)),
      m_stack(new QStackedWidget(this)),
      m_prompt(new ConnectCalendarsPrompt(calendar)),
      m_denied(new CalendarsDeniedNote(calendar)),
      m_week(new WeekView(hourHeight, gutter))
{
    m_previous = addHeaderAction(QStringLiteral("Previous Week"), QStringLiteral("chevron.left"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Left));
    m_today = addHeaderAction(QStringLiteral("Today"), QString(), QKeySequence(Qt::CTRL | Qt::Key_T));
    m_next = addHeaderAction(QStringLiteral("Next Week"), QStringLiteral("chevron.right"),
                             QKeySequence(Qt::CTRL | Qt::Key_Right));
    m_calendars = addHeaderAction(QStringLiteral("Calendars…"), QStringLiteral("calendar.badge.checkmark"), {});
    // The button follows changes of its default action, so a tooltip set after addHeaderAction()
    // still reaches it.
    m_calendars->setToolTip(QStringLiteral("Choose calendars"));
    connect(m_previous, &QAction::triggered, this, [this] { move(-7); });
    connect(m_today, &QAction::triggered, this, &CalendarView::goToToday);
    connect(m_next, &QAction::triggered, this, [this] { move(7); });
    connect(m_calendars, &QAction::triggered, this, &CalendarView::chooseCalendars);

    // redraw() picks the first two pages by index: the prompt has to stay at 0 and the denied note
    // at 1.
    m_stack->addWidget(centredCalendarPage(m_prompt));
    m_stack->addWidget(centredCalendarPage(m_denied));
    m_stack->addWidget(m_week);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_stack, 1);

    m_timer.setInterval(redrawIntervalMs);
    // A tick leaves m_anchor alone, so the shown week does not jump when midnight passes.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_now = m_environment.clock.now();
        redraw();
    });

    connect(&m_calendar, &CalendarModel::accessChanged, this, &CalendarView::accessChanged);
    // The loop needs signals of one common type; a signal with other parameters has to be
    // connected on its own.
    for (auto signal : {&CalendarModel::eventsChanged, &CalendarModel::choicesChanged, &CalendarModel::calendarsChanged})
        connect(&m_calendar, signal, this, &CalendarView::redraw);
    for (auto signal :
         {&LibraryModel::openItemsChanged, &LibraryModel::activeGroupsChanged, &LibraryModel::archivedGroupsChanged})
        connect(&m_library, signal, this, &CalendarView::redraw);

    redraw();
    if (m_calendar.access() == CalendarAccess::granted)
        m_week->scrollToHour(openingHour);
    loadWeekIfNew();
}

CalendarView::~CalendarView() = default;

QAction* CalendarView::addHeaderAction(const QString& text, const QString& symbol, const QKeySequence& key)
{
    auto* action = new QAction(text, this);
    if (!symbol.isEmpty())
        action->setIcon(SymbolIcon::icon(symbol));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // Works wherever the focus is within the window, not just on this page.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(action);
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setToolButtonStyle(symbol.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    if (symbol == QStringLiteral("calendar.badge.checkmark"))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    m_header->addTrailing(button);
    return action;
}

// Only the last day carries the year, so a week across New Year reads like "30 Dec – 5 Jan 2025".
QString CalendarView::title(const QList<Instant>& days, const Calendar& calendar)
{
    if (days.isEmpty())
        return QStringLiteral("Calendar");
    return DateText::text(u"dMMM", days.first(), calendar) + QStringLiteral(" – ") +
           DateText::text(u"dMMMy", days.last(), calendar);
}

QList<Instant> CalendarView::days() const
{
    return ScheduleWeek::days(m_anchor, m_environment.currentCalendar());
}

// Works in calendar days because 7 × 24 hours would shift the time of day across a daylight-saving
// change. The name hides QWidget::move(), so positioning the page through this type needs the
// qualified call.
void CalendarView::move(int days)
{
    if (const std::optional<Instant> moved = m_environment.currentCalendar().addDays(m_anchor, days)) {
        m_anchor = *moved;
        redraw();
        loadWeekIfNew();
    }
}

void CalendarView::goToToday()
{
    // One clock reading serves both, so the shown week and the day marked as today cannot
    // disagree.
    m_anchor = m_environment.clock.now();
    m_now = m_anchor;
    redraw();
    loadWeekIfNew();
}

void CalendarView::chooseCalendars()
{
    // The header action is disabled without access, but this method is public and can be called
    // directly.
    if (m_calendar.access() != CalendarAccess::granted)
        return;
    // m_chooser is a QPointer and reads null once the dialog is deleted; until then a second
    // request brings the existing one forward.
    if (m_chooser) {
        m_chooser->raise();
        m_chooser->activateWindow();
        return;
    }
    m_chooser = new CalendarChooser(m_calendar, this);
    m_chooser->open();
}

// The key is the first day of the shown week, not the anchor, so goToToday() within the week on
// screen requests nothing. Only the last key is kept: going one week forward and back again makes
// two requests.
void CalendarView::loadWeekIfNew()
{
    const Calendar calendar = m_environment.currentCalendar();
    const QList<Instant> shown = ScheduleWeek::days(m_anchor, calendar);
    const std::optional<Instant> key = shown.isEmpty() ? std::nullopt : std::optional<Instant>(shown.first());
    if (!key || key == m_loadedKey)
        return;
    m_loadedKey = key;
    ++m_weekLoads;
    // Not awaited: the model drops a reload that a later one superseded, and its events arrive by signal.
    m_calendar.show(shown, calendar);
}

void CalendarView::accessChanged()
{
    // Comes first so that the week page is current and filled before it is scrolled.
    redraw();
    // The week view is shown anew: it opens at 08:00 again.
    if (m_calendar.access() == CalendarAccess::granted)
        m_week->scrollToHour(openingHour);
}

// Title and window title are set whatever the access. Without access the method returns early and
// leaves the week view with its former content, hidden behind the other page.
void CalendarView::redraw()
{
    const Calendar calendar = m_environment.currentCalendar();
    const QList<Instant> shown = ScheduleWeek::days(m_anchor, calendar);
    const QString text = title(shown, calendar);
    m_header->setTitle(text);
    setWindowTitle(text);

    const CalendarAccess access = m_calendar.access();
    m_calendars->setEnabled(access == CalendarAccess::granted);
    switch (access) {
    case CalendarAccess::notAsked:
        m_stack->setCurrentIndex(0);
        return;
    case CalendarAccess::denied:
        m_stack->setCurrentIndex(1);
        return;
    case CalendarAccess::granted:
        break;
    }
    m_stack->setCurrentWidget(m_week);

    const QList<DayAgenda> agendas = ScheduleWeek::build(m_calendar.events(), shown, calendar);
    WeekGridInput input;
    input.hourHeight = m_hourHeight;
    input.gutter = m_gutter;
    input.lectureIDs = m_calendar.lectureIDs();
    input.course = [this](const ScheduleEvent& event) { return m_calendar.course(event); };
    input.calendar = calendar;
    const QList<Item> open = m_library.openItems();
    // Worked out once for the whole week, as a list parallel to `shown`.
    const QList<QList<Item>> dueOnShown = DueItems::onDays(open, shown, calendar);
    // The due lookup holds its own copies, so it does not depend on this call's locals. The third
    // shown day has index 2 and takes dueOnShown.at(2); an instant that is not in `shown` gives -1
    // and is worked out directly.
    m_week->setWeek(
        agendas, m_now, input,
        [open, shown, dueOnShown, calendar](Instant day) {
            const qsizetype index = shown.indexOf(day);
            return index >= 0 ? dueOnShown.at(index) : DueItems::on(open, day, calendar);
        },
        [this](const std::optional<QUuid>& id) { return m_library.group(id); });
}

void CalendarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The timer stood still while the page was hidden, so m_now may be long out of date.
    m_now = m_environment.clock.now();
    redraw();
    m_timer.start();
}

void CalendarView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Model signals still redraw a hidden page, using the m_now of the last reading.
    m_timer.stop();
}

} // namespace wren
