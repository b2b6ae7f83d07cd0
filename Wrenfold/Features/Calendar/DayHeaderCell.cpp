/*
 * Lays out one day's weekday, number badge and a limited column of chips, and answers the
 * measurements needed to size it. chipRoom() turns a height into a number of rows, and setDay()
 * takes such a number and divides the rows among all-day events, due items and a "+N more" line.
 * In the same way fitsSideBySide() only measures while setSideBySide() applies, so the arrangement
 * can be decided outside the cell.
 */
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

#include <algorithm>

namespace wren {

DayHeaderCell::DayHeaderCell(QWidget* parent)
    : QWidget(parent), m_weekday(new QLabel(this)), m_badge(new DayNumberBadge(this)), m_top(new QHBoxLayout),
      m_chips(new QVBoxLayout)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(3);
    m_top->setSpacing(4);
    m_weekday->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::callout).apply(*m_weekday);
    m_top->addWidget(m_weekday, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_top->addWidget(m_badge, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_top->addStretch(1);
    layout->addLayout(m_top);
    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chips->setSpacing(3);
    layout->addLayout(m_chips);
    layout->addStretch(1);
    // With its width hint ignored, a long title cannot widen the cell.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void DayHeaderCell::setDay(const DayAgenda& agenda, bool isToday, const QList<Item>& due, const CourseLookup& course,
                           const Calendar& calendar, int room)
{
    m_weekday->setText(DateText::text(u"EEE", agenda.date, calendar));
    m_badge->setDay(calendar.dateOf(agenda.date).day(), isToday);
    // A handful of chips per day: made afresh at each redraw.
    while (QLayoutItem* item = m_chips->takeAt(0)) {
        // takeAt() only detaches the layout item; the widget is still a child of the cell and has
        // to be deleted too.
        delete item->widget();
        delete item;
    }
    // Thousands of events or items on one day made a widget each, froze the page and pushed the grid out of view:
    // only what the room holds gets a widget.
    const qsizetype events = agenda.allDay.size();
    // With 3 events, 9 due items and room for 10, the 12 chips do not fit: 9 are shown, 3 events
    // and 6 due items, and the last row says "+3 more".
    const qsizetype shown = shownChips(events + due.size(), room);
    const qsizetype shownEvents = std::min(events, shown);
    for (qsizetype index = 0; index < shownEvents; ++index) {
        const ScheduleEvent& event = agenda.allDay[index];
        m_chips->addWidget(new EventChip(event.title, toQColor(event.color), this));
    }
    for (qsizetype index = 0; index < shown - shownEvents; ++index) {
        const Item& item = due[index];
        m_chips->addWidget(new DueChip(item, course ? course(item.groupID) : std::nullopt, this));
    }
    const qsizetype hidden = events + due.size() - shown;
    if (hidden > 0) {
        // Collecting stops at 21 titles, so thousands of hidden chips cost little here. The
        // tooltip takes its total from `hidden`, not from this list.
        QStringList titles;
        for (qsizetype index = shownEvents; index < events && titles.size() <= maximumListedTitles; ++index)
            titles.append(agenda.allDay[index].title);
        for (qsizetype index = shown - shownEvents; index < due.size() && titles.size() <= maximumListedTitles; ++index)
            titles.append(due[index].title);
        auto* more = new QLabel(moreText(hidden), this);
        // moreChips() finds the label by this name. No pointer is kept, since the next setDay()
        // deletes the label along with the chips.
        more->setObjectName(QStringLiteral("moreChips"));
        more->setTextFormat(Qt::PlainText);
        TextStyle(TextStyle::caption).apply(*more);
        more->setForegroundRole(QPalette::PlaceholderText);
        more->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        PlainToolTip::set(*more, moreToolTip(titles, hidden));
        m_chips->addWidget(more);
    }
}

// In 3 rows, 3 chips all show, but of 4 only 2 do, because the line takes the third row. A room of
// 1 counts as 2, which leaves one chip and the line.
qsizetype DayHeaderCell::shownChips(qsizetype chips, int room)
{
    const int rows = std::max(room, minimumChipRoom);
    return chips <= rows ? chips : rows - 1;
}

// The height of the top part depends on whether weekday and number are stacked, so the arrangement
// has to be settled before asking.
int DayHeaderCell::chipRoom(int height) const
{
    const QMargins margins = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    const int top = m_top->sizeHint().height();
    const int chip = QFontMetrics(TextStyle(TextStyle::caption).font(font())).height() + 2;
    const int free = height - margins.top() - margins.bottom() - top - spacing;
    // n chips have n - 1 gaps, so one gap is added before dividing: with 16 px chips, 3 px gaps
    // and 73 px free, 76 / 19 gives 4 rows. Too little or negative space ends at the minimum.
    return std::max(minimumChipRoom, (free + m_chips->spacing()) / (chip + m_chips->spacing()));
}

QString DayHeaderCell::moreText(qsizetype hidden)
{
    return QStringLiteral("+%1 more").arg(hidden);
}

QString DayHeaderCell::moreToolTip(const QStringList& hiddenTitles, qsizetype hidden)
{
    QStringList lines;
    for (qsizetype index = 0; index < hiddenTitles.size() && index < maximumListedTitles; ++index) {
        QString title = hiddenTitles[index].simplified();
        if (title.size() > 80) {
            // Keeps 79 units plus the ellipsis, or 78 when the 79th is the first half of a
            // surrogate pair, which a cut there would split.
            const qsizetype cut = title.at(78).isHighSurrogate() ? 78 : 79;
            title = title.left(cut) + QChar(0x2026);
        }
        lines.append(title);
    }
    // With 25 hidden chips and 20 titles listed, the last line reads "and 5 more".
    if (hidden > lines.size())
        lines.append(QStringLiteral("and %1 more").arg(hidden - lines.size()));
    return lines.join(QLatin1Char('\n'));
}

bool DayHeaderCell::isSideBySide() const
{
    return m_top->direction() == QBoxLayout::LeftToRight;
}

void DayHeaderCell::setSideBySide(bool sideBySide)
{
    const auto direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_top->direction() != direction)
        m_top->setDirection(direction);
}

// Compares size hints rather than current positions, so the answer is the same in either
// arrangement and cannot flip back and forth.
bool DayHeaderCell::fitsSideBySide() const
{
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    return m_weekday->sizeHint().width() + m_top->spacing() + m_badge->sizeHint().width() <= room;
}

QLabel* DayHeaderCell::moreChips() const
{
    return findChild<QLabel*>(QStringLiteral("moreChips"), Qt::FindDirectChildrenOnly);
}

// Read from the layout, so the chips come in shown order; the cast passes over due chips and the
// "+N more" label.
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
