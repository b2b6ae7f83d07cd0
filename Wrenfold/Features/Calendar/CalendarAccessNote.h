#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace wren {

/// A short secondary-coloured text about the calendars folder above one button, the shape shared by the connect
/// prompt and the denied note. The text is plain: it never reads as markup.
class CalendarAccessNote : public QWidget
{
    Q_OBJECT

public:
    QLabel* textLabel() const { return m_text; }
    QPushButton* button() const { return m_button; }

protected:
    CalendarAccessNote(const QString& message, const QString& buttonText, QWidget* parent);

private:
    QLabel* m_text;
    QPushButton* m_button;
};

} // namespace wren
