#pragma once

#include "Features/Calendar/CalendarAccessNote.h"

namespace wren {

class CalendarModel;

/// Asks to connect the calendars folder: what Wrenfold reads, and "Connect Calendars", which starts the model's
/// connect step without waiting for it. Whoever shows the prompt switches away when the model's access changes.
class ConnectCalendarsPrompt final : public CalendarAccessNote
{
    Q_OBJECT

public:
    static const QString message;

    explicit ConnectCalendarsPrompt(CalendarModel& model, QWidget* parent = nullptr);

private:
    CalendarModel& m_model;
};

} // namespace wren
