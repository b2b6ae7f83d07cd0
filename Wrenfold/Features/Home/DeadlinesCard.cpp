#include "Features/Home/DeadlinesCard.h"

#include "Features/Home/DeadlineRow.h"
#include "Models/LibraryModel.h"

#include <algorithm>

namespace wren {

DeadlinesCard::DeadlinesCard(LibraryModel& library, std::function<void()> openTasks, int limit, Instant now,
                             const Calendar& calendar, QWidget* parent)
    : ItemShortlistCard(Texts{QStringLiteral("Assignments & exams"), QStringLiteral("hourglass"),
                              QStringLiteral("deadlinesCard"), QStringLiteral("All"),
                              QStringLiteral("No assignments or exams coming up.")},
                        library, std::move(openTasks), limit, now, calendar, parent)
{
    pickAgainOn(&LibraryModel::openItemsChanged);
    for (auto signal : {&LibraryModel::activeGroupsChanged, &LibraryModel::archivedGroupsChanged})
        connect(&library, signal, this, &DeadlinesCard::refresh);
    refresh();
}

HomeLists::Shortlist DeadlinesCard::pick() const
{
    return HomeLists::deadlines(library().openItems(), now(), calendar(), limit());
}

void DeadlinesCard::refresh()
{
    Shown shown;
    shown.loaded = library().isLoaded();
    if (shown.loaded) {
        const HomeLists::Shortlist& list = this->list();
        shown.items = list.items;
        shown.extra = std::max<qsizetype>(0, list.total - limit());
    }
    for (const Item& item : std::as_const(shown.items)) {
        if (!item.dueAt) {
            shown.countdowns.append(std::nullopt);
            shown.nudges.append(std::nullopt);
        } else {
            shown.countdowns.append(DeadlineCountdown::make(*item.dueAt, item.dueHasTime, now(), calendar()));
            shown.nudges.append(StartNudge::make(*item.dueAt, item.weight, now(), calendar()));
        }
        shown.courses.append(library().group(item.groupID));
    }
    if (m_shown && *m_shown == shown)
        return;
    m_shown = shown;

    QList<QWidget*> rows;
    for (qsizetype index = 0; index < shown.items.size(); ++index) {
        const Item& item = shown.items[index];
        if (item.dueAt)
            rows.append(new DeadlineRow(item, *item.dueAt, shown.courses[index], now(), calendar()));
    }
    showRows(shown.loaded, rows, shown.extra);
}

QList<DeadlineRow*> DeadlinesCard::rows() const
{
    return rowsAs<DeadlineRow>();
}

} // namespace wren
