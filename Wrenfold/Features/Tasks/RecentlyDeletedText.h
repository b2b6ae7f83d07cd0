#pragma once

#include "Features/Shared/RelativeDateText.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QString>

namespace wren {

/// The texts of the Recently Deleted sheet, in one calendar, with one relative-date formatter.
class RecentlyDeletedText
{
public:
    /// 30 days of 24 hours: the store purges deleted items this long after their deletion.
    static constexpr double retentionSeconds = 2'592'000;

    explicit RecentlyDeletedText(Calendar calendar);

    /// "Task · deleted yesterday · removed 10 Apr 2025"; the kind alone for an item that is not deleted.
    QString detail(const Item& item, Instant now) const;
    /// "Items are removed for good 30 days after you delete them."
    static QString footer();
    /// "Task", "Assignment", "Exam".
    static QString kindTitle(Item::Kind kind);

private:
    Calendar m_calendar;
    RelativeDateText m_relative;
};

} // namespace wren
