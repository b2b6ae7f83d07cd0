#pragma once

#include <QStyledItemDelegate>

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
};

} // namespace wren
