#include "Features/Calendar/ConnectCalendarsPrompt.h"

#include "Features/Shared/ButtonStyle.h"
#include "Models/CalendarModel.h"

#include <QPushButton>

namespace wren {

const QString ConnectCalendarsPrompt::message =
    QStringLiteral("See your lectures and events here. Wrenfold reads the calendar files in a folder you choose "
                   "(exported or synced from Google or your university's timetable) and never changes them.");

ConnectCalendarsPrompt::ConnectCalendarsPrompt(CalendarModel& model, QWidget* parent)
    : CalendarAccessNote(message, QStringLiteral("Connect Calendars"), parent), m_model(model)
{
    ButtonStyle::makeProminent(*button());
    // Not awaited: the model's access signal moves the host on; the button stays usable meanwhile.
    connect(button(), &QPushButton::clicked, this, [this] { m_model.connectCalendars(); });
}

} // namespace wren
