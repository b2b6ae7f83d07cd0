/*
 * Builds an accessible tree over a list whose rows and buttons are only drawn: the list holds
 * rows, and each row holds one button. The factory makes the list's interface for marked views;
 * rows and buttons are made when first asked for and registered by id. Each level deletes the ids
 * it registered below it. Rows and buttons hold persistent indexes, so they follow their domain as
 * rows shift and turn invalid on a model reset, after which the list replaces them.
 */
#include "Features/Settings/BlockedSiteListAccessible.h"

#include "Features/Settings/BlockedSiteDelegate.h"
#include "Features/Shared/AccessibleFactoryOnce.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QPersistentModelIndex>
#include <QPointer>


namespace wren {

namespace {

// The factory is asked about objects of every kind; this dynamic property picks out the views it
// should answer for.
constexpr char blockedSiteListProperty[] = "wrenBlockedSiteList";

// Null when the view is gone or draws with another delegate, so callers must check before using
// the result.
BlockedSiteDelegate* rowsOf(const QAbstractItemView* view)
{
    return view != nullptr ? qobject_cast<BlockedSiteDelegate*>(view->itemDelegate()) : nullptr;
}

/// Where `index` is drawn on the screen; empty while it is scrolled out of sight.
QRect globalRowRect(const QAbstractItemView& view, const QModelIndex& index)
{
    // A row scrolled half out of sight reports just the part that shows.
    const QRect local = view.visualRect(index).intersected(view.viewport()->rect());
    if (local.isEmpty())
        return {};
    return {view.viewport()->mapToGlobal(local.topLeft()), local.size()};
}

/// The drawn remove button of one row: pressing it does what clicking it does.
class BlockedSiteButtonAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // The row is kept as an id rather than a pointer, so looking up a deleted parent gives null
    // instead of a dangling pointer.
    BlockedSiteButtonAccessible(QAbstractItemView* view, const QPersistentModelIndex& index, QAccessible::Id row)
        : m_view(view), m_index(index), m_row(row)
    {
    }

    bool isValid() const override { return m_view != nullptr && m_index.isValid() && rowsOf(m_view) != nullptr; }
    // No QObject stands behind a drawn button, so it must be registered with QAccessible by hand.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(m_row); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid() || (kind != QAccessible::Name && kind != QAccessible::Help))
            return {};
        return BlockedSiteDelegate::removeHelp(m_index.data(Qt::DisplayRole).toString());
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const BlockedSiteDelegate* rows = rowsOf(m_view);
        if (rows == nullptr || !m_index.isValid())
            return {};
        const QRect local = rows->removeButtonRect(m_view->visualRect(m_index));
        // Unlike a row, the button counts only when it is wholly in view. One cut off by the
        // viewport's edge gives an empty rectangle, which the state below reports as invisible and
        // offscreen.
        if (!m_view->viewport()->rect().contains(local))
            return {};
        return {m_view->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !isValid() || rect().isEmpty();
        state.offscreen = state.invisible;
        state.disabled = m_view != nullptr && !m_view->isEnabled();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // With two base classes, the action part has its own address. The cast must come before
        // the conversion to void*, or the caller would read the wrong part of the object.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // Validity covers the view, the index and the delegate, so it must be tested before the
        // view is used.
        if (name != pressAction() || !isValid() || !m_view->isEnabled())
            return;
        // The receiver of the resulting signal may reset the model and leave this button invalid,
        // so nothing here is touched after the call.
        rowsOf(m_view)->pressRemove(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QAbstractItemView> m_view;
    QPersistentModelIndex m_index;
    QAccessible::Id m_row;
};

/// One domain's row: its name is the domain, its one child the remove button.
class BlockedSiteRowAccessible final : public QAccessibleInterface
{
public:
    BlockedSiteRowAccessible(QAbstractItemView* view, const QPersistentModelIndex& index) : m_view(view), m_index(index)
    {
    }
    ~BlockedSiteRowAccessible() override
    {
        // An id of 0 means that the button was never asked for.
        if (m_button != 0)
            QAccessible::deleteAccessibleInterface(m_button);
    }

    const QPersistentModelIndex& index() const { return m_index; }

    bool isValid() const override { return m_view != nullptr && m_index.isValid(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* button = child(0);
        // The point and the button's rectangle are both in screen coordinates.
        return button != nullptr && button->rect().contains(x, y) ? button : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index != 0 || !isValid())
            return nullptr;
        // Made once and then found by its id, so repeated questions get the same button. The
        // member is mutable because Qt declares this method const.
        if (m_button == 0) {
            const QAccessible::Id self = QAccessible::uniqueId(const_cast<BlockedSiteRowAccessible*>(this));
            m_button = QAccessible::registerAccessibleInterface(new BlockedSiteButtonAccessible(m_view, m_index, self));
        }
        return QAccessible::accessibleInterface(m_button);
    }
    int childCount() const override { return isValid() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return m_button != 0 && child == QAccessible::accessibleInterface(m_button) ? 0 : -1;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && isValid())
            return m_index.data(Qt::DisplayRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? globalRowRect(*m_view, m_index) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !isValid() || rect().isEmpty();
        state.offscreen = state.invisible;
        if (isValid()) {
            state.focusable = m_view->focusPolicy() != Qt::NoFocus;
            // Focus belongs to the view as a whole; the row has it only while it is also the
            // current one.
            state.focused = m_view->hasFocus() && m_view->currentIndex() == m_index;
            state.disabled = !m_view->isEnabled();
        }
        return state;
    }

private:
    QPointer<QAbstractItemView> m_view;
    QPersistentModelIndex m_index;
    mutable QAccessible::Id m_button = 0;
};

/// The list of blocked sites: a child per domain, in the view's order, so the view's own focus reports (which
/// name the current row) land on the row.
class BlockedSiteListAccessible final : public QAccessibleWidget
{
public:
    explicit BlockedSiteListAccessible(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::List) {}
    ~BlockedSiteListAccessible() override
    {
        // Deleting a row also deletes its button, through the row's destructor.
        for (const QAccessible::Id id : m_rows)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return model() != nullptr ? model()->rowCount(view()->rootIndex()) : 0; }
    QAccessibleInterface* child(int index) const override
    {
        // Without a model the count is 0, so each index is turned away here and the model can be
        // used below.
        if (index < 0 || index >= childCount())
            return nullptr;
        // A reset of the model (each removal) leaves the older rows invalid: they go here, not one by one.
        for (qsizetype at = m_rows.size() - 1; at >= 0; --at) {
            // The cast holds because only ids of rows made in this method enter the list. A null
            // result means the interface is already deleted, and just its id is dropped.
            auto* row = static_cast<BlockedSiteRowAccessible*>(QAccessible::accessibleInterface(m_rows.at(at)));
            if (row == nullptr || !row->isValid()) {
                if (row != nullptr)
                    QAccessible::deleteAccessibleInterface(m_rows.at(at));
                // Going from the end down, a removal does not shift the entries still to be looked
                // at. After a reset with three cached rows, the next valid request clears all
                // three and makes one new row.
                m_rows.removeAt(at);
            } else if (row->index().row() == index) {
                return row;
            }
        }
        // Reached only when no cached row stands for this position, so a reader keeps getting the
        // same object for the same row.
        auto* row = new BlockedSiteRowAccessible(view(), QPersistentModelIndex(model()->index(index, 0, view()->rootIndex())));
        m_rows.append(QAccessible::registerAccessibleInterface(row));
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (const QAccessible::Id id : m_rows) {
            if (QAccessible::accessibleInterface(id) == child)
                return static_cast<const BlockedSiteRowAccessible*>(child)->index().row();
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The view expects viewport coordinates, while a reader asks in screen ones. The button is
        // found a step later, through the row.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

private:
    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    QAbstractItemModel* model() const { return view()->model(); }

    mutable QList<QAccessible::Id> m_rows;
};

QAccessibleInterface* blockedSiteListFactory(const QString&, QObject* object)
{
    // Null leaves the object to the other factories.
    if (object == nullptr || !object->property(blockedSiteListProperty).toBool())
        return nullptr;
    auto* view = qobject_cast<QAbstractItemView*>(object);
    return view != nullptr ? new BlockedSiteListAccessible(view) : nullptr;
}

} // namespace

void exposeBlockedSiteButtons(QAbstractItemView& view)
{
    installAccessibleFactoryOnce(blockedSiteListFactory);
    // The mark is set per view, while the factory serves them all.
    view.setProperty(blockedSiteListProperty, true);
}

} // namespace wren
