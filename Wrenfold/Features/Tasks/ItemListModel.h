#pragma once

#include "Features/Tasks/ItemRow.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ItemFilter.h"
#include "WrenCore/ItemOrdering.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <vector>

namespace wren {

class LibraryModel;

/// The task list as flat rows: each section's header, then its items. The due sections come from
/// `ItemOrdering::sections` of the unfiltered open list, kept until the library or the clock changes, so a new
/// filter only filters them (the order inside a section survives). "Completed" follows when it is on and
/// something passes the filter. Every change resets the model; the view keeps its place by item id.
class ItemListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    /// A header row names its section; an item row points into the model's own copies of the lists, which
    /// live until the next rebuild.
    struct Row
    {
        std::optional<QString> header;
        const Item* item = nullptr;
        bool isOverdue = false;
    };

    enum Role { ItemIdRole = Qt::UserRole + 1, IsHeaderRole };

    ItemListModel(LibraryModel& library, Instant now, Calendar calendar, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const Row& row(int index) const { return m_rows[static_cast<size_t>(index)]; }
    /// The item row's inputs, with its course as the library finds it.
    ItemRow itemRow(int index) const;
    /// The row of the item with `id`, or -1.
    int rowOf(const QUuid& id) const;
    /// The headers shown, in order.
    QStringList headers() const;

    const ItemFilter& filter() const { return m_filter; }
    void setFilter(const ItemFilter& filter);
    bool showCompleted() const { return m_showCompleted; }
    void setShowCompleted(bool show);
    Instant now() const { return m_now; }
    const Calendar& calendar() const { return m_calendar; }
    /// A timeline step: sections are worked out anew for a new `now` or calendar.
    void setNow(Instant now, const Calendar& calendar);

    /// No open item passes the filter.
    bool openListEmpty() const { return m_openListEmpty; }
    bool showsCompletedSection() const { return m_completedShown; }

    /// The header of a due section.
    static QString header(DueSection section);

Q_SIGNALS:
    /// After every reset.
    void rowsRebuilt();

private:
    /// What a rebuild computes again before the rows.
    enum class Refresh {
        rows,
        /// The sections, from the kept order (a new moment).
        sections,
        /// The order of the open items, then the sections (a change of the library or the locale).
        order,
    };
    void rebuild(Refresh refresh);

    LibraryModel& m_library;
    Instant m_now;
    Calendar m_calendar;
    ItemFilter m_filter;
    bool m_showCompleted = false;
    QList<Item> m_open;                       // the visible open items; shares the library's list
    std::vector<qsizetype> m_order;           // positions in m_open in the one order
    std::vector<ItemSectionOrder> m_sections; // unfiltered, for m_now
    QList<Item> m_completed;                  // shares the library's list
    std::vector<Row> m_rows;
    bool m_openListEmpty = true;
    bool m_completedShown = false;
};

} // namespace wren
