/*
 * Builds the sheet's footer, kind names and the line for one item, whose removal date is reckoned
 * from its deletion time.
 */
#include "Features/Tasks/RecentlyDeletedText.h"

#include "Features/Shared/DateText.h"
#include "Features/Shared/ItemKindText.h"
#include "WrenStore/AppDatabase.h"

namespace wren {

// `m_relative` takes its locale from the member, since the parameter has been moved from by then;
// `m_calendar` must stay declared before it.
RecentlyDeletedText::RecentlyDeletedText(Calendar calendar)
    : m_calendar(std::move(calendar)), m_relative(m_calendar.locale())
{
}

QString RecentlyDeletedText::kindTitle(Item::Kind kind)
{
    return ItemKindText::name(kind);
}

QString RecentlyDeletedText::footer()
{
    return QStringLiteral("Items are removed for good %1 days after you delete them.")
        .arg(AppDatabase::deletedRetentionDays);
}

QString RecentlyDeletedText::detail(const Item& item, Instant now) const
{
    QString line = kindTitle(item.kind);
    if (!item.deletedAt)
        return line;
    const Instant deleted = *item.deletedAt;
    line += QStringLiteral(" \u00B7 deleted ") + m_relative.text(deleted, now, m_calendar);
    // An item deleted at noon on 11 March reads as removed on 10 April, 2,592,000 seconds later.
    line += QStringLiteral(" \u00B7 removed ") + DateText::text(u"yMMMd", deleted + retentionSeconds, m_calendar);
    return line;
}

} // namespace wren
