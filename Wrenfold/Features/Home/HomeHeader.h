#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QWidget>

class QLabel;

namespace wren {

/// The greeting block: the date line, the greeting by the time of day and the quip of the day.
class HomeHeader final : public QWidget
{
    Q_OBJECT

public:
    explicit HomeHeader(QWidget* parent = nullptr);

    void setNow(Instant now, const Calendar& calendar);

    QLabel* dateLabel() const { return m_date; }
    QLabel* greetingLabel() const { return m_greeting; }
    QLabel* quipLabel() const { return m_quip; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    QLabel* m_date;
    QLabel* m_greeting;
    QLabel* m_quip;
};

} // namespace wren
