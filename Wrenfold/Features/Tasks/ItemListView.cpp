#include "Features/Tasks/ItemListView.h"

#include "Features/Shared/RowFocusEcho.h"
#include "Features/Tasks/ItemListModel.h"
#include "Features/Tasks/ItemRowDelegate.h"
#include "Features/Tasks/ItemRowGeometry.h"
#include "Models/LibraryModel.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

namespace wren {

ItemListView::ItemListView(LibraryModel& library, ItemListModel& model, QWidget* parent)
    : QListView(parent), m_library(library), m_model(model)
{
    setObjectName(QStringLiteral("itemList"));
    setAccessibleName(QStringLiteral("Tasks"));
    RowFocusEcho::install(*this);
    setModel(&m_model);
    setItemDelegate(new ItemRowDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The model resets on every change; the student's place in the list must not jump.
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keptScroll = verticalScrollBar()->value();
        const QModelIndex current = currentIndex();
        m_keptCurrent = current.isValid() ? std::optional<QUuid>(current.data(ItemListModel::ItemIdRole).toUuid())
                                          : std::nullopt;
        m_keptRow = current.isValid() ? current.row() : -1;
    });
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] {
        keepPlace();
        // The scroll range is known only after a layout; at the top, the view's own deferred layout is enough.
        if (m_keptScroll > 0) {
            doItemsLayout();
            verticalScrollBar()->setValue(m_keptScroll);
        }
    });
}

void ItemListView::keepPlace()
{
    int row = -1;
    // A row that left while current (ticked off, deleted) takes the place back when it returns (an undo).
    if (m_leftCurrent) {
        row = m_model.rowOf(*m_leftCurrent);
        if (row >= 0)
            m_leftCurrent.reset();
    }
    if (row < 0 && m_keptCurrent) {
        row = m_model.rowOf(*m_keptCurrent);
        if (row < 0) {
            // It left: the item now in its place is current (the next one, else the one before), so Down and
            // Space go on from where the student was.
            m_leftCurrent = m_keptCurrent;
            row = itemRowNear(m_keptRow);
        }
    }
    if (row >= 0) {
        // The reset took the current row; set anew, a reader hears the row it lands on.
        m_placing = true;
        selectionModel()->setCurrentIndex(m_model.index(row), QItemSelectionModel::NoUpdate);
        m_placing = false;
    }
}

void ItemListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The student moved on: a row that left no longer claims the place when it returns.
    if (!m_placing && current.isValid())
        m_leftCurrent.reset();
    // The list view tells a reader of its new current row as if it had the keyboard; a row that leaves while the
    // keyboard is elsewhere (the sidebar) would pull the reader back here.
    if (!hasFocus()) {
        QAbstractItemView::currentChanged(current, previous);
        return;
    }
    QListView::currentChanged(current, previous);
}

int ItemListView::itemRowNear(int row) const
{
    const int count = m_model.rowCount();
    for (int at = std::max(row, 0); at < count; ++at) {
        if (!m_model.row(at).header)
            return at;
    }
    for (int at = std::min(row, count) - 1; at >= 0; --at) {
        if (!m_model.row(at).header)
            return at;
    }
    return -1;
}

std::optional<Item> ItemListView::itemAt(const QModelIndex& index) const
{
    if (!index.isValid() || m_model.row(index.row()).header)
        return std::nullopt;
    return *m_model.row(index.row()).item;
}

QMenu* ItemListView::shownMenu() const
{
    return m_shownMenu.data();
}

void ItemListView::popupMenu(const QModelIndex& index, QPoint viewportPoint)
{
    if (!index.isValid())
        return;
    if (QMenu* menu = makeMenu(index.row())) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        m_shownMenu = menu;
        menu->popup(viewport()->mapToGlobal(viewportPoint));
    }
}

QPoint ItemListView::keyboardMenuPoint(const QModelIndex& index) const
{
    const QRect row = visualRect(index);
    return {row.left() + row.height(), row.center().y()};
}

void ItemListView::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard the menu belongs to the current row, wherever the pointer happens to be. The desktop
    // follows the Menu key with this request; the key has opened the menu already, and one is enough.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        if (!(m_shownMenu && m_shownMenu->isVisible()))
            popupMenu(currentIndex(), keyboardMenuPoint(currentIndex()));
    } else {
        popupMenu(indexAt(event->pos()), event->pos());
    }
    event->accept();
}

QMenu* ItemListView::makeMenu(int index)
{
    const std::optional<Item> item = itemAt(m_model.index(index));
    if (!item)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("itemRowMenu"));
    const Item shown = *item;
    menu->addAction(QStringLiteral("Edit\u2026"), this, [this, shown] { Q_EMIT editRequested(shown); });
    menu->addAction(shown.isDone() ? QStringLiteral("Mark as Not Done") : QStringLiteral("Mark as Done"), this,
                    [this, shown] { m_library.toggleDone(shown); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Delete"), this, [this, shown] { m_library.deleteItem(shown); });
    return menu;
}

void ItemListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        if (const std::optional<Item> item = itemAt(index)) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            const ItemRowGeometry geometry(font());
            if (geometry.toggleRect(QRectF(visualRect(index))).adjusted(-4, -4, 4, 4).contains(event->position())) {
                m_library.toggleDone(*item);
                event->accept();
                return;
            }
        }
    }
    QListView::mousePressEvent(event);
}

void ItemListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<Item> item = itemAt(index)) {
            const ItemRowGeometry geometry(font());
            // A double-click on the toggle ticks once (its press did), and edits nothing.
            if (!geometry.toggleRect(QRectF(visualRect(index))).adjusted(-4, -4, 4, 4).contains(event->position()))
                Q_EMIT editRequested(*item);
            event->accept();
            return;
        }
    }
    QListView::mouseDoubleClickEvent(event);
}

void ItemListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    const QModelIndex current = currentIndex();
    if (model() == nullptr || (current.isValid() && !current.data(ItemListModel::IsHeaderRole).toBool()))
        return;
    for (int row = current.isValid() ? current.row() : 0; row < model()->rowCount(); ++row) {
        const QModelIndex index = model()->index(row, 0);
        if (!index.data(ItemListModel::IsHeaderRole).toBool()) {
            setCurrentIndex(index);
            return;
        }
    }
}

void ItemListView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space && modifiers == Qt::NoModifier) {
        if (const std::optional<Item> item = itemAt(currentIndex()))
            m_library.toggleDone(*item);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (const std::optional<Item> item = itemAt(currentIndex()))
            Q_EMIT editRequested(*item);
        event->accept();
        return;
    }
    // As the row menu's "Delete": the undo banner brings it back.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && modifiers == Qt::NoModifier) {
        if (const std::optional<Item> item = itemAt(currentIndex()))
            m_library.deleteItem(*item);
        event->accept();
        return;
    }
    // Shift+F10 is the other desktops' menu key; Qt turns only the Menu key itself into a context menu event.
    if ((event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        popupMenu(currentIndex(), keyboardMenuPoint(currentIndex()));
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace wren
