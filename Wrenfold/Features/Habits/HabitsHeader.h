#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace wren {

class SegmentedControl;

/// The page's day as full weekday, day and month, and the "Today" / "Yesterday" picker, side by side; where the
/// page is too narrow for both (a small window, a large font) the picker goes under the date, so neither is cut
/// and the page never scrolls sideways for them.
class HabitsHeader final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pickerWidth = 190;

    explicit HabitsHeader(QWidget* parent = nullptr);

    void setDate(Instant day, const Calendar& calendar);
    QLabel* dateLabel() const { return m_date; }
    SegmentedControl* dayPicker() const { return m_picker; }
    bool isSideBySide() const;

    /// As narrow as the wider of the two, which it stacks when it must.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeRow();

    QBoxLayout* m_row;
    QLabel* m_date;
    SegmentedControl* m_picker;
};

} // namespace wren
