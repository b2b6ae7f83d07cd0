#pragma once

#include "Features/Calendar/CalendarAccessNote.h"

namespace wren {

class CalendarModel;

/// Says the calendars folder cannot be read and offers "Choose Calendars Folder…", which lets the student pick
/// it again through the model (a cancel changes nothing). Whoever shows the note follows the model's access.
class CalendarsDeniedNote final : public CalendarAccessNote
{
    Q_OBJECT

public:
    static const QString message;

    explicit CalendarsDeniedNote(CalendarModel& model, QWidget* parent = nullptr);

private:
    CalendarModel& m_model;
};

} // namespace wren
