#include "Features/Shared/ScrollToFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMetaObject>
#include <QScrollArea>

namespace wren {

namespace {

class ScrollFocusedIntoView final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        // A click lands where the student sees; a window, a popup or a menu handing the focus back returns it to
        // where it was, which the student may have scrolled away from on purpose.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason ||
            reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
            return QObject::eventFilter(watched, event);
        auto* control = static_cast<QWidget*>(watched);
        if (control->isWindow())
            return QObject::eventFilter(watched, event);
        showInEveryArea(*control);
        // A control given the focus as its page is built is placed by a layout still to come: once more then.
        QMetaObject::invokeMethod(
            control,
            [control] {
                if (control->hasFocus())
                    showInEveryArea(*control);
            },
            Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    static void showInEveryArea(QWidget& control)
    {
        // Innermost first: an outer area then sees where the inner one put the control. An area scrolls only
        // when the control (a text field's caret) is not already wholly in view.
        for (QWidget* around = control.parentWidget(); around != nullptr; around = around->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(around);
            if (area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(&control) &&
                !outgrowsWhileShown(*area, control))
                area->ensureWidgetVisible(&control);
            if (around->isWindow())
                break;
        }
    }

    /// A control larger than the area's view (the week's grid) that partly shows already stays where the
    /// student or the page put it: the area would only move it to its middle, never show it whole.
    static bool outgrowsWhileShown(const QScrollArea& area, const QWidget& control)
    {
        const QWidget* content = area.widget();
        const QRect placed(control.mapTo(content, QPoint(0, 0)), control.size());
        const QRect shown(-content->pos(), area.viewport()->size());
        const bool larger = placed.width() > shown.width() || placed.height() > shown.height();
        return larger && placed.intersects(shown);
    }
};

} // namespace

void ScrollToFocus::installForApplication()
{
    static QObject* installed = nullptr;
    if (installed != nullptr || qApp == nullptr)
        return;
    installed = new ScrollFocusedIntoView(qApp);
    qApp->installEventFilter(installed);
}

} // namespace wren
