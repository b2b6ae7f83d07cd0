/*
 * Shows a date label and a two-way day picker in one box layout, and switches that layout between
 * a row and a column by comparing the widths both parts want with the width at hand. The choice is
 * made again after each new date and each resize, the two events here that can change its outcome.
 */
#include "Features/Habits/HabitsHeader.h"

#include "Features/Shared/DateText.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Shared/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace wren {

HabitsHeader::HabitsHeader(QWidget* parent)
    : QWidget(parent), m_row(new QHBoxLayout(this)), m_date(new QLabel(this)),
      m_picker(new SegmentedControl(QStringLiteral("Day"), {QStringLiteral("Today"), QStringLiteral("Yesterday")}, this))
{
    QBoxLayout* row = m_row;
    row->setContentsMargins(0, 0, 0, 0);
    m_date->setObjectName(QStringLiteral("habitsDate"));
    m_date->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::title, QFont::Bold).apply(*m_date);
    row->addWidget(m_date, 0, Qt::AlignBottom);
    row->addStretch(1);
    m_picker->setObjectName(QStringLiteral("habitsDayPicker"));
    m_picker->setMinimumContentWidth(pickerWidth);
    m_picker->setCurrentIndex(0);
    row->addWidget(m_picker, 0, Qt::AlignBottom);
}

void HabitsHeader::setDate(Instant day, const Calendar& calendar)
{
    m_date->setText(DateText::text(u"EEEEdMMMM", day, calendar));
    // A longer or shorter date can change the choice without any resize, so it is made again here.
    placeRow();
}

bool HabitsHeader::isSideBySide() const
{
    return m_row->direction() == QBoxLayout::LeftToRight;
}

QSize HabitsHeader::minimumSizeHint() const
{
    // The layout's own minimum while side by side is the sum of both widths, which would stop the
    // page from narrowing to the point where stacking begins.
    return {std::max(m_date->minimumSizeHint().width(), m_picker->minimumSizeHint().width()),
            QWidget::minimumSizeHint().height()};
}

void HabitsHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeRow();
}

void HabitsHeader::placeRow()
{
    // Size hints are used rather than current geometry, so the present arrangement does not sway
    // the result. With a date of 200, spacing 6 and a picker of 190, a width of 396 keeps the row
    // and 395 stacks it.
    const int needed = m_date->sizeHint().width() + m_row->spacing() + m_picker->sizeHint().width();
    const bool sideBySide = needed <= width();
    const auto direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Most resizes end here, without disturbing the layout again.
    if (m_row->direction() == direction)
        return;
    m_row->setDirection(direction);
    // Stacked parts are aligned left so each keeps its own width; with only a vertical alignment
    // they would stretch across the column.
    const Qt::Alignment alignment = sideBySide ? Qt::AlignBottom : Qt::AlignLeft;
    m_row->setAlignment(m_date, alignment);
    m_row->setAlignment(m_picker, alignment);
}

} // namespace wren
