#pragma once

#include "WrenCore/Calendar.h"

#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace wren {

class CaptureDraft;
class CaptureView;
class Clock;
class CompositingMonitor;
class LibraryModel;

/// The floating window of the quick-capture box: frameless, above other windows, on every workspace, with a
/// transparent margin for the box's shadow while a compositing manager runs, and opaque without one (which
/// would show the margin black), following the compositor as it starts and stops. Parentless, so showing it
/// never raises the main window. Made once and then only shown and hidden, so the view and its text survive.
class CapturePanel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int width = 600;
    /// Its height where the box's content needs no more (the field's three lines in a tall font do).
    static constexpr int height = 180;

    /// `compositing` (outliving the panel) says whether the margin can be see-through; without one the panel
    /// watches this desktop's own.
    CapturePanel(CaptureDraft& draft, const LibraryModel& library, const Clock& clock,
                 std::function<Calendar()> calendar, CompositingMonitor* compositing = nullptr);
    ~CapturePanel() override;

    CaptureView* view() const { return m_view; }

    /// Called when the panel stops being the active window (a click into another window).
    std::function<void()> onDeactivate;
    /// Called when the desktop gives the panel the keyboard focus, in the desktop's own order (on X11 the server's
    /// FocusIn, which comes also while the capture key's grab holds the keyboard and the toolkit says nothing).
    std::function<void()> onKeyboardFocus;

    /// Shows the panel, makes it the active window and puts the keyboard focus into the entry field.
    void present();
    /// Whether the desktop's keyboard focus is on the panel now, whatever the toolkit last said: on X11 the
    /// server's input focus; false where that cannot be asked.
    bool holdsInputFocus() const;
    /// Runs `then` in a later turn of the event loop, once the app has handled everything the desktop sent it
    /// before this call, however late a busy machine reads it: on X11 a message sent to the panel through the X
    /// server comes back behind every event the server made before it; elsewhere `then` waits behind what the
    /// app has already received. Also once the panel's window goes, so that nothing waits for ever.
    void afterDesktopEventsSoFar(std::function<void()> then);

protected:
    bool event(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void showEvent(QShowEvent* event) override;

private:
    /// Hands the continuations up to message `serial` (all of them when none) to the event loop, in order.
    void releaseCaughtUp(std::optional<std::uint32_t> serial);

    std::unique_ptr<CompositingMonitor> m_ownCompositing;
    CompositingMonitor* m_compositing = nullptr;
    CaptureView* m_view = nullptr;
    /// The X server's name for the message that comes back behind the events before it; 0 until first needed.
    std::uint32_t m_caughtUpAtom = 0;
    std::uint32_t m_caughtUpSerial = 0;
    /// Continuations waiting for their message, oldest first, each with its message's serial.
    std::deque<std::pair<std::uint32_t, std::function<void()>>> m_awaitingCatchUp;
};

} // namespace wren
