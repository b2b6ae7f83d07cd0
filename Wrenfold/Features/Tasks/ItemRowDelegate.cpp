#include "Features/Tasks/ItemRowDelegate.h"

#include "Features/Tasks/ItemListModel.h"
#include "Features/Tasks/ItemRowGeometry.h"
#include "Features/Tasks/ItemRowPainter.h"

#include <QPainter>

namespace wren {

void ItemRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const ItemListModel*>(index.model());
    if (!model)
        return;
    const ItemListModel::Row& row = model->row(index.row());
    if (row.header) {
        paintItemSectionHeader(*painter, option.rect, *row.header, option.palette);
        return;
    }
    if (option.state & QStyle::State_HasFocus) {
        // The keyboard's current row, which Space ticks off: a faint band rather than a selection.
        QColor band = option.palette.color(QPalette::Highlight);
        band.setAlphaF(0.14f);
        painter->fillRect(option.rect, band);
    }
    paintItemRow(*painter, option.rect, model->itemRow(index.row()).look(model->calendar()), option.palette);
}

QSize ItemRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ItemRowGeometry geometry(option.font);
    const bool header = index.data(ItemListModel::IsHeaderRole).toBool();
    return QSize(option.rect.width(), header ? geometry.headerHeight() : geometry.itemHeight());
}

} // namespace wren
