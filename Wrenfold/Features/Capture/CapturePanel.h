#pragma once

#include "WrenCore/Calendar.h"

#include <QWidget>

#include <functional>

namespace wren {

class CaptureDraft;
class CaptureView;
class Clock;
class LibraryModel;

/// The floating window of the quick-capture box: frameless, above other windows, on every workspace, with a
/// transparent margin for the box's shadow. Parentless, so showing it never raises the main window. Made once
/// and then only shown and hidden, so the view and its text survive.
class CapturePanel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int width = 600;
    static constexpr int height = 180;

    CapturePanel(CaptureDraft& draft, const LibraryModel& library, const Clock& clock,
                 std::function<Calendar()> calendar);

    CaptureView* view() const { return m_view; }

    /// Called when the panel stops being the active window (a click into another window).
    std::function<void()> onDeactivate;

    /// Shows the panel, makes it the active window and puts the keyboard focus into the entry field.
    void present();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CaptureView* m_view = nullptr;
};

} // namespace wren
