/*
 * Turns the calendar model's state into one of five views: nothing, an access note, a prompt to
 * choose lecture calendars, a "no lectures" text or lecture rows. Model signals and setNow() all
 * lead to refresh(), where read() takes a snapshot and render() rebuilds the card only if that
 * differs from the last one. Because of this, whatever render() shows must be part of the
 * snapshot, or a change to it would go unseen.
 */
#include "Features/Home/NextUpCard.h"

#include "Features/Calendar/CalendarsDeniedNote.h"
#include "Features/Calendar/ConnectCalendarsPrompt.h"
#include "Features/Home/LectureRow.h"
#include "Features/Shared/UiColor.h"
#include "Models/CalendarModel.h"
#include "WrenCore/LectureStatus.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

NextUpCard::NextUpCard(CalendarModel& calendar, std::function<void()> chooseCalendars, Instant now,
                       const Calendar& userCalendar, QWidget* parent)
    : HomeCard(QStringLiteral("Next up"), QStringLiteral("graduationcap"), std::nullopt, parent), m_calendar(calendar),
      m_chooseCalendars(std::move(chooseCalendars)), m_now(now), m_userCalendar(userCalendar)
{
    setObjectName(QStringLiteral("nextUpCard"));
    // One change in the model may send several of these; each reads everything again, and those
    // that find nothing new cost no rebuild.
    for (auto signal : {&CalendarModel::accessChanged, &CalendarModel::eventsChanged, &CalendarModel::choicesChanged,
                        &CalendarModel::calendarsChanged, &CalendarModel::isLoadedChanged})
        connect(&m_calendar, signal, this, &NextUpCard::refresh);
    // No snapshot exists yet, so this first call does render.
    refresh();
}

// A clock tick redraws nothing unless the lines come out different at the new time.
void NextUpCard::setNow(Instant now, const Calendar& calendar)
{
    m_now = now;
    m_userCalendar = calendar;
    refresh();
}

void NextUpCard::refresh()
{
    const Shown shown = read();
    if (m_shown && *m_shown == shown)
        return;
    render(shown);
    m_shown = shown;
}

// Stops at the first condition that decides the view and leaves the later fields at their
// defaults. Two snapshots without access are thus equal even if the events changed in between.
NextUpCard::Shown NextUpCard::read() const
{
    Shown shown;
    shown.loaded = m_calendar.isLoaded();
    if (!shown.loaded)
        return shown;
    shown.access = m_calendar.access();
    if (shown.access != CalendarAccess::granted)
        return shown;
    const QSet<QString> lectureIDs = m_calendar.lectureIDs();
    shown.hasLectureCalendars = !lectureIDs.isEmpty();
    if (!shown.hasLectureCalendars)
        return shown;
    // The time is used twice: to find the lectures that matter now, and to word their lines.
    shown.lines = HomeText::lectureLines(LectureStatus::make(m_calendar.events(), lectureIDs, m_now), m_now,
                                         m_userCalendar);
    // Runs parallel to the lines: courses[i] belongs to lines[i]. Keeping the courses in the
    // snapshot makes a changed course count as a difference.
    for (const HomeText::LectureLine& line : std::as_const(shown.lines))
        shown.courses.append(m_calendar.course(line.event));
    return shown;
}

void NextUpCard::render(const Shown& shown)
{
    // Lives until the method returns, the early return included.
    const ContentBatch batch(*this);
    clearContent();
    // The accessors must not hand out widgets of the previous view, so these are cleared before
    // any branch sets its own.
    m_rows.clear();
    m_message = nullptr;
    m_choose = nullptr;
    m_note = nullptr;

    const bool granted = shown.access == CalendarAccess::granted;
    if (!shown.loaded) {
        setLink(std::nullopt);
        return;
    }
    // Also shown beside the prompt and the "no lectures" text, so the choice of calendars can be
    // changed from there.
    if (granted)
        setLink(CardLink{QStringLiteral("Calendars…"), m_chooseCalendars});
    else
        setLink(std::nullopt);

    if (!granted) {
        m_note = makeAccessNote(shown.access);
        contentLayout()->addWidget(m_note);
    } else if (!shown.hasLectureCalendars) {
        // One parent for text and button, so that they enter and leave the content as a single
        // widget.
        auto* prompt = new QWidget;
        auto* stack = new QVBoxLayout(prompt);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(8);
        m_message = homeLabel(QStringLiteral("Which of your calendars hold your lectures? Wrenfold uses them for "
                                             "“Next up”."),
                              TextStyle::body, prompt);
        m_message->setWordWrap(true);
        stack->addWidget(m_message);
        m_choose = new QPushButton(QStringLiteral("Choose Lecture Calendars…"), prompt);
        connect(m_choose, &QPushButton::clicked, this, [this] {
            // The copy keeps the function alive during the call, even if the card is destroyed by
            // it.
            if (const std::function<void()> choose = m_chooseCalendars)
                choose();
        });
        stack->addWidget(m_choose, 0, Qt::AlignLeft);
        contentLayout()->addWidget(prompt);
    } else if (shown.lines.isEmpty()) {
        m_message = homeLabel(QStringLiteral("No lectures in the next three weeks."), TextStyle::body);
        m_message->setWordWrap(true);
        contentLayout()->addWidget(m_message);
    } else {
        for (qsizetype index = 0; index < shown.lines.size(); ++index) {
            // value() gives an empty optional, meaning no course, for an index past the end.
            auto* row = new LectureRow(shown.lines[index], shown.courses.value(index));
            m_rows.append(row);
            contentLayout()->addWidget(row);
        }
    }
    // The message is a new label after each render and gets its colour here.
    paletteChanged();
}

// Expects access that is not granted; everything other than denied gets the connect prompt.
QWidget* NextUpCard::makeAccessNote(CalendarAccess access)
{
    if (access == CalendarAccess::denied)
        return new CalendarsDeniedNote(m_calendar);
    return new ConnectCalendarsPrompt(m_calendar);
}

QList<LectureRow*> NextUpCard::rows() const
{
    QList<LectureRow*> rows;
    for (const QPointer<LectureRow>& row : m_rows) {
        // A row deleted elsewhere reads null and is left out.
        if (row)
            rows.append(row);
    }
    return rows;
}

void NextUpCard::paletteChanged()
{
    if (m_message)
        setHomeTextColor(*m_message, UiColor::secondary);
}

} // namespace wren
