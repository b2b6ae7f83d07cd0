#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/DueSection.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QList>

#include <vector>

namespace wren {

class TitleCollation;

/// One section of the task list and its items.
struct ItemSection
{
    DueSection section = DueSection::noDate;
    QList<Item> items;

    bool operator==(const ItemSection&) const = default;
};

/// One due section as positions in the list its items come from.
struct ItemSectionOrder
{
    DueSection section = DueSection::noDate;
    std::vector<qsizetype> positions;

    bool operator==(const ItemSectionOrder&) const = default;
};

/// The one order of items, and the task list's sections.
namespace ItemOrdering {

/// Strict order for sorting: dated before undated, earlier due moment first, then high priority first, then
/// titles in the locale's order for names. `dueHasTime` plays no part. Equal items are unordered both ways, so a
/// stable sort keeps their input order.
bool soonestFirst(const Item& a, const Item& b, const TitleCollation& titles);

/// The items grouped by due section, sections in display order and only those that hold items; each section
/// sorted stably with `soonestFirst` in the calendar's locale. Filters nothing.
QList<ItemSection> sections(const QList<Item>& items, Instant now, const Calendar& calendar);

/// The positions of `items` in the order of a stable sort with `soonestFirst` in `locale`, leaving the items
/// where they are. A title's collation key is made once however often it occurs, and the comparisons read only
/// numbers, so a long list costs a key per distinct title rather than a collation at every comparison.
std::vector<qsizetype> sortedOrder(const QList<Item>& items, const QLocale& locale);

/// The same order for only the items at `positions`; items `soonestFirst` finds equal keep their order in
/// `positions`.
std::vector<qsizetype> sortedOrder(const QList<Item>& items, std::vector<qsizetype> positions, const QLocale& locale);

/// `sections` of `items` already ordered by `order` (from `sortedOrder` in the calendar's locale): a section of a
/// sorted list is itself sorted, so a new moment only places the items again, and no item is copied.
std::vector<ItemSectionOrder> sectionOrders(const QList<Item>& items, const std::vector<qsizetype>& order, Instant now,
                                            const Calendar& calendar);

} // namespace ItemOrdering

} // namespace wren
