/*
 * Serves a held copy of the library's deleted items as a flat list and replaces the whole copy
 * when the library reports a change. The detail text is not stored: data reads the clock on each
 * request for it.
 */
#include "Features/Tasks/DeletedItemModel.h"

#include "Features/Shared/PlainToolTip.h"
#include "Models/LibraryModel.h"

namespace wren {

DeletedItemModel::DeletedItemModel(LibraryModel& library, Calendar calendar, std::function<Instant()> now,
                                   QObject* parent)
    : QAbstractListModel(parent), m_library(library), m_text(std::move(calendar)), m_now(std::move(now)),
      m_items(library.deletedItems())
{
    connect(&m_library, &LibraryModel::deletedItemsChanged, this, [this] {
        // The copy is swapped between the two reset calls, so views drop their old indexes before
        // rows change or vanish.
        beginResetModel();
        m_items = m_library.deletedItems();
        endResetModel();
    });
}

int DeletedItemModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant DeletedItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Item& shown = m_items[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return shown.title;
    case DetailRole:
        return m_text.detail(shown, m_now());
    case Qt::ToolTipRole:
        return PlainToolTip::text(shown.title);
    case Qt::AccessibleTextRole:
        return QString(shown.title + QStringLiteral(", ") + m_text.detail(shown, m_now()));
    default:
        return {};
    }
}

} // namespace wren
