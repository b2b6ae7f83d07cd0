#include "Features/Calendar/DayHeaderCell.h"

#include "Features/Calendar/DayNumberBadge.h"
#include "Features/Calendar/DueChip.h"
#include "Features/Calendar/EventChip.h"
#include "Features/Calendar/EventColorQt.h"
#include "Features/Shared/DateText.h"
#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wren {

DayHeaderCell::DayHeaderCell(QWidget* parent)
    : QWidget(parent), m_weekday(new QLabel(this)), m_badge(new DayNumberBadge(this)), m_chips(new QVBoxLayout)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    m_weekday->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::callout).apply(*m_weekday);
    top->addWidget(m_weekday);
    top->addWidget(m_badge);
    top->addStretch(1);
    layout->addLayout(top);
    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chips->setSpacing(3);
    layout->addLayout(m_chips);
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void DayHeaderCell::setDay(const DayAgenda& agenda, bool isToday, const QList<Item>& due, const CourseLookup& course,
                           const Calendar& calendar)
{
    m_weekday->setText(DateText::text(u"EEE", agenda.date, calendar));
    m_badge->setDay(calendar.dateOf(agenda.date).day(), isToday);
    // A handful of chips per day: made afresh at each redraw.
    while (QLayoutItem* item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const ScheduleEvent& event : agenda.allDay)
        m_chips->addWidget(new EventChip(event.title, toQColor(event.color), this));
    // Thousands of items due on one day made a widget each and pushed the time grid out of view.
    const qsizetype shown = due.size() > maximumDueChips ? maximumDueChips - 1 : due.size();
    for (qsizetype index = 0; index < shown; ++index) {
        const Item& item = due[index];
        m_chips->addWidget(new DueChip(item, course ? course(item.groupID) : std::nullopt, this));
    }
    if (shown < due.size()) {
        auto* more = new QLabel(moreText(due.size() - shown), this);
        more->setObjectName(QStringLiteral("moreDue"));
        more->setTextFormat(Qt::PlainText);
        TextStyle(TextStyle::caption).apply(*more);
        more->setForegroundRole(QPalette::PlaceholderText);
        more->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        PlainToolTip::set(*more, moreToolTip(due.mid(shown)));
        m_chips->addWidget(more);
    }
}

QString DayHeaderCell::moreText(qsizetype hidden)
{
    return QStringLiteral("+%1 more").arg(hidden);
}

QString DayHeaderCell::moreToolTip(const QList<Item>& hidden)
{
    QStringList lines;
    for (qsizetype index = 0; index < hidden.size() && index < maximumListedTitles; ++index) {
        QString title = hidden[index].title.simplified();
        if (title.size() > 80) {
            const qsizetype cut = title.at(78).isHighSurrogate() ? 78 : 79;
            title = title.left(cut) + QChar(0x2026);
        }
        lines.append(title);
    }
    if (hidden.size() > maximumListedTitles)
        lines.append(QStringLiteral("and %1 more").arg(hidden.size() - maximumListedTitles));
    return lines.join(QLatin1Char('\n'));
}

QLabel* DayHeaderCell::moreDue() const
{
    return findChild<QLabel*>(QStringLiteral("moreDue"), Qt::FindDirectChildrenOnly);
}

QList<EventChip*> DayHeaderCell::eventChips() const
{
    QList<EventChip*> chips;
    for (int index = 0; index < m_chips->count(); ++index) {
        if (auto* chip = qobject_cast<EventChip*>(m_chips->itemAt(index)->widget()))
            chips.append(chip);
    }
    return chips;
}

QList<DueChip*> DayHeaderCell::dueChips() const
{
    QList<DueChip*> chips;
    for (int index = 0; index < m_chips->count(); ++index) {
        if (auto* chip = qobject_cast<DueChip*>(m_chips->itemAt(index)->widget()))
            chips.append(chip);
    }
    return chips;
}

} // namespace wren
