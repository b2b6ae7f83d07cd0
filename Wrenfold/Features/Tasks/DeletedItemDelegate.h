#pragma once

#include <QStyledItemDelegate>

namespace wren {

/// A Recently Deleted row: the title, the detail line under it in the caption style, and a "Restore" button drawn
/// by the style at the trailing edge. A click in the button's rectangle asks to restore that row.
class DeletedItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QString buttonText() { return QStringLiteral("Restore"); }

    /// The "Restore" button's rectangle in a row's rectangle.
    QRect buttonRect(const QStyleOptionViewItem& option) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    void restoreRequested(int row);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QSize buttonSize(const QStyleOptionViewItem& option) const;
};

} // namespace wren
