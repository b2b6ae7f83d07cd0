#pragma once

#include "Features/Home/HomeCard.h"
#include "Features/Home/HomeText.h"
#include "Platform/Calendar/CalendarAccess.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace wren {

class CalendarModel;
class LectureRow;

/// "Next up": the lecture on now and the next one, or, until calendars are connected, the prompt or the note
/// about access; with access but no lecture calendar, a pointer to the calendar chooser.
class NextUpCard final : public HomeCard
{
    Q_OBJECT

public:
    NextUpCard(CalendarModel& calendar, std::function<void()> chooseCalendars, Instant now, const Calendar& userCalendar,
               QWidget* parent = nullptr);

    void setNow(Instant now, const Calendar& calendar);
    /// Reads the model again (its access, events, choices or the courses changed).
    void refresh();

    QList<LectureRow*> rows() const;
    /// The text under the lectures or the lecture-calendar prompt; null when neither shows.
    QLabel* messageLabel() const { return m_message; }
    /// "Choose Lecture Calendars…"; null unless the lecture-calendar prompt shows.
    QPushButton* chooseButton() const { return m_choose; }
    /// The connect prompt or the access note; null while access is granted.
    QWidget* accessNote() const { return m_note; }

protected:
    void paletteChanged() override;

private:
    /// Everything one render shows; a refresh that finds the same again keeps the widgets (and the focus).
    struct Shown
    {
        /// False until the calendar model's first load is over: the card shows nothing until then.
        bool loaded = false;
        CalendarAccess access = CalendarAccess::notAsked;
        bool hasLectureCalendars = false;
        QList<HomeText::LectureLine> lines;
        QList<std::optional<ItemGroup>> courses;
        bool operator==(const Shown&) const = default;
    };

    Shown read() const;
    /// The connect prompt while access was never asked, the denied note once refused.
    QWidget* makeAccessNote(CalendarAccess access);
    void render(const Shown& shown);

    CalendarModel& m_calendar;
    std::function<void()> m_chooseCalendars;
    Instant m_now;
    Calendar m_userCalendar;
    std::optional<Shown> m_shown;
    QList<QPointer<LectureRow>> m_rows;
    QLabel* m_message = nullptr;
    QPushButton* m_choose = nullptr;
    QWidget* m_note = nullptr;
};

} // namespace wren
