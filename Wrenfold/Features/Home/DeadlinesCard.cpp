/*
 * Fills a generic shortlist card with graded work. The base class gets the fixed texts, pick()
 * chooses the items, and refresh() hands over two callbacks: one gathers the details a row depends
 * on, the other builds the row from them. Both read the card's now() and calendar(), so countdown
 * and nudge are reckoned from the same moment.
 */
#include "Features/Home/DeadlinesCard.h"

#include "Features/Home/DeadlineRow.h"
#include "Models/LibraryModel.h"

namespace wren {

DeadlinesCard::DeadlinesCard(LibraryModel& library, std::function<void()> openTasks, int limit, Instant now,
                             const Calendar& calendar, QWidget* parent)
    : ItemShortlistCard(Texts{QStringLiteral("Assignments & exams"), QStringLiteral("hourglass"),
                              QStringLiteral("deadlinesCard"), QStringLiteral("All"),
                              QStringLiteral("No assignments or exams coming up.")},
                        library, std::move(openTasks), limit, now, calendar, parent)
{
    pickAgainOn(&LibraryModel::openItemsChanged);
    // pick() reads no groups, so a group change needs only refresh(), which looks up each item's
    // course again.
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
    showList(
        m_shown,
        [this](const Item& item) {
            Detail detail;
            // Countdown and nudge stay empty without a due date, and the row callback below
            // answers null for such an item.
            if (item.dueAt) {
                detail.countdown = DeadlineCountdown::make(*item.dueAt, item.dueHasTime, now(), calendar());
                detail.nudge = StartNudge::make(*item.dueAt, item.weight, now(), calendar());
            }
            detail.course = library().group(item.groupID);
            return detail;
        },
        [this](const Item& item, const Detail& detail) -> QWidget* {
            if (!item.dueAt)
                return nullptr;
            return new DeadlineRow(item, *item.dueAt, detail.course, now(), calendar());
        });
}

QList<DeadlineRow*> DeadlinesCard::rows() const
{
    return rowsAs<DeadlineRow>();
}

} // namespace wren
