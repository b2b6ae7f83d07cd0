/*
 * Draws list rows by reading the row straight from the model and handing headers and items to
 * separate paint functions. Row sizes come from a geometry cached for the last font used, so a
 * layout over many rows measures text again only when the font changes.
 */
#include "Features/Tasks/ItemRowDelegate.h"

#include "Features/Tasks/ItemListModel.h"
#include "Features/Tasks/ItemRowPainter.h"

#include <QPainter>

namespace wren {

void ItemRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const ItemListModel*>(index.model());
    // The cast also fails for a proxy model placed in between, and then nothing is painted.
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
        // Filled before the row is painted, so the text lies over the band.
        painter->fillRect(option.rect, band);
    }
    paintItemRow(*painter, option.rect, model->itemRow(index.row()).look(model->calendar()), option.palette);
}

const ItemRowGeometry& ItemRowDelegate::geometry(const QFont& font) const
{
    // A rebuild replaces the object in place, so a returned reference shows the new sizes
    // afterwards.
    if (!m_geometry || font != m_geometryFont) {
        m_geometry.emplace(font);
        m_geometryFont = font;
    }
    return *m_geometry;
}

QSize ItemRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const ItemListModel*>(index.model());
    const bool header = model && model->row(index.row()).header.has_value();
    const ItemRowGeometry& sizes = geometry(option.font);
    return QSize(option.rect.width(), header ? sizes.headerHeight() : sizes.itemHeight());
}

} // namespace wren
