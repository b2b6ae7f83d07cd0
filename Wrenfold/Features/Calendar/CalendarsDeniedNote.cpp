/*
 * Gives the shared access note its text and button label and passes a click on to the model, which
 * is held by reference and has to outlive the note.
 */
#include "Features/Calendar/CalendarsDeniedNote.h"

#include "Models/CalendarModel.h"

#include <QPushButton>

namespace wren {

const QString CalendarsDeniedNote::message =
    QStringLiteral("Wrenfold can't read your calendars folder. Check that you can open it, or choose another folder.");

CalendarsDeniedNote::CalendarsDeniedNote(CalendarModel& model, QWidget* parent)
    : CalendarAccessNote(message, QStringLiteral("Choose Calendars Folder…"), parent), m_model(model)
{
    connect(button(), &QPushButton::clicked, this, [this] { m_model.chooseFolder(); });
}

} // namespace wren
