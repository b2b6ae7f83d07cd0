#pragma once

#include <QStyledItemDelegate>

namespace wren {

/// Paints a sidebar row as one piece: styles that frame the focused row's text alone draw that frame as a seam
/// across the selected row, so the focus frame goes round the whole row instead.
class SidebarRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace wren
