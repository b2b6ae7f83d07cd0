#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QToolButton;

namespace wren {

/// Draws one blocked domain as its row: the globe in the secondary colour, the domain as plain text on one line
/// (eliding its end when the row is too narrow), and a borderless "minus.circle" button at the right whose tooltip
/// reads "Stop blocking <domain>". Clicking that button asks to remove the domain. The button is drawn, not a
/// widget, so a long blocklist costs nothing per row; `exposeBlockedSiteButtons` shows the buttons to readers.
class BlockedSiteDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int globeSide = 16;

    /// `view` is the list the delegate draws for; its style and font size the rows.
    explicit BlockedSiteDelegate(QAbstractItemView* view);
    ~BlockedSiteDelegate() override;

    /// The remove button's tooltip and accessible text for `domain`.
    static QString removeHelp(const QString& domain);
    /// Where the remove button lies in a row drawn in `row`.
    QRect removeButtonRect(const QRect& row) const;
    /// What clicking the remove button of the row at `index` does (a reader pressing it).
    void pressRemove(const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

Q_SIGNALS:
    void removeRequested(const QString& domain);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(const QModelIndex& index);

    QAbstractItemView* m_view;
    // One hidden button, never shown, that sizes the drawn buttons as the toolkit sizes a real one.
    QToolButton* m_sizing;
    QPersistentModelIndex m_hovered;
    QPersistentModelIndex m_pressed;
};

} // namespace wren
