#include "Features/Home/DeadlinesCard.h"

#include "App/LibraryModel.h"
#include "Features/Home/DeadlineRow.h"
#include "Features/Home/HomeText.h"
#include "Features/Shared/LinkButton.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/HomeLists.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

DeadlinesCard::DeadlinesCard(LibraryModel& library, std::function<void()> openTasks, int limit, Instant now,
                             const Calendar& calendar, QWidget* parent)
    : HomeCard(QStringLiteral("Assignments & exams"), QStringLiteral("hourglass"), std::nullopt, parent),
      m_library(library), m_openTasks(std::move(openTasks)), m_limit(limit), m_now(now), m_calendar(calendar)
{
    setObjectName(QStringLiteral("deadlinesCard"));
    setLink(CardLink{QStringLiteral("All"), [this] {
                         if (const std::function<void()> open = m_openTasks)
                             open();
                     }});
    for (auto signal : {&LibraryModel::openItemsChanged, &LibraryModel::isLoadedChanged}) {
        connect(&m_library, signal, this, [this] {
            m_list.reset();
            refresh();
        });
    }
    for (auto signal : {&LibraryModel::activeGroupsChanged, &LibraryModel::archivedGroupsChanged})
        connect(&m_library, signal, this, &DeadlinesCard::refresh);
    refresh();
}

void DeadlinesCard::setNow(Instant now, const Calendar& calendar)
{
    m_now = now;
    m_calendar = calendar;
    refresh();
}

const HomeLists::Shortlist& DeadlinesCard::list()
{
    const Instant day = m_calendar.startOfDay(m_now);
    if (!m_list || !(m_listDay == day)) {
        m_list = HomeLists::deadlines(m_library.openItems(), m_now, m_calendar, m_limit);
        m_listDay = day;
    }
    return *m_list;
}

void DeadlinesCard::refresh()
{
    Shown shown;
    shown.loaded = m_library.isLoaded();
    // Nothing shows before then, and each of the first deliveries would pick the list again.
    if (shown.loaded) {
        const HomeLists::Shortlist& list = this->list();
        shown.items = list.items;
        shown.extra = std::max<qsizetype>(0, list.total - m_limit);
    }
    for (const Item& item : std::as_const(shown.items)) {
        if (!item.dueAt) {
            shown.countdowns.append(std::nullopt);
            shown.nudges.append(std::nullopt);
        } else {
            shown.countdowns.append(DeadlineCountdown::make(*item.dueAt, item.dueHasTime, m_now, m_calendar));
            shown.nudges.append(StartNudge::make(*item.dueAt, item.weight, m_now, m_calendar));
        }
        shown.courses.append(m_library.group(item.groupID));
    }
    if (m_shown && *m_shown == shown)
        return;
    m_shown = shown;

    clearContent();
    m_rows.clear();
    m_empty = nullptr;
    m_more = nullptr;
    // Nothing until the lists have arrived, rather than a moment of "nothing due".
    if (!shown.loaded)
        return;
    if (shown.items.isEmpty()) {
        m_empty = homeLabel(QStringLiteral("No assignments or exams coming up."), TextStyle::body);
        m_empty->setWordWrap(true);
        contentLayout()->addWidget(m_empty);
    }
    for (qsizetype index = 0; index < shown.items.size(); ++index) {
        const Item& item = shown.items[index];
        if (!item.dueAt)
            continue;
        auto* row = new DeadlineRow(item, *item.dueAt, shown.courses[index], m_now, m_calendar);
        m_rows.append(row);
        contentLayout()->addWidget(row);
    }
    if (shown.extra > 0) {
        auto* more = new LinkButton(HomeText::moreText(shown.extra));
        connect(more, &LinkButton::clicked, this, [this] {
            if (const std::function<void()> open = m_openTasks)
                open();
        });
        m_more = more;
        contentLayout()->addWidget(more, 0, Qt::AlignLeft);
    }
    paletteChanged();
}

QList<DeadlineRow*> DeadlinesCard::rows() const
{
    QList<DeadlineRow*> rows;
    for (const QPointer<DeadlineRow>& row : m_rows) {
        if (row)
            rows.append(row);
    }
    return rows;
}

void DeadlinesCard::paletteChanged()
{
    if (m_empty)
        setHomeTextColor(*m_empty, UiColor::secondary(palette()));
}

} // namespace wren
