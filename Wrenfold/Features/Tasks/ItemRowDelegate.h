#pragma once

#include "Features/Tasks/ItemRowGeometry.h"

#include <QFont>
#include <QStyledItemDelegate>

#include <optional>

namespace wren {

/// Paints the rows of an `ItemListModel`: headers and item rows at the fixed heights of `ItemRowGeometry`.
/// Looks are worked out only for the rows being painted.
class ItemRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    /// The list asks for every row's size at each layout; the geometry is worked out once per font.
    const ItemRowGeometry& geometry(const QFont& font) const;

    mutable std::optional<ItemRowGeometry> m_geometry;
    mutable QFont m_geometryFont;
};

} // namespace wren
