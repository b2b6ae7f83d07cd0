#include "Features/Shared/RowFocusEcho.h"

#include "Features/Shared/ReaderBus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace wren {

namespace {

class Echo final : public QObject
{
public:
    explicit Echo(QWidget& list) : QObject(&list), m_list(&list) { list.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Queued: the list's own focus event follows the focus-in event within the same call.
        if (watched == m_list && event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(this, &Echo::tell, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void tell()
    {
        if (!m_list || !m_list->hasFocus() || !ReaderBus::isListening())
            return;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_list);
        if (face == nullptr)
            return;
        QAccessibleInterface* row = currentRow(*face);
        if (row == nullptr || row == face)
            return;
        const int index = face->indexOfChild(row);
        if (index < 0)
            return;
        QAccessibleEvent focused(m_list, QAccessible::Focus);
        focused.setChild(index);
        ReaderBus::tell(focused);
    }

    /// An item view's current cell, or the child a drawn list reports as focused.
    QAccessibleInterface* currentRow(QAccessibleInterface& face) const
    {
        if (const auto* view = qobject_cast<const QAbstractItemView*>(m_list.data())) {
            const QModelIndex current = view->currentIndex();
            if (!current.isValid())
                return nullptr;
            // Qt's lists and trees name their current cell; a list of our own making has a child per row.
            if (QAccessibleInterface* cell = face.focusChild(); cell != nullptr && cell != &face)
                return cell;
            if (face.tableInterface() == nullptr)
                return face.child(current.row());
            // A tree counts its header among its rows: its cell is found by the row and column it reports.
            for (int index = 0; index < face.childCount(); ++index) {
                QAccessibleInterface* child = face.child(index);
                QAccessibleTableCellInterface* cell = child != nullptr ? child->tableCellInterface() : nullptr;
                if (cell != nullptr && cell->rowIndex() == current.row() && cell->columnIndex() == current.column())
                    return child;
            }
            return nullptr;
        }
        return face.focusChild();
    }

    QPointer<QWidget> m_list;
};

} // namespace

void RowFocusEcho::install(QWidget& list)
{
    new Echo(list);
}

} // namespace wren
