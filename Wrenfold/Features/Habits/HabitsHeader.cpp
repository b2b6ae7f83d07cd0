#include "Features/Habits/HabitsHeader.h"

#include "Features/Shared/DateText.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Shared/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace wren {

HabitsHeader::HabitsHeader(QWidget* parent)
    : QWidget(parent), m_date(new QLabel(this)),
      m_picker(new SegmentedControl(QStringLiteral("Day"), {QStringLiteral("Today"), QStringLiteral("Yesterday")}, this))
{
    auto* row = new QHBoxLayout(this);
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
}

} // namespace wren
