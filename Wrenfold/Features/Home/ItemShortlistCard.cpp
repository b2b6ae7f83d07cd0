/*
 * Keeps the picked head of an item list for one day and puts it on the card, reusing the row
 * widgets that have not changed. A library signal or a new time leads to the subclass's refresh();
 * the header's showList() then takes the head from list(), compares it with what was last shown
 * and hands the rows to showRows(). That method swaps the card's content while the keyboard focus
 * and the kept widgets stay in place. The kept pick and the shown rows are the state these steps
 * share, so both are replaced only here.
 */
#include "Features/Home/ItemShortlistCard.h"

#include "Features/Home/HomeText.h"
#include "Features/Shared/LinkButton.h"
#include "Features/Shared/UiColor.h"
#include "Models/LibraryModel.h"

#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include <optional>

namespace wren {

// Does not show anything itself: refresh() is still pure virtual while this constructor runs. The
// library is held by reference and has to outlive the card.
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

// The kept pick is not thrown away here, because list() notices by itself when the new time falls
// on another day. Both values are set before refresh(), as the day is worked out from the two
// together.
void ItemShortlistCard::setNow(Instant now, const Calendar& calendar)
{
    m_now = now;
    m_calendar = calendar;
    refresh();
}

void ItemShortlistCard::pickAgainOn(void (LibraryModel::*signal)())
{
    connect(&m_library, signal, this, [this] {
        // Without the reset, list() would return the kept pick for the rest of the day and the
        // changed items would not show.
        m_list.reset();
        refresh();
    });
}

const HomeLists::Shortlist& ItemShortlistCard::list()
{
    // The start of the day is the key of the kept pick: going from 09:00:00 to 09:00:30 gives the
    // same start and keeps it, while passing midnight gives another and picks again. A calendar
    // that starts the day at another instant does so too.
    const Instant day = m_calendar.startOfDay(m_now);
    if (!m_list || !(m_listDay == day)) {
        m_list = pick();
        m_listDay = day;
    }
    // The reference points into the kept pick, so it holds only until the next pick or reset.
    return *m_list;
}

// The order matters: note the focus, take the old content out, put kept and new widgets in, move
// the focus, and only then drop what is left over.
void ItemShortlistCard::showRows(bool loaded, const QList<ShownRow>& rows, qsizetype extra)
{
    // Where the keyboard focus is among the rows: hiding its row first would send it down the page.
    const QWidget* focus = QApplication::focusWidget();
    qsizetype focusedIndex = -1;
    for (qsizetype index = 0; focus && index < m_rows.size(); ++index) {
        // The row may have been deleted meanwhile, in which case the guarded pointer reads null.
        const QWidget* row = m_rows.at(index).widget.data();
        if (row && (row == focus || row->isAncestorOf(focus)))
            focusedIndex = index;
    }
    // Copied out now, since m_rows is cleared before the focus is placed again.
    const std::optional<QUuid> focusedItem =
        focusedIndex >= 0 ? std::optional<QUuid>(m_rows.at(focusedIndex).item) : std::nullopt;
    const bool focusOnMore = focus && m_more && (m_more == focus || m_more->isAncestorOf(focus));

    const QString moreText = extra > 0 ? HomeText::moreText(extra) : QString();
    const bool keepEmpty = loaded && rows.isEmpty() && m_empty != nullptr;
    // The link's text is set only when it is made, so another count needs a new link.
    const bool keepMore = loaded && extra > 0 && m_more != nullptr && m_moreText == moreText;
    const QList<QWidget*> old = takeContent();
    QSet<QWidget*> kept;
    // A row that showList() reused is among the old widgets; one it has just made is not.
    for (const ShownRow& row : rows) {
        if (old.contains(row.widget.data()))
            kept.insert(row.widget.data());
    }
    if (keepEmpty)
        kept.insert(m_empty);
    if (keepMore)
        kept.insert(m_more);
    // A batch hides the content while it is filled, and every row showing again is told to a reader anew: rows
    // that stay keep showing, and the few new ones show as they come.
    std::optional<ContentBatch> batch;
    if (kept.isEmpty())
        batch.emplace(*this);
    // Forgetting the pointers deletes nothing: the widgets are still in `old`, and the null makes
    // the code below build new ones.
    m_rows.clear();
    if (!keepEmpty)
        m_empty = nullptr;
    if (!keepMore)
        m_more = nullptr;
    if (loaded) {
        if (rows.isEmpty()) {
            if (!m_empty) {
                m_empty = homeLabel(m_emptyText, TextStyle::body);
                m_empty->setWordWrap(true);
            }
            contentLayout()->addWidget(m_empty);
        }
        for (const ShownRow& row : rows) {
            m_rows.append(row);
            contentLayout()->addWidget(row.widget);
        }
        if (extra > 0) {
            if (!m_more) {
                auto* more = new LinkButton(moreText);
                connect(more, &LinkButton::clicked, this, [this] { openTasks(); });
                m_more = more;
                m_moreText = moreText;
            }
            contentLayout()->addWidget(m_more, 0, Qt::AlignLeft);
        }
        // The empty text gets its colour there, so a label made just now needs the call.
        paletteChanged();
    }
    if (!batch) {
        for (int index = 0; index < contentLayout()->count(); ++index) {
            QWidget* widget = contentLayout()->itemAt(index)->widget();
            // A new widget is hidden but lacks this attribute, which Qt sets once code shows or
            // hides a widget explicitly. One hidden on purpose therefore stays hidden.
            if (widget && widget->isHidden() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
                widget->show();
        }
    }
    if (focusedItem) {
        QWidget* target = nullptr;
        qsizetype place = -1;
        for (qsizetype index = 0; index < m_rows.size() && place < 0; ++index) {
            if (m_rows.at(index).item == *focusedItem)
                place = index;
        }
        // The item has left, so its place counts. With rows A, B, C and the focus in B (1), losing
        // B gives min(1, 1) = 1, which is C; with the focus in C (2), losing C gives min(2, 1) =
        // 1, which is B.
        if (place < 0 && !m_rows.isEmpty())
            place = std::min(focusedIndex, m_rows.size() - 1);
        if (place >= 0 && m_rows.at(place).widget) {
            QWidget* row = m_rows.at(place).widget;
            // The content stays shown while it holds the focus; its new rows show now, so they can take it.
            row->show();
            target = firstTabStop(*row);
        }
        // Reached with no rows left, or with a row that has nothing Tab can reach.
        if (!target)
            target = m_more ? m_more : link();
        if (target)
            target->setFocus(Qt::OtherFocusReason);
    } else if (focusOnMore) {
        QWidget* target = m_more ? m_more : link();
        if (target)
            target->setFocus(Qt::OtherFocusReason);
    }
    // Dropped last, when the focus has had its chance to move out of them.
    QList<QWidget*> gone;
    for (QWidget* widget : old) {
        if (!kept.contains(widget))
            gone.append(widget);
    }
    dropWidgets(gone);
}

qsizetype ItemShortlistCard::indexOf(const QList<Item>& items, const QUuid& id)
{
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items[index].id == id)
            return index;
    }
    return -1;
}

// Null also when the row's widget is gone, which makes showList() build a new one.
QWidget* ItemShortlistCard::shownRow(const QUuid& id) const
{
    for (const ShownRow& row : m_rows) {
        if (row.item == id)
            return row.widget.data();
    }
    return nullptr;
}

QWidget* ItemShortlistCard::firstTabStop(QWidget& row)
{
    for (QWidget* child : row.findChildren<QWidget*>()) {
        // The mask lets Qt::StrongFocus through, which contains the Tab bit, but not
        // Qt::ClickFocus. Child windows such as menus are not part of the row's own Tab order.
        if ((child->focusPolicy() & Qt::TabFocus) != 0 && child->isEnabled() && !child->isWindow())
            return child;
    }
    return nullptr;
}

bool ItemShortlistCard::libraryLoaded() const
{
    return m_library.isLoaded();
}

void ItemShortlistCard::paletteChanged()
{
    if (m_empty)
        setHomeTextColor(*m_empty, UiColor::secondary);
}

void ItemShortlistCard::openTasks() const
{
    // Called through a copy, which stays alive even if the call destroys the card; an empty
    // function is skipped.
    if (const std::function<void()> open = m_openTasks)
        open();
}

} // namespace wren
