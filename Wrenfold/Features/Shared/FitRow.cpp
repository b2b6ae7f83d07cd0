/*
 * Places up to two widgets by hand, side by side when their hinted widths fit and stacked
 * otherwise, centred either way. Measuring and placing share one list of shown children and one
 * size rule, so the height reported to a parent layout matches the arrangement made.
 */
#include "Features/Shared/FitRow.h"

#include <QEvent>

#include <algorithm>

namespace wren {

namespace {

/// The size a layout would give `view`: its hint within its minimum and maximum.
QSize fitRowHint(const QWidget& view)
{
    // An invalid hint is -1 by -1 and would shrink the sums, so it counts as empty.
    const QSize hint = view.sizeHint().isValid() ? view.sizeHint() : QSize(0, 0);
    return hint.expandedTo(view.minimumSize()).boundedTo(view.maximumSize());
}

} // namespace

FitRow::FitRow(QWidget* first, QWidget* second, QWidget* parent) : QWidget(parent), m_first(first), m_second(second)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask for the taller height of the stack.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget* child : {first, second}) {
        if (child)
            child->setParent(this);
    }
}

QList<QWidget*> FitRow::shown() const
{
    QList<QWidget*> views;
    for (QWidget* child : {m_first.data(), m_second.data()}) {
        // Not the same as being visible: children still count before the row itself is on screen,
        // so early hints are right.
        if (child && !child->isHidden())
            views.append(child);
    }
    return views;
}

int FitRow::fitWidth() const
{
    const QList<QWidget*> views = shown();
    int width = 0;
    for (QWidget* view : views)
        width += fitRowHint(*view).width();
    if (views.size() == 2)
        width += rowSpacing;
    return width;
}

bool FitRow::fitsSideBySide(int width) const
{
    return shown().size() < 2 || fitWidth() <= width;
}

QSize FitRow::sizeHint() const
{
    int height = 0;
    for (QWidget* view : shown())
        height = std::max(height, fitRowHint(*view).height());
    return {fitWidth(), height};
}

QSize FitRow::minimumSizeHint() const
{
    // The narrowest form is the stack, so the wider child's minimum decides.
    int width = 0;
    for (QWidget* view : shown())
        width = std::max(width, view->minimumSizeHint().width());
    return {width, heightForWidth(width)};
}

int FitRow::heightForWidth(int width) const
{
    const QList<QWidget*> views = shown();
    if (fitsSideBySide(width))
        return sizeHint().height();
    int height = 0;
    for (QWidget* view : views)
        height += fitRowHint(*view).height();
    // Reached only with two children, so one gap is added.
    return height + stackSpacing * (static_cast<int>(views.size()) - 1);
}

bool FitRow::event(QEvent* event)
{
    // A child's size hint changed (or a child was shown or hidden): ask the parent layout again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // The new hint may leave the row's size unchanged, and then no resize would place the
        // children.
        place();
    }
    return QWidget::event(event);
}

void FitRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void FitRow::place()
{
    const QList<QWidget*> views = shown();
    if (views.isEmpty())
        return;
    const int available = width();
    if (fitsSideBySide(available)) {
        // Negative for a lone child wider than the row: 100 in 80 starts at -10 and overhangs both
        // sides equally.
        int x = (available - fitWidth()) / 2;
        for (QWidget* view : views) {
            const QSize hint = fitRowHint(*view);
            view->setGeometry(x, (height() - hint.height()) / 2, hint.width(), hint.height());
            x += hint.width() + rowSpacing;
        }
        return;
    }
    // Kept at 0 or more, so a row that is too short cuts the bottom, not the top.
    int y = std::max(0, (height() - heightForWidth(available)) / 2);
    for (QWidget* view : views) {
        const QSize hint = fitRowHint(*view);
        const int w = std::min(hint.width(), available);
        view->setGeometry((available - w) / 2, y, w, hint.height());
        y += hint.height() + stackSpacing;
    }
}

} // namespace wren
