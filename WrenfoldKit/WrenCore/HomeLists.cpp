#include "WrenCore/HomeLists.h"

#include "WrenCore/ItemOrdering.h"
#include "WrenCore/TextRules.h"

#include <algorithm>
#include <vector>

namespace wren::HomeLists {

namespace {

/// The first `limit` of `kept` (pointers into one list, in its order) by `soonestFirst`, equal ones in list order.
Shortlist homeListsHead(std::vector<const Item*> kept, const Calendar& calendar, qsizetype limit)
{
    Shortlist head;
    head.total = qsizetype(kept.size());
    const auto count = std::min<size_t>(kept.size(), size_t(std::max<qsizetype>(limit, 0)));
    if (count == 0)
        return head;
    const TitleCollation titles(calendar.locale());
    // Pointers into one contiguous list: their order is the list's, which settles ties as a stable sort would.
    const auto before = [&](const Item* a, const Item* b) {
        if (ItemOrdering::soonestFirst(*a, *b, titles))
            return true;
        return !ItemOrdering::soonestFirst(*b, *a, titles) && std::less<const Item*>()(a, b);
    };
    std::partial_sort(kept.begin(), kept.begin() + qsizetype(count), kept.end(), before);
    head.items.reserve(qsizetype(count));
    for (size_t index = 0; index < count; ++index)
        head.items.append(*kept[index]);
    return head;
}

} // namespace

Shortlist dueSoon(const QList<Item>& items, Instant now, int days, const Calendar& calendar, qsizetype limit)
{
    // days + 1 must not overflow.
    if (days == std::numeric_limits<int>::max())
        return {};
    const std::optional<Instant> end = calendar.addDays(calendar.startOfDay(now), days + 1);
    if (!end)
        return {};
    std::vector<const Item*> kept;
    for (const Item& item : items) {
        if (item.kind == Item::Kind::task && !item.completedAt && item.dueAt && *item.dueAt < *end)
            kept.push_back(&item);
    }
    return homeListsHead(std::move(kept), calendar, limit);
}

Shortlist deadlines(const QList<Item>& items, Instant now, const Calendar& calendar, qsizetype limit)
{
    const Instant from = calendar.addDays(calendar.startOfDay(now), -7).value_or(now);
    std::vector<const Item*> kept;
    for (const Item& item : items) {
        const bool deadline = item.kind == Item::Kind::assignment || item.kind == Item::Kind::exam;
        if (deadline && !item.completedAt && item.dueAt && *item.dueAt >= from)
            kept.push_back(&item);
    }
    return homeListsHead(std::move(kept), calendar, limit);
}

} // namespace wren::HomeLists
