#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/DayAgenda.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace wren {

class DayNumberBadge;
class DueChip;
class EventChip;

/// One day above its column: the abbreviated weekday and the day number (red for today), then a chip per
/// all-day event and one per open item due that day, at most `maximumDueChips` of them: beyond that, the first
/// few and a "+N more" line whose tooltip lists the rest. Margins 6, 3 px between the parts.
class DayHeaderCell final : public QWidget
{
    Q_OBJECT

public:
    using CourseLookup = std::function<std::optional<ItemGroup>(const std::optional<QUuid>&)>;

    /// Due chips shown in full; with more items due, one fewer and the "+N more" line.
    static constexpr int maximumDueChips = 5;
    /// Titles the "+N more" tooltip lists before it sums up the rest.
    static constexpr int maximumListedTitles = 20;

    explicit DayHeaderCell(QWidget* parent = nullptr);

    /// "+3 more", and the tooltip's lines: one title each, on one line, the rest summed up.
    static QString moreText(qsizetype hidden);
    static QString moreToolTip(const QList<Item>& hidden);

    /// Shows `agenda`'s day; `due` in its order, each item's course found through `course`.
    void setDay(const DayAgenda& agenda, bool isToday, const QList<Item>& due, const CourseLookup& course,
                const Calendar& calendar);

    QLabel* weekdayLabel() const { return m_weekday; }
    DayNumberBadge* badge() const { return m_badge; }
    QList<EventChip*> eventChips() const;
    QList<DueChip*> dueChips() const;
    /// The "+N more" line; nothing while every due item has its chip.
    QLabel* moreDue() const;

private:
    QLabel* m_weekday;
    DayNumberBadge* m_badge;
    QVBoxLayout* m_chips;
};

} // namespace wren
