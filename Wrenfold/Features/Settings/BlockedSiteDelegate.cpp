/*
 * Paints each row by hand, remove button included, and turns mouse input on the drawn button into
 * a removal request. Painting, hover, clicks and tooltips share one button rectangle, so what is
 * seen and what reacts stay in step. Pointer moves reach the viewport's event filter, which keeps
 * the hovered row; presses and releases come through the view's editor events, which keep the
 * pressed row. Painting only reads those two, so each change to them must also ask the viewport
 * for a repaint.
 */
#include "Features/Settings/BlockedSiteDelegate.h"

#include "Features/Shared/MenuText.h"
#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/UiColor.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace wren {

namespace {

// The row's insets: the globe and a gap before the domain, a little air at the right and above and below.
constexpr int kSiteTextLeft = 8 + BlockedSiteDelegate::globeSide + 8;
constexpr int kSiteRightInset = 6;
constexpr int kSiteVerticalInset = 2;
constexpr int kSiteSpacing = 6;

} // namespace

// The view is the parent of both the delegate and the hidden button, so it deletes them. It must
// not be null: its viewport is used right here.
BlockedSiteDelegate::BlockedSiteDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_view(view), m_sizing(new QToolButton(view))
{
    m_sizing->hide();
    m_sizing->setAttribute(Qt::WA_DontShowOnScreen);
    m_sizing->setIcon(SymbolIcon::icon(QStringLiteral("minus.circle")));
    m_sizing->setAutoRaise(true);
    // The button lights up under the pointer, which the view tells only per row.
    view->viewport()->setMouseTracking(true);
    // Mouse and leave events go to the viewport, not to the view itself, so the filter has to sit
    // there.
    view->viewport()->installEventFilter(this);
}

BlockedSiteDelegate::~BlockedSiteDelegate() = default;

QString BlockedSiteDelegate::removeHelp(const QString& domain)
{
    return tr("Stop blocking %1").arg(domain);
}

// QRect::right() is the last pixel inside the row, hence the + 1. With a row from x = 0, 200 wide,
// and a button 24 wide, the left edge is 199 - 6 - 24 + 1 = 170; the button covers 170 to 193 and
// leaves 6 pixels free.
QRect BlockedSiteDelegate::removeButtonRect(const QRect& row) const
{
    const QSize button = m_sizing->sizeHint();
    return {row.right() - kSiteRightInset - button.width() + 1, row.top() + (row.height() - button.height()) / 2,
            button.width(), button.height()};
}

// Skips the press and release tracking of the mouse path and emits the same signal. An index that
// has gone invalid does nothing.
void BlockedSiteDelegate::pressRemove(const QModelIndex& index)
{
    if (index.isValid())
        Q_EMIT removeRequested(index.data(Qt::DisplayRole).toString());
}

void BlockedSiteDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString domain = index.data(Qt::DisplayRole).toString();
    const QRect row = option.rect;
    painter->save();
    // The base class's painting is not called, so this frame is the only mark drawn here for the
    // current row. It is inset by one pixel to stay within the row.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = row.adjusted(1, 1, -1, -1);
        m_view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_view);
    }

    const QRectF globe(row.left() + 8, row.top() + (row.height() - globeSide) / 2.0, globeSide, globeSide);
    SymbolIcon::paint(*painter, globe, u"globe", UiColor::secondary(option.palette));

    const QRect button = removeButtonRect(row);
    // The domain gets what lies between the globe and the button. For a row at x = 0 with the
    // button at 170, that is 170 - 6 - 0 - 32 = 132 pixels, and the text is elided to the same
    // width.
    const QRect text(row.left() + kSiteTextLeft, row.top(), button.left() - kSiteSpacing - row.left() - kSiteTextLeft,
                     row.height());
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::WindowText));
    const QString line = oneLineName(domain);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(line, Qt::ElideRight, text.width()));

    QStyleOptionToolButton tool;
    // This fills in the rectangle, palette and state of the whole view, so the row's own values
    // must be set after it.
    tool.initFrom(m_view);
    tool.rect = button;
    tool.palette = option.palette;
    tool.icon = m_sizing->icon();
    tool.iconSize = m_sizing->iconSize();
    tool.toolButtonStyle = Qt::ToolButtonIconOnly;
    tool.subControls = QStyle::SC_ToolButton;
    tool.features = QStyleOptionToolButton::None;
    tool.state = (option.state & QStyle::State_Enabled) | QStyle::State_AutoRaise;
    const bool hovered = m_hovered.isValid() && m_hovered == index;
    if (hovered) {
        tool.state |= QStyle::State_MouseOver | QStyle::State_Raised;
        tool.activeSubControls = QStyle::SC_ToolButton;
    }
    // Sunken needs the pointer on the button as well: dragging off it while holding shows it
    // released, matching the click that would then not happen.
    if (hovered && m_pressed == index)
        tool.state |= QStyle::State_Sunken;
    m_view->style()->drawComplexControl(QStyle::CC_ToolButton, &tool, painter, m_sizing);
    painter->restore();
}

QSize BlockedSiteDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& /*index*/) const
{
    // The same for every row, so the view can lay out any number of them without measuring each.
    const int line = option.fontMetrics.height();
    // A text height of 17 and a button of 24 give a row of 24 + 2 * 2 = 28. The width counts no
    // room for the domain, which is elided instead.
    const QSize button = m_sizing->sizeHint();
    return {kSiteTextLeft + kSiteSpacing + button.width() + kSiteRightInset,
            std::max(line, button.height()) + 2 * kSiteVerticalInset};
}

void BlockedSiteDelegate::setHovered(const QModelIndex& index)
{
    // Moves within one button, or outside all of them, stop here without a repaint.
    if (QPersistentModelIndex(index) == m_hovered)
        return;
    // The old row is repainted before its index is overwritten, or its button would stay lit.
    if (m_hovered.isValid())
        m_view->viewport()->update(m_view->visualRect(m_hovered));
    m_hovered = index;
    if (index.isValid())
        m_view->viewport()->update(m_view->visualRect(index));
}

bool BlockedSiteDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = m_view->indexAt(at);
        setHovered(index.isValid() && removeButtonRect(m_view->visualRect(index)).contains(at) ? index
                                                                                              : QModelIndex());
    } else if (event->type() == QEvent::Leave) {
        setHovered(QModelIndex());
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

bool BlockedSiteDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click, so it has to count as a press
    // too.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool onButton = removeButtonRect(option.rect).contains(mouse->position().toPoint());
        // A move event reports no button and leaves here as well, so dragging does not alter the
        // pressed row.
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            // A click needs the press and the release on the same row's button. The pressed row is
            // cleared before the signal, since a receiver may change the model; the index is not
            // used afterwards.
            const bool clicked = onButton && m_pressed == index;
            m_pressed = QPersistentModelIndex();
            m_view->viewport()->update(option.rect);
            if (clicked)
                Q_EMIT removeRequested(index.data(Qt::DisplayRole).toString());
            return clicked;
        }
        if (!onButton)
            return false;
        m_pressed = index;
        m_view->viewport()->update(option.rect);
        return true;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

bool BlockedSiteDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    // Only the button has this tip; the rest of the row is left to the base class.
    if (event->type() == QEvent::ToolTip && index.isValid() && removeButtonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), PlainToolTip::text(removeHelp(index.data().toString())), view,
                           removeButtonRect(option.rect));
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace wren
