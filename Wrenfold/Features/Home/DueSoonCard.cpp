#include "Features/Home/DueSoonCard.h"

#include "Features/Home/DueSoonRow.h"
#include "Features/Shared/DueText.h"
#include "Models/LibraryModel.h"
#include "WrenCore/DueSection.h"

#include <algorithm>

namespace wren {

DueSoonCard::DueSoonCard(LibraryModel& library, std::function<void()> openTasks, int limit, Instant now,
                         const Calendar& calendar, QWidget* parent)
    : ItemShortlistCard(Texts{QStringLiteral("Due soon"), QStringLiteral("checklist"), QStringLiteral("dueSoonCard"),
                              QStringLiteral("All Tasks"), QStringLiteral("Nothing due in the next week.")},
                        library, std::move(openTasks), limit, now, calendar, parent)
{
    for (auto signal :
         {&LibraryModel::openItemsChanged, &LibraryModel::completedItemsChanged, &LibraryModel::lingeringChanged})
        pickAgainOn(signal);
    refresh();
}

HomeLists::Shortlist DueSoonCard::pick() const
{
    return HomeLists::dueSoon(library().visibleOpenItems(), now(), days, calendar(), limit());
}

void DueSoonCard::refresh()
{
    Shown shown;
    shown.loaded = library().isLoaded();
    if (shown.loaded) {
        const HomeLists::Shortlist& list = this->list();
        shown.items = list.items;
        shown.extra = std::max<qsizetype>(0, list.total - limit());
    }
    for (const Item& item : std::as_const(shown.items)) {
        shown.dueTexts.append(
            DueText::text(item, now(), calendar()).value_or(QString()) +
            (dueSectionOf(item, now(), calendar()) == DueSection::overdue ? QStringLiteral("!") : QString()));
    }
    if (m_shown && *m_shown == shown)
        return;
    m_shown = shown;

    QList<QWidget*> rows;
    for (const Item& item : std::as_const(shown.items))
        rows.append(new DueSoonRow(library(), item, now(), calendar()));
    showRows(shown.loaded, rows, shown.extra);
}

QList<DueSoonRow*> DueSoonCard::rows() const
{
    return rowsAs<DueSoonRow>();
}

} // namespace wren
