#pragma once

#include "Features/Shared/ThemeColor.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"

#include <QString>

#include <optional>

namespace wren {

/// The colours a row's parts take; the painter resolves them against the palette it draws with.
enum class ItemRowTone { primary, secondary, accent, red };

/// Everything one painted row of the task list shows, worked out from the item alone.
struct ItemRowLook
{
    QString toggleSymbol; // "circle" or "checkmark.circle.fill"
    ItemRowTone toggleTone = ItemRowTone::secondary;
    QString toggleAccessibleName; // "Mark as done" / "Mark as not done"
    QString title;                // verbatim
    bool struck = false;
    ItemRowTone titleTone = ItemRowTone::primary;
    bool highPriority = false;
    std::optional<QString> kindBadge; // "Assignment", "Exam"; tasks have none
    std::optional<QString> courseName;
    ThemeColor courseColor;
    std::optional<QString> weight; // "12.5%"
    std::optional<QString> place;
    std::optional<QString> due;
    ItemRowTone dueTone = ItemRowTone::secondary;
    /// What a screen reader says for the whole row.
    QString accessibleName;

    bool hasBadges() const { return kindBadge || courseName || weight || place; }
    bool operator==(const ItemRowLook&) const = default;
};

/// One line of the task list: the item, its course (active or archived, as the library finds it), the moment of
/// the page's current tick and whether the page lists it under "Overdue".
struct ItemRow
{
    Item item;
    std::optional<ItemGroup> course;
    Instant now;
    bool isOverdue = false;

    /// The row's look: the state table (open, overdue, done), the badges and the due label in `calendar`.
    ItemRowLook look(const Calendar& calendar) const;

    /// A weight as the row shows it: the locale's decimal, at most three fraction digits, shortest form, then "%".
    static QString weightText(double weight, const QLocale& locale);
};

} // namespace wren
