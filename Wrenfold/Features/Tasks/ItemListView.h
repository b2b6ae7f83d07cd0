#pragma once

#include "WrenCore/Item.h"

#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QUuid>

#include <optional>

namespace wren {

class ItemListModel;
class LibraryModel;

/// The task list: no selection; a click on a row's toggle ticks it off or on, a double-click elsewhere on an item
/// row asks to edit it, Space toggles the current row, Return edits it, Delete (or Backspace) deletes it as the
/// menu's "Delete" does, and the context menu (a right click, or
/// the Menu key and Shift+F10 for the current row) offers "Edit…", "Mark as Done" or "Mark as Not Done" and
/// "Delete". A reset of the model keeps the scroll position and the current item; when that item leaves, the row
/// now in its place is current, and the item is current again when it comes back.
class ItemListView final : public QListView
{
    Q_OBJECT

public:
    ItemListView(LibraryModel& library, ItemListModel& model, QWidget* parent = nullptr);

    /// The context menu of the row at `index`, for the caller to show and delete; null on a header.
    class QMenu* makeMenu(int index);
    /// The menu shown last, while it is open.
    class QMenu* shownMenu() const;

Q_SIGNALS:
    void editRequested(const wren::Item& item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// Entering the list lands on its first item, never on a section header.
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    std::optional<Item> itemAt(const QModelIndex& index) const;
    /// After a reset: the current row again, by item; else the row now in its place.
    void keepPlace();
    /// The item row at `row` or after it, else the last one before it; -1 when the list holds no item.
    int itemRowNear(int row) const;
    /// Shows the row's menu at `viewportPoint`; nothing on a header or outside the rows.
    void popupMenu(const QModelIndex& index, QPoint viewportPoint);
    /// Where a menu opened from the keyboard appears: inside the row, below its title.
    QPoint keyboardMenuPoint(const QModelIndex& index) const;

    LibraryModel& m_library;
    ItemListModel& m_model;
    std::optional<QUuid> m_keptCurrent;
    int m_keptRow = -1;
    /// The item that was current when its row left the list, until it comes back.
    std::optional<QUuid> m_leftCurrent;
    bool m_placing = false;
    int m_keptScroll = 0;
    QPointer<QMenu> m_shownMenu;
};

} // namespace wren
