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
/// all-day event and one per open item due that day. Margins 6, 3 px between the parts.
class DayHeaderCell final : public QWidget
{
    Q_OBJECT

public:
    using CourseLookup = std::function<std::optional<ItemGroup>(const std::optional<QUuid>&)>;

    explicit DayHeaderCell(QWidget* parent = nullptr);

    /// Shows `agenda`'s day; `due` in its order, each item's course found through `course`.
    void setDay(const DayAgenda& agenda, bool isToday, const QList<Item>& due, const CourseLookup& course,
                const Calendar& calendar);

    QLabel* weekdayLabel() const { return m_weekday; }
    DayNumberBadge* badge() const { return m_badge; }
    QList<EventChip*> eventChips() const;
    QList<DueChip*> dueChips() const;

private:
    QLabel* m_weekday;
    DayNumberBadge* m_badge;
    QVBoxLayout* m_chips;
};

} // namespace wren
