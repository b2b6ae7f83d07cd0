#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace wren {

class CalendarModel;

/// Says the calendars folder cannot be read and offers "Choose Calendars Folder…", which lets the student pick
/// it again through the model (a cancel changes nothing). Whoever shows the note follows the model's access.
class CalendarsDeniedNote final : public QWidget
{
    Q_OBJECT

public:
    static const QString message;

    explicit CalendarsDeniedNote(CalendarModel& model, QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }
    QPushButton* button() const { return m_button; }

private:
    CalendarModel& m_model;
    QLabel* m_text;
    QPushButton* m_button;
};

} // namespace wren
