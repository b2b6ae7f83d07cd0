#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace wren {

class ArtEnvironment;

/// Keeps `windowIsVisible` of one environment true to whether the window that holds a widget can be seen: false
/// while it is minimised, hidden or closing, or when the widget has no window. It watches the widget's top-level
/// window (its window-state changes, show, hide, close and activation) and that window's native `QWindow` (expose
/// and screen changes), follows the widget into another window when it or one of its parents is re-parented, and
/// writes each result by a queued call, so the value starts true and the first report lands one event-loop turn
/// later. X11 tells of a fully covered window only by unexposing it, and unknown counts as visible. Main thread
/// only; `scoped` outlives the tracker.
class WindowVisibilityTracker final : public QObject
{
    Q_OBJECT

public:
    WindowVisibilityTracker(QWidget* watched, ArtEnvironment& scoped, QObject* parent = nullptr);
    ~WindowVisibilityTracker() override;

    /// The top-level window watched now; null once the widget is gone.
    QWidget* window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Removes every filter and connection, then watches the current window and the parents up to it.
    void attach();
    void detach();
    /// Watches the window's native window when it has one (it appears when the window is first shown).
    void attachNativeWindow();
    /// Reads the window's state one event-loop turn from now and writes it.
    void report(bool closing);

    QPointer<QWidget> m_watched;
    ArtEnvironment& m_scoped;
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_nativeWindow;
    /// The widget and its parents up to the window, whose re-parenting moves the widget to another window.
    std::vector<QPointer<QWidget>> m_chain;
    QMetaObject::Connection m_screenConnection;
};

} // namespace wren
