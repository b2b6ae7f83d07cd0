#pragma once

#include "Features/Capture/CapturePanel.h"
#include "Models/AppEnvironment.h"
#include "Models/CaptureControl.h"

#include <memory>

namespace wren {

class CaptureDraft;
class LibraryModel;

/// Owns the quick-capture panel and its draft: shows the box on the screen under the pointer, hands the typed
/// text to the library and hides the box 1.2 s after a save. Main thread only.
class CaptureController final : public CaptureControl
{
    Q_OBJECT

public:
    static constexpr qint64 hideDelayMilliseconds = 1200;
    /// How long after showing over a question that closed for it the panel takes the keys back once from a window
    /// of ours that the closing handed them to.
    static constexpr qint64 handBackMilliseconds = 3000;

    /// `library` and the environment's objects outlive the controller.
    CaptureController(LibraryModel& library, AppEnvironment environment, QObject* parent = nullptr);
    ~CaptureController() override;

    CaptureDraft& draft() const { return *m_draft; }
    /// Absent until the first `show()`.
    CapturePanel* panel() const override { return m_panel.get(); }

    /// Clears a confirmation, makes the panel on first use, places it under the pointer and gives it the keys.
    void show() override;
    /// The hot key: hides a visible panel, shows it otherwise.
    void toggle() override;
    /// The draft, its text included, stays for the next opening.
    void hide();
    /// Return in the field: saves the text as typed unless it is empty after trimming.
    void submit();

Q_SIGNALS:
    /// The panel is about to show: whatever holds the keys now (a question of the app's own) must let them go.
    void aboutToShow();

private:
    void place();
    void panelDeactivated();

    LibraryModel& m_library;
    AppEnvironment m_environment;
    CaptureDraft* m_draft = nullptr; // child of this
    std::unique_ptr<CapturePanel> m_panel;
    /// Set while a hand-back of the keys to our own window may still come (see `show()`).
    bool m_awaitingHandBack = false;
    int m_showings = 0;
};

} // namespace wren
