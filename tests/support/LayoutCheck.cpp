/*
 * Looks for layout faults among the visible widgets inside a window and returns one line of text
 * for each. A first pass checks every widget against its parent and labels against the height of
 * their text; a second compares what is left on screen of the content widgets, pair by pair. Sizes
 * are read as they stand, so the window must have been laid out before the call.
 */
#include "support/LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace wren::test {

namespace {

QString rectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3×%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

/// Whether `widget` shows text or is a control: what the student reads or clicks, which nothing may cover.
bool isContent(const QWidget& widget)
{
    // An empty label shows nothing, so others may lie over it.
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    // Must come before the slider test below, because a scroll bar is an abstract slider as well.
    if (qobject_cast<const QScrollBar*>(&widget))
        return false;
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QTextEdit*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget);
}

/// The part of `widget` on screen, in `window`'s coordinates: clipped by every parent (a scroll area's view).
QRect shownRect(const QWidget& widget, const QWidget& window)
{
    // A widget 40 tall at y 80 in a view 100 tall keeps only its upper 20; one scrolled fully out
    // of view ends up empty.
    QRect rect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr && parent != &window;
         parent = parent->parentWidget())
        rect &= QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size());
    return rect & window.rect();
}

/// The scroll area whose view `parent` is, if it is one.
const QAbstractScrollArea* scrollAreaOfView(const QWidget* parent)
{
    if (parent == nullptr)
        return nullptr;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    // The area's scroll bars are inside it too but not in its view, so they get the ordinary check
    // against their parent.
    return area != nullptr && area->viewport() == parent ? area : nullptr;
}

void checkLabel(const QLabel& label, QStringList& faults)
{
    if (label.text().isEmpty())
        return;
    // Wrapped text gets taller as the label gets narrower, so its need is taken at the present
    // width.
    const int needed = label.wordWrap() ? label.heightForWidth(label.width()) : label.sizeHint().height();
    if (label.height() < needed)
        faults << QStringLiteral("%1 is %2 tall at width %3 and needs %4")
                      .arg(describeWidget(label))
                      .arg(label.height())
                      .arg(label.width())
                      .arg(needed);
}

void checkInsideParent(const QWidget& widget, QStringList& faults)
{
    const QWidget* parent = widget.parentWidget();
    if (parent == nullptr)
        return;
    if (const QAbstractScrollArea* area = scrollAreaOfView(parent)) {
        // The content scrolls: its end must be reachable.
        const QScrollBar* bar = area->verticalScrollBar();
        // Content 500 tall in a view of 300 hides 200, so a bar that stops at 150 is a fault.
        const int hidden = widget.height() - parent->height();
        if (hidden > 0 && bar->maximum() < hidden)
            faults << QStringLiteral("%1 is %2 tall in a view of %3 that scrolls by %4")
                          .arg(describeWidget(widget))
                          .arg(widget.height())
                          .arg(parent->height())
                          .arg(bar->maximum());
        // Scrolled content normally reaches beyond its view, so the test below would report it
        // wrongly.
        return;
    }
    // A widget's geometry is in its parent's coordinates, so it is compared with the parent's own
    // rectangle, which starts at 0,0.
    if (!parent->rect().contains(widget.geometry()))
        faults << QStringLiteral("%1 at %2 reaches beyond %3 of %4")
                      .arg(describeWidget(widget), rectText(widget.geometry()), describeWidget(*parent),
                           rectText(parent->rect()));
}

} // namespace

QString describeWidget(const QWidget& widget)
{
    // Names starting with "qt_" are ones Qt gives its internal parts; the class and text say more
    // in a fault.
    if (!widget.objectName().isEmpty() && !widget.objectName().startsWith(QLatin1String("qt_")))
        return widget.objectName();
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = button->text();
    else
        text = widget.accessibleName();
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!text.isEmpty())
        name +=
            QStringLiteral(" \"") + text.left(40) + (text.size() > 40 ? QStringLiteral("…\"") : QStringLiteral("\""));
    return name;
}

QStringList layoutFaults(const QWidget& window)
{
    QStringList faults;
    QList<const QWidget*> shown;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Asks whether the widget would show if the window did, so a window not yet on screen can
        // be checked too.
        if (widget->isWindow() || !widget->isVisibleTo(&window) || widget->size().isEmpty())
            continue;
        // A child of a window inside this one (a popup, a dialog) is that window's to check.
        if (widget->window() != &window)
            continue;
        shown.append(widget);
        checkInsideParent(*widget, faults);
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(*label, faults);
    }
    QList<std::pair<const QWidget*, QRect>> content;
    for (const QWidget* widget : std::as_const(shown)) {
        if (!isContent(*widget))
            continue;
        const QRect rect = shownRect(*widget, window);
        if (!rect.isEmpty())
            content.append({widget, rect});
    }
    for (qsizetype i = 0; i < content.size(); ++i) {
        // Starting after `i` meets each pair once and no widget with itself.
        for (qsizetype j = i + 1; j < content.size(); ++j) {
            const auto& [a, aRect] = content.at(i);
            const auto& [b, bRect] = content.at(j);
            // A control's inner parts lie over it by design, such as the line edit in a spin box.
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            // Neighbours that only touch do not overlap: 10 wide at x 0 ends at pixel 9, and the
            // next may start at 10.
            const QRect both = aRect.intersected(bRect);
            if (!both.isEmpty())
                faults << QStringLiteral("%1 at %2 and %3 at %4 overlap")
                              .arg(describeWidget(*a), rectText(aRect), describeWidget(*b), rectText(bRect));
        }
    }
    return faults;
}

} // namespace wren::test
