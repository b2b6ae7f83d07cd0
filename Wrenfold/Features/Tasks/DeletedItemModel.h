#pragma once

#include "Features/Tasks/RecentlyDeletedText.h"
#include "WrenCore/Item.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>

namespace wren {

class LibraryModel;

/// The deleted items as `LibraryModel::deletedItems` gives them, most recently deleted first; a row's detail line
/// is worked out when it is asked for, measured from the clock's current reading.
class DeletedItemModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { DetailRole = Qt::UserRole + 1 };

    DeletedItemModel(LibraryModel& library, Calendar calendar, std::function<Instant()> now, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Item& item(int row) const { return m_items[row]; }

private:
    LibraryModel& m_library;
    RecentlyDeletedText m_text;
    std::function<Instant()> m_now;
    QList<Item> m_items;
};

} // namespace wren
