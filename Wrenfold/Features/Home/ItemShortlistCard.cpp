#include "Features/Home/ItemShortlistCard.h"

#include "Features/Home/HomeText.h"
#include "Features/Shared/LinkButton.h"
#include "Features/Shared/UiColor.h"
#include "Models/LibraryModel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wren {

ItemShortlistCard::ItemShortlistCard(const Texts& texts, LibraryModel& library, std::function<void()> openTasks,
                                     int limit, Instant now, const Calendar& calendar, QWidget* parent)
    : HomeCard(texts.title, texts.symbol, std::nullopt, parent), m_emptyText(texts.empty), m_library(library),
      m_openTasks(std::move(openTasks)), m_limit(limit), m_now(now), m_calendar(calendar)
{
    setObjectName(texts.objectName);
    setLink(CardLink{texts.link, [this] { this->openTasks(); }});
    // Each of the first deliveries would pick the list again; nothing shows before the library has loaded.
    pickAgainOn(&LibraryModel::isLoadedChanged);
}

void ItemShortlistCard::setNow(Instant now, const Calendar& calendar)
{
    m_now = now;
    m_calendar = calendar;
    refresh();
}

void ItemShortlistCard::pickAgainOn(void (LibraryModel::*signal)())
{
    connect(&m_library, signal, this, [this] {
        m_list.reset();
        refresh();
    });
}

const HomeLists::Shortlist& ItemShortlistCard::list()
{
    const Instant day = m_calendar.startOfDay(m_now);
    if (!m_list || !(m_listDay == day)) {
        m_list = pick();
        m_listDay = day;
    }
    return *m_list;
}

void ItemShortlistCard::showRows(bool loaded, const QList<QWidget*>& rows, qsizetype extra)
{
    const ContentBatch batch(*this);
    clearContent();
    m_rows.clear();
    m_empty = nullptr;
    m_more = nullptr;
    if (!loaded)
        return;
    if (rows.isEmpty()) {
        m_empty = homeLabel(m_emptyText, TextStyle::body);
        m_empty->setWordWrap(true);
        contentLayout()->addWidget(m_empty);
    }
    for (QWidget* row : rows) {
        m_rows.append(row);
        contentLayout()->addWidget(row);
    }
    if (extra > 0) {
        auto* more = new LinkButton(HomeText::moreText(extra));
        connect(more, &LinkButton::clicked, this, [this] { openTasks(); });
        m_more = more;
        contentLayout()->addWidget(more, 0, Qt::AlignLeft);
    }
    paletteChanged();
}

bool ItemShortlistCard::libraryLoaded() const
{
    return m_library.isLoaded();
}

void ItemShortlistCard::paletteChanged()
{
    if (m_empty)
        setHomeTextColor(*m_empty, UiColor::secondary(palette()));
}

void ItemShortlistCard::openTasks() const
{
    if (const std::function<void()> open = m_openTasks)
        open();
}

} // namespace wren
