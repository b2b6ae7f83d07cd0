#include "Features/Shared/SheetScroll.h"

#include "Features/Shared/ScrollToFocus.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

SheetScroll::SheetScroll(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No Tab stop of its own: Tab reaches the controls inside, and the body scrolls to each, also from the
    // sheet's buttons below it.
    setFocusPolicy(Qt::NoFocus);
    ScrollToFocus::installForApplication();
    setWidget(content);
    // The sheet's ground, not a list's.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

QVBoxLayout& SheetScroll::addBody(QWidget& sheet, QVBoxLayout& column)
{
    auto* body = new QWidget;
    body->setObjectName(sheet.objectName() + QStringLiteral("Body"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    column.addWidget(new SheetScroll(body, &sheet), 1);
    return *bodyColumn;
}

QSize SheetScroll::sizeHint() const
{
    const QWidget* content = widget();
    if (content == nullptr)
        return QScrollArea::sizeHint();
    // The toolkit's scroll area caps its hint at 24 lines; the sheet wants its content's whole height, for the
    // width the content gets.
    const int width = isVisible() ? viewport()->width() : content->sizeHint().width();
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    const QMargins frame = contentsMargins();
    return {content->sizeHint().width() + frame.left() + frame.right(),
            std::max(height, content->minimumSizeHint().height()) + frame.top() + frame.bottom()};
}

QSize SheetScroll::minimumSizeHint() const
{
    const QWidget* content = widget();
    if (content == nullptr)
        return QScrollArea::minimumSizeHint();
    // As wide as the content needs with room for the scroll bar; a few lines high.
    return {content->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(),
            std::min(content->minimumSizeHint().height(), 4 * fontMetrics().height())};
}

void SheetScroll::resizeEvent(QResizeEvent* event)
{
    fitContentWidth();
    QScrollArea::resizeEvent(event);
    // Content that wraps is taller when narrower: the sheet measures again.
    if (widget() != nullptr && widget()->hasHeightForWidth())
        updateGeometry();
}

bool SheetScroll::eventFilter(QObject* watched, QEvent* event)
{
    // A row of the form shown or hidden: the sheet measures again, so no band is left or row clipped.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

bool SheetScroll::viewportEvent(QEvent* event)
{
    // A scroll bar coming or going narrows or widens the view.
    if (event->type() == QEvent::Resize)
        fitContentWidth();
    return QScrollArea::viewportEvent(event);
}

void SheetScroll::fitContentWidth()
{
    // Exactly as wide as the view, as the form was as wide as the sheet before it scrolled: left to its own
    // minimum it could be wider, and would scroll sideways with no bar to show it.
    if (widget() != nullptr && widget()->width() != viewport()->width())
        widget()->setFixedWidth(viewport()->width());
}

} // namespace wren
