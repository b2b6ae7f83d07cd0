#pragma once

#include "Features/Capture/CapturePanel.h"
#include "Models/AppEnvironment.h"
#include "Models/CaptureControl.h"

#include <QGuiApplication>

#include <functional>
#include <memory>

namespace wren {

class ActiveWindowSource;
class CaptureDraft;
class LibraryModel;

/// Owns the quick-capture panel and its draft: shows the box on the screen under the pointer, hands the typed
/// text to the library and hides the box 1.2 s after a save. Main thread only.
class CaptureController final : public CaptureControl
{
    Q_OBJECT

public:
    static constexpr qint64 hideDelayMilliseconds = 1200;
    /// How long after showing over a question that closed for it the panel takes the keys back from a window of
    /// ours that the desktop handed them to, until the student types or clicks. A deactivation to no window
    /// meanwhile waits for the next activation until this allowance ends: the hand-back may come after it on a
    /// busy machine.
    static constexpr qint64 handBackMilliseconds = 3000;

    /// `library` and the environment's objects outlive the controller.
    CaptureController(LibraryModel& library, AppEnvironment environment, QObject* parent = nullptr);
    ~CaptureController() override;

    CaptureDraft& draft() const { return *m_draft; }
    /// Absent until the first `show()`.
    CapturePanel* panel() const override { return m_panel.get(); }

    /// Clears a confirmation, makes the panel on first use, places it under the pointer and gives it the keys.
    void show() override;
    /// The hot key: hides a visible panel, shows it otherwise. While the panel only confirms a save it shows it
    /// afresh instead: the student pressing the key then wants the next note, not the box gone.
    void toggle() override;
    void notePress() override;
    void holdKeysForTheBox(HeldKeys keys) override;
    /// The draft, its text included, stays for the next opening.
    void hide();
    /// Return in the field: saves the text as typed unless it is empty after trimming.
    void submit();

    /// The window of ours that has the keys now; the toolkit's answer unless a test stands in for the desktop.
    std::function<QWindow*()> activeWindow = &QGuiApplication::focusWindow;
    /// Whether the desktop still gives the panel the keys, whatever the toolkit said last (`holdsInputFocus`);
    /// the panel's answer unless a test stands in for the desktop.
    std::function<bool()> panelHoldsKeys;
    /// Runs its argument once what the desktop sent the app before the call has been handled
    /// (`CapturePanel::afterDesktopEventsSoFar`); the panel's unless a test stands in for the desktop.
    std::function<void(std::function<void()>)> afterDesktopEventsSoFar;
    /// Hears the desktop's active window too (`windows` outlives the controller): while the panel waits after a
    /// deactivation to no window, another program's window becoming active hides it at once. Without it the
    /// panel hides when the allowance ends.
    void followDesktopWindows(ActiveWindowSource& windows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    /// The panel is about to show: whatever holds the keys now (a question of the app's own) must let them go.
    void aboutToShow();

private:
    void place();
    void panelDeactivated();
    /// The desktop gave the panel the keys: what it held since the press that opened the box goes on to it.
    void panelGotTheKeys();
    /// Begins or ends the time in which the panel takes the keys back (see `show()`).
    void setAwaitingHandBack(bool awaiting);
    /// While a deactivation to no window waits: the next window of ours to become active.
    void activationArrived(QWindow* window);
    /// Gives the panel the keys back from the window of ours that took them.
    void takeKeysBack();
    void desktopWindowChanged();

    LibraryModel& m_library;
    AppEnvironment m_environment;
    CaptureDraft* m_draft = nullptr; // child of this
    std::unique_ptr<CapturePanel> m_panel;
    /// Set while a hand-back of the keys to our own window may still come (see `show()`); only through
    /// `setAwaitingHandBack`.
    bool m_awaitingHandBack = false;
    /// The awaited hand-back is the closed question's, which may pass through no window on its way to ours.
    bool m_questionClosed = false;
    /// Set while the panel, deactivated to no window within the allowance, waits for the next activation.
    bool m_awaitingActivation = false;
    /// Set while the panel, told by the toolkit it lost the keys to no window while the desktop still gives them to
    /// it (the capture key's grab), waits for the toolkit to say so again.
    bool m_awaitingGrabEnd = false;
    int m_showings = 0;
    /// Counts the saves: a save's delayed hide is for its own confirmation only.
    int m_saves = 0;
    /// The box showed a save's confirmation when the key was pressed (see `notePress`).
    bool m_pressFoundConfirmation = false;
    ActiveWindowSource* m_desktopWindows = nullptr;
    /// The keys typed since the press that opened the box, held by the desktop until the box has the focus.
    HeldKeys m_heldKeys;
};

} // namespace wren
