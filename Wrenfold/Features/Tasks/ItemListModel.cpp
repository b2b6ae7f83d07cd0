/*
 * Flattens the library's open and completed items into one list of header rows and item rows.
 * Library signals, the filter, the completed switch and the clock all lead to rebuild, which
 * redoes only as much as the change calls for and resets the model. Item rows hold pointers into
 * m_open and m_completed, so those lists must not be changed or detached while rows refer to them.
 */
#include "Features/Tasks/ItemListModel.h"

#include "Features/Shared/PlainToolTip.h"
#include "Models/LibraryModel.h"

#include <utility>

namespace wren {

ItemListModel::ItemListModel(LibraryModel& library, Instant now, Calendar calendar, QObject* parent)
    : QAbstractListModel(parent), m_library(library), m_now(now), m_calendar(std::move(calendar))
{
    for (auto signal : {&LibraryModel::openItemsChanged, &LibraryModel::completedItemsChanged,
                        &LibraryModel::lingeringChanged})
        connect(&m_library, signal, this, [this] { rebuild(Refresh::order); });
    // Course names and colours are read while painting; a reset repaints them.
    for (auto signal : {&LibraryModel::activeGroupsChanged, &LibraryModel::archivedGroupsChanged})
        connect(&m_library, signal, this, [this] { rebuild(Refresh::rows); });
    rebuild(Refresh::order);
}

QString ItemListModel::header(DueSection section)
{
    switch (section) {
    case DueSection::overdue:
        return QStringLiteral("Overdue");
    case DueSection::today:
        return QStringLiteral("Today");
    case DueSection::thisWeek:
        return QStringLiteral("This Week");
    case DueSection::later:
        return QStringLiteral("Later");
    case DueSection::noDate:
        return QStringLiteral("No Date");
    }
    return {};
}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // A row has either a header text or an item, never both, and a header's item pointer is null.
    // The header must be tested before the item is read.
    const Row& shown = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shown.header ? *shown.header : shown.item->title;
    case Qt::ToolTipRole:
        return shown.header ? QVariant() : QVariant(PlainToolTip::text(shown.item->title));
    case Qt::AccessibleTextRole:
        return shown.header ? *shown.header : itemRow(index.row()).look(m_calendar).accessibleName;
    case ItemIdRole:
        return shown.header ? QVariant() : QVariant(shown.item->id);
    case IsHeaderRole:
        return shown.header.has_value();
    default:
        return {};
    }
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Headers stay enabled but cannot be selected, so a selection holds items only.
    return row(index.row()).header ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// The row must be an item row: the pointer is followed unchecked. data looks at the header first
// for this reason.
ItemRow ItemListModel::itemRow(int index) const
{
    const Row& shown = row(index);
    return ItemRow{*shown.item, m_library.group(shown.item->groupID), m_now, shown.isOverdue};
}

int ItemListModel::rowOf(const QUuid& id) const
{
    for (size_t index = 0; index < m_rows.size(); ++index) {
        if (!m_rows[index].header && m_rows[index].item->id == id)
            return static_cast<int>(index);
    }
    // Also the answer for an item that exists but is left out by the filter or the completed
    // switch.
    return -1;
}

QStringList ItemListModel::headers() const
{
    QStringList result;
    for (const Row& shown : m_rows) {
        if (shown.header)
            result << *shown.header;
    }
    return result;
}

void ItemListModel::setFilter(const ItemFilter& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    rebuild(Refresh::rows);
}

void ItemListModel::setShowCompleted(bool show)
{
    if (show == m_showCompleted)
        return;
    m_showCompleted = show;
    rebuild(Refresh::rows);
}

void ItemListModel::setNow(Instant now, const Calendar& calendar)
{
    // Showing the page steps the timeline too; the same moment needs no new sections.
    if (now == m_now && calendar == m_calendar)
        return;
    // The order depends on the locale alone; a new moment only places the items in their sections again.
    const bool sameOrder = calendar.locale() == m_calendar.locale();
    // Both members are set before rebuild, which reads them to place the items in sections.
    m_now = now;
    m_calendar = calendar;
    rebuild(sameOrder ? Refresh::sections : Refresh::order);
}

// The levels build on each other: order fetches and sorts the open items, then regroups them;
// sections regroups the held items; rows only filters again. A new m_open must always be followed
// by new sections, because these store positions in it.
void ItemListModel::rebuild(Refresh refresh)
{
    // Rows point into the lists replaced here: the view reads its current row before the reset begins.
    beginResetModel();
    if (refresh == Refresh::order) {
        m_open = m_library.visibleOpenItems();
        m_order = ItemOrdering::sortedOrder(m_open, m_calendar.locale());
    }
    if (refresh != Refresh::rows)
        m_sections = ItemOrdering::sectionOrders(m_open, m_order, m_now, m_calendar);
    m_rows.clear();
    m_completed = m_library.completedItems();
    // Room for the items, one header per due section and one for "Completed".
    m_rows.reserve(size_t(m_library.openItems().size() + m_completed.size()) + allDueSections.size() + 1);
    m_openListEmpty = true;
    for (const ItemSectionOrder& section : m_sections) {
        // The header waits for the first matching item, so a section the filter empties leaves no
        // header. With two matches in Today and none in Overdue, the rows are "Today" and its two
        // items.
        bool headed = false;
        for (const qsizetype position : section.positions) {
            // at() does not detach the list. A detach here would move the items and leave the
            // pointers in earlier rows dangling.
            const Item& item = m_open.at(position);
            if (!m_filter.matches(item))
                continue;
            if (!headed) {
                m_rows.push_back(Row{header(section.section), nullptr, false});
                headed = true;
            }
            m_rows.push_back(Row{std::nullopt, &item, section.section == DueSection::overdue});
        }
        // Stays true only if no section got a header, that is, no open item passed the filter.
        m_openListEmpty = m_openListEmpty && !headed;
    }
    m_completedShown = false;
    if (m_showCompleted) {
        const QSet<QUuid>& lingering = m_library.lingering();
        // as_const keeps the loop from detaching m_completed, since rows store the addresses of
        // its items.
        for (const Item& item : std::as_const(m_completed)) {
            // Items still marked as lingering are left out here; lingeringChanged triggers a
            // rebuild that can bring them in.
            if (lingering.contains(item.id) || !m_filter.matches(item))
                continue;
            if (!m_completedShown) {
                m_rows.push_back(Row{QStringLiteral("Completed"), nullptr, false});
                m_completedShown = true;
            }
            m_rows.push_back(Row{std::nullopt, &item, false});
        }
    }
    endResetModel();
    // Sent after the reset has ended, so receivers can already read the new rows and flags.
    Q_EMIT rowsRebuilt();
}

} // namespace wren
