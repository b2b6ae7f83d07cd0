#include "Features/Home/DueSoonCard.h"

#include "App/LibraryModel.h"
#include "Features/Home/DueSoonRow.h"
#include "Features/Home/HomeText.h"
#include "Features/Shared/DueText.h"
#include "Features/Shared/LinkButton.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/DueSection.h"
#include "WrenCore/HomeLists.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

DueSoonCard::DueSoonCard(LibraryModel& library, std::function<void()> openTasks, int limit, Instant now,
                         const Calendar& calendar, QWidget* parent)
    : HomeCard(QStringLiteral("Due soon"), QStringLiteral("checklist"), std::nullopt, parent), m_library(library),
      m_openTasks(std::move(openTasks)), m_limit(limit), m_now(now), m_calendar(calendar)
{
    setObjectName(QStringLiteral("dueSoonCard"));
    setLink(CardLink{QStringLiteral("All Tasks"), [this] {
                         if (const std::function<void()> open = m_openTasks)
                             open();
                     }});
    for (auto signal : {&LibraryModel::openItemsChanged, &LibraryModel::completedItemsChanged,
                        &LibraryModel::lingeringChanged, &LibraryModel::isLoadedChanged}) {
        connect(&m_library, signal, this, [this] {
            m_list.reset();
            refresh();
        });
    }
    refresh();
}

void DueSoonCard::setNow(Instant now, const Calendar& calendar)
{
    m_now = now;
    m_calendar = calendar;
    refresh();
}

const HomeLists::Shortlist& DueSoonCard::list()
{
    const Instant day = m_calendar.startOfDay(m_now);
    if (!m_list || !(m_listDay == day)) {
        m_list = HomeLists::dueSoon(m_library.visibleOpenItems(), m_now, days, m_calendar, m_limit);
        m_listDay = day;
    }
    return *m_list;
}

void DueSoonCard::refresh()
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
        shown.dueTexts.append(DueText::text(item, m_now, m_calendar).value_or(QString()) +
                              (dueSectionOf(item, m_now, m_calendar) == DueSection::overdue ? QStringLiteral("!") : QString()));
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
        m_empty = homeLabel(QStringLiteral("Nothing due in the next week."), TextStyle::body);
        m_empty->setWordWrap(true);
        contentLayout()->addWidget(m_empty);
    }
    for (const Item& item : std::as_const(shown.items)) {
        auto* row = new DueSoonRow(m_library, item, m_now, m_calendar);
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

QList<DueSoonRow*> DueSoonCard::rows() const
{
    QList<DueSoonRow*> rows;
    for (const QPointer<DueSoonRow>& row : m_rows) {
        if (row)
            rows.append(row);
    }
    return rows;
}

void DueSoonCard::paletteChanged()
{
    if (m_empty)
        setHomeTextColor(*m_empty, UiColor::secondary(palette()));
}

} // namespace wren
