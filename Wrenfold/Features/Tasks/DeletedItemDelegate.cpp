/*
 * Measures, paints and hit-tests a two-line row whose button is only drawn, not a widget. Painting
 * and mouse handling both take the button's place from buttonRect, so the drawn and the clickable
 * area agree for the same option. A click is passed on as a row number through restoreRequested;
 * the delegate does not touch the model itself.
 */
#include "Features/Tasks/DeletedItemDelegate.h"

#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Features/Tasks/DeletedItemModel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr int kDeletedRowInset = 12;
constexpr int kDeletedRowPadding = 7;
constexpr int kDeletedRowLineGap = 2;

// An option may carry no widget; the application's style then stands in.
QStyle* deletedRowStyle(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

QSize DeletedItemDelegate::buttonSize(const QStyleOptionViewItem& option) const
{
    QStyleOptionButton button;
    button.text = buttonText();
    button.fontMetrics = QFontMetrics(option.font);
    const QSize content = button.fontMetrics.size(Qt::TextShowMnemonic, button.text);
    return deletedRowStyle(option)->sizeFromContents(QStyle::CT_PushButton, &button, content, option.widget);
}

QRect DeletedItemDelegate::buttonRect(const QStyleOptionViewItem& option) const
{
    const QSize size = buttonSize(option);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. In a row from 0 to
    // 399, an 80 pixel button starts at 399 - 12 - 80 + 1 = 308 and ends at 387, which leaves 12
    // pixels free.
    return QRect(option.rect.right() - kDeletedRowInset - size.width() + 1,
                 option.rect.top() + (option.rect.height() - size.height()) / 2, size.width(), size.height());
}

void DeletedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    const QRect button = buttonRect(option);
    // The band goes down first and is mostly transparent, so the text and button painted later
    // stay readable on it.
    if (option.state & QStyle::State_HasFocus) {
        QColor band = option.palette.color(QPalette::Highlight);
        band.setAlphaF(0.14f);
        painter->fillRect(option.rect, band);
    }

    const QFont titleFont = TextStyle(TextStyle::body).font(option.font);
    const QFont detailFont = TextStyle(TextStyle::caption).font(option.font);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF detailMetrics(detailFont);
    const double left = option.rect.left() + kDeletedRowInset;
    // The text stops 8 pixels before the button: with the button at 308 and the text starting at
    // 12, 288 remain. A row too narrow for both gives 0, not a negative width.
    const double width = std::max(0.0, button.left() - 8.0 - left);
    const double block = titleMetrics.height() + kDeletedRowLineGap + detailMetrics.height();
    const double top = option.rect.top() + (option.rect.height() - block) / 2;

    painter->setFont(titleFont);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(QRectF(left, top, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
    painter->setFont(detailFont);
    painter->setPen(UiColor::secondary(option.palette));
    painter->drawText(QRectF(left, top + titleMetrics.height() + kDeletedRowLineGap, width, detailMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      detailMetrics.elidedText(index.data(DeletedItemModel::DetailRole).toString(), Qt::ElideRight,
                                               width));

    QStyleOptionButton restore;
    restore.rect = button;
    restore.text = buttonText();
    restore.palette = option.palette;
    restore.fontMetrics = QFontMetrics(option.font);
    restore.state = QStyle::State_Enabled | QStyle::State_Raised;
    // The painter still holds the caption font here, while buttonSize measured the label in the
    // option's font.
    painter->setFont(option.font);
    deletedRowStyle(option)->drawControl(QStyle::CE_PushButton, &restore, painter, option.widget);
    painter->restore();
}

QSize DeletedItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& /*index*/) const
{
    const double block = QFontMetricsF(TextStyle(TextStyle::body).font(option.font)).height() + kDeletedRowLineGap +
                         QFontMetricsF(TextStyle(TextStyle::caption).font(option.font)).height();
    // The taller of text block and button decides, rounded up so no fraction is cut off. A block
    // of 33.4 beside a button of 24 gives 34 + 14 = 48.
    const int height = static_cast<int>(std::ceil(std::max<double>(block, buttonSize(option).height()))) +
                       2 * kDeletedRowPadding;
    return QSize(option.rect.width(), height);
}

bool DeletedItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The release position and the option's rectangle are both in the view's viewport
        // coordinates, so they compare directly. Returning true marks the event as handled and
        // keeps it from the base class.
        if (mouse->button() == Qt::LeftButton && buttonRect(option).contains(mouse->position().toPoint())) {
            Q_EMIT restoreRequested(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace wren
