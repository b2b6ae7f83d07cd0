#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace wren {

class CalendarModel;

/// Asks to connect the calendars folder: what Wrenfold reads, and "Connect Calendars", which starts the model's
/// connect step without waiting for it. Whoever shows the prompt switches away when the model's access changes.
class ConnectCalendarsPrompt final : public QWidget
{
    Q_OBJECT

public:
    static const QString message;

    explicit ConnectCalendarsPrompt(CalendarModel& model, QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }
    QPushButton* button() const { return m_button; }

private:
    CalendarModel& m_model;
    QLabel* m_text;
    QPushButton* m_button;
};

} // namespace wren
