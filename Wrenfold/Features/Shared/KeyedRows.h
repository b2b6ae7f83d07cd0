#pragma once

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

/// Rows of a list kept by the id of what they show, so a refresh updates a row in place (keeping its focus and
/// any edit under way) rather than building the list again.
namespace wren::KeyedRows {

/// Puts `row` at `index` of `layout` unless it is there already; moving keeps its focus.
inline void place(QBoxLayout& layout, QWidget* row, int index)
{
    if (layout.indexOf(row) == index)
        return;
    layout.removeWidget(row);
    layout.insertWidget(index, row);
}

/// Takes every row whose key is not in `kept` out of `layout` and `rows`, hidden at once and deleted later: a
/// button in it may still be in its own click.
template <typename Key, typename Row> void dropAllBut(QHash<Key, Row*>& rows, const QSet<Key>& kept, QBoxLayout& layout)
{
    for (auto it = rows.begin(); it != rows.end();) {
        if (kept.contains(it.key())) {
            ++it;
            continue;
        }
        layout.removeWidget(it.value());
        it.value()->hide();
        it.value()->deleteLater();
        it = rows.erase(it);
    }
}

/// The rows of type `Row` in `layout`, in its order.
template <typename Row> QList<Row*> inOrder(const QBoxLayout& layout)
{
    QList<Row*> found;
    for (int index = 0; index < layout.count(); ++index) {
        if (auto* row = qobject_cast<Row*>(layout.itemAt(index)->widget()))
            found.append(row);
    }
    return found;
}

} // namespace wren::KeyedRows
