#pragma once

#include "Features/Home/HomeCard.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/HomeLists.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QList>
#include <QPointer>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

class QLabel;

namespace wren {

class LibraryModel;

/// A home card showing the head of one of the library's item lists: at most `limit` rows, a text when the list is
/// empty and "N more…" for the rest, both links opening the Tasks page. Nothing shows until the library's first
/// data, rather than a moment of "nothing due". The head is picked again only when the items or the day change.
class ItemShortlistCard : public HomeCard
{
    Q_OBJECT

public:
    void setNow(Instant now, const Calendar& calendar);
    /// Shows the list again for the card's `now`; a list showing the same rows is left as it is.
    virtual void refresh() = 0;

    /// The empty list's text; null while rows show.
    QLabel* emptyLabel() const { return m_empty; }
    /// "N more…"; null unless the list is longer than the limit.
    QWidget* moreLink() const { return m_more; }

protected:
    struct Texts
    {
        QString title;
        QString symbol;
        QString objectName;
        QString link;
        QString empty;
    };

    ItemShortlistCard(const Texts& texts, LibraryModel& library, std::function<void()> openTasks, int limit,
                      Instant now, const Calendar& calendar, QWidget* parent);

    /// The list is picked again, and shown, when the library sends `signal`.
    void pickAgainOn(void (LibraryModel::*signal)());
    /// The head of the list, kept until the items or the day change: it depends on nothing else, and picking it
    /// from thousands of items at every 30-second redraw would cost a frame.
    const HomeLists::Shortlist& list();
    /// Picks the head of the list from the library for the card's `now`.
    virtual HomeLists::Shortlist pick() const = 0;
    /// What the card shows: the head of the list (nothing before the library's first data), what each row reads
    /// besides its item, and how many items more there are.
    template <typename Detail> struct Shown
    {
        bool loaded = false;
        QList<Item> items;
        QList<Detail> details;
        qsizetype extra = 0;
        bool operator==(const Shown&) const = default;
    };

    /// Shows the head of the list for the card's `now`: `describe(item)` gives what a row reads besides its item,
    /// `makeRow(item, detail)` the row (null: none). A head that `shown` already holds is left as it is, so the
    /// 30-second redraw rebuilds no rows.
    template <typename Detail, typename Describe, typename MakeRow>
    void showList(std::optional<Shown<Detail>>& shown, Describe describe, MakeRow makeRow)
    {
        Shown<Detail> next;
        next.loaded = libraryLoaded();
        if (next.loaded) {
            const HomeLists::Shortlist& head = list();
            next.items = head.items;
            next.extra = std::max<qsizetype>(0, head.total - m_limit);
        }
        for (const Item& item : std::as_const(next.items))
            next.details.append(describe(item));
        if (shown && *shown == next)
            return;
        const std::optional<Shown<Detail>> previous = std::exchange(shown, next);
        QList<ShownRow> rows;
        for (qsizetype index = 0; index < next.items.size(); ++index) {
            const Item& item = next.items[index];
            // A row that would read the same stays: a new one would be told to a reader all over again.
            QWidget* row = nullptr;
            if (previous) {
                const qsizetype before = indexOf(previous->items, item.id);
                if (before >= 0 && previous->items[before] == item && previous->details[before] == next.details[index])
                    row = shownRow(item.id);
            }
            if (row == nullptr)
                row = makeRow(item, next.details[index]);
            if (row != nullptr)
                rows.append(ShownRow{row, item.id});
        }
        showRows(next.loaded, rows, next.extra);
    }

    template <typename Row> QList<Row*> rowsAs() const
    {
        QList<Row*> rows;
        for (const ShownRow& row : m_rows) {
            if (auto* typed = qobject_cast<Row*>(row.widget.data()))
                rows.append(typed);
        }
        return rows;
    }

    LibraryModel& library() const { return m_library; }
    Instant now() const { return m_now; }
    const Calendar& calendar() const { return m_calendar; }
    int limit() const { return m_limit; }

    void paletteChanged() override;

private:
    /// A row shown and the item it shows.
    struct ShownRow
    {
        QPointer<QWidget> widget;
        QUuid item;
    };

    /// The index of the item `id` in `items`, or -1.
    static qsizetype indexOf(const QList<Item>& items, const QUuid& id);
    /// The row shown for the item `id`, or null.
    QWidget* shownRow(const QUuid& id) const;
    /// Replaces the content with `rows` (none: the empty text) and "N more…" for `extra` items more; with
    /// `loaded` false, with nothing. A focus inside the old rows moves to the same item's row, else to the row
    /// now in its place (the next one), else to the last row, else to the header link: the student keeps their
    /// place as a ticked task leaves. Rows already shown stay as they are, and so do the empty text and "N more…"
    /// when they read the same.
    void showRows(bool loaded, const QList<ShownRow>& rows, qsizetype extra);
    /// The first control of `row` that Tab reaches; null when it has none.
    static QWidget* firstTabStop(QWidget& row);
    /// Whether the library has delivered its first items.
    bool libraryLoaded() const;
    void openTasks() const;

    QString m_emptyText;
    LibraryModel& m_library;
    std::function<void()> m_openTasks;
    int m_limit;
    Instant m_now;
    Calendar m_calendar;
    std::optional<HomeLists::Shortlist> m_list;
    Instant m_listDay;
    QList<ShownRow> m_rows;
    QLabel* m_empty = nullptr;
    QWidget* m_more = nullptr;
    QString m_moreText;
};

} // namespace wren
