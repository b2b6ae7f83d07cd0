#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/DayAgenda.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace wren {

class DayNumberBadge;
class DueChip;
class EventChip;

/// One day above its column: the abbreviated weekday and the day number (red for today), then a chip per
/// all-day event and one per open item due that day, as many as the header's room holds. When they would take
/// more, the first ones and a "+N more" line in the last row, whose tooltip lists the rest. Margins 6, 3 px
/// between the parts. Where the week's cells are too narrow for the weekday and the day number side by side (a
/// small window, a large font), the header stacks them, so the number's capsule never covers the weekday.
class DayHeaderCell final : public QWidget
{
    Q_OBJECT

public:
    using CourseLookup = std::function<std::optional<ItemGroup>(const std::optional<QUuid>&)>;

    /// Chip rows a cell holds until the page knows its height.
    static constexpr int defaultChipRoom = 10;
    /// Chip rows a cell holds however small the page: one chip and the "+N more" line.
    static constexpr int minimumChipRoom = 2;
    /// Titles the "+N more" tooltip lists before it sums up the rest.
    static constexpr int maximumListedTitles = 20;

    explicit DayHeaderCell(QWidget* parent = nullptr);

    /// Chips shown of `chips` in `room` rows: all of them when they fit, else one row fewer, which the "+N more"
    /// line takes.
    static qsizetype shownChips(qsizetype chips, int room);
    /// "+3 more", and the tooltip's lines for `hidden` chips: one title each of the first `hiddenTitles`, on one
    /// line, the rest summed up.
    static QString moreText(qsizetype hidden);
    static QString moreToolTip(const QStringList& hiddenTitles, qsizetype hidden);

    /// Shows `agenda`'s day; `due` in its order, each item's course found through `course`; all-day chips first,
    /// then due chips, in at most `room` rows.
    void setDay(const DayAgenda& agenda, bool isToday, const QList<Item>& due, const CourseLookup& course,
                const Calendar& calendar, int room = defaultChipRoom);
    /// The chip rows that fit in a cell at most `height` tall.
    int chipRoom(int height) const;

    QLabel* weekdayLabel() const { return m_weekday; }
    DayNumberBadge* badge() const { return m_badge; }
    QList<EventChip*> eventChips() const;
    QList<DueChip*> dueChips() const;
    /// The "+N more" line; nothing while every event and due item has its chip.
    QLabel* moreChips() const;
    /// Whether the weekday and the day number stand side by side (else the number is under the weekday).
    bool isSideBySide() const;
    void setSideBySide(bool sideBySide);
    /// Whether the cell's width holds its weekday and day number side by side.
    bool fitsSideBySide() const;

private:
    QLabel* m_weekday;
    DayNumberBadge* m_badge;
    QBoxLayout* m_top;
    QVBoxLayout* m_chips;
};

} // namespace wren
