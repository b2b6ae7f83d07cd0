/*
 * Shows tasks that fall due within `days`, on the same shortlist base as the deadlines card.
 * pick() narrows the library's visible open items, and refresh() gives each one a string key next
 * to the callback that builds its row.
 */
#include "Features/Home/DueSoonCard.h"

#include "Features/Home/DueSoonRow.h"
#include "Features/Shared/DueText.h"
#include "Models/LibraryModel.h"
#include "WrenCore/DueSection.h"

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
    showList(
        m_shown,
        [this](const Item& item) -> QString {
            // The row works out its overdue state once, when it is built, so the key has to change
            // when that state does. The appended "!" sees to it even if the due text reads the
            // same before and after. An item without due text gives an empty string.
            return DueText::text(item, now(), calendar()).value_or(QString()) +
                   (dueSectionOf(item, now(), calendar()) == DueSection::overdue ? QStringLiteral("!") : QString());
        },
        [this](const Item& item, const QString&) -> QWidget* {
            return new DueSoonRow(library(), item, now(), calendar());
        });
}

QList<DueSoonRow*> DueSoonCard::rows() const
{
    return rowsAs<DueSoonRow>();
}

} // namespace wren
