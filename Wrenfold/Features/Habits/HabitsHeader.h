#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QWidget>

class QLabel;

namespace wren {

class SegmentedControl;

/// The page's day as full weekday, day and month, and the "Today" / "Yesterday" picker.
class HabitsHeader final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pickerWidth = 190;

    explicit HabitsHeader(QWidget* parent = nullptr);

    void setDate(Instant day, const Calendar& calendar);
    QLabel* dateLabel() const { return m_date; }
    SegmentedControl* dayPicker() const { return m_picker; }

private:
    QLabel* m_date;
    SegmentedControl* m_picker;
};

} // namespace wren
