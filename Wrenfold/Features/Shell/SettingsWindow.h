#pragma once

#include "Features/Settings/SettingsServices.h"
#include "Features/Settings/SettingsView.h"

#include <QPointer>
#include <QWidget>

namespace wren {

class AppModel;

/// The settings window "Settings": 600 × 560, or larger where a larger font needs it to show each tab whole,
/// within the screen, frame included (a tab taller than that scrolls); it opens centred over the main window, and
/// Escape or Ctrl+W closes it. One per process; each opening shows a fresh `SettingsView`, so no field or message
/// of an earlier opening lingers, and closing hands the view to `deleteLater()`.
class SettingsWindow final : public QWidget
{
    Q_OBJECT

public:
    /// `model` and the services' objects outlive the window.
    SettingsWindow(AppModel& model, SettingsServices services, QWidget* parent = nullptr);

    static constexpr QSize baseSize{600, 560};

    /// The window it opens centred over (the main window); it goes centred on the screen without one.
    void setAnchor(QWidget* anchor) { m_anchor = anchor; }
    /// Shows the window, or brings it forward when it is already open.
    void showAndRaise();

    /// The view shown now; null while the window is closed.
    SettingsView* view() const { return m_view; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void makeView();
    void placeAndSize();
    /// The base size, or larger where the view's tabs and pages need it at the font of now.
    QSize fittingSize() const;
    /// After the desktop's font changed while the window is open: the smallest width follows the tab titles at the
    /// new font, and the window grows, within the screen, where it is now too small for them.
    void fitToFont();
    /// After an opening, once the window manager has framed the window: its frame inside the screen.
    void keepFrameOnScreen();

    AppModel& m_model;
    QPointer<QWidget> m_anchor;
    SettingsServices m_services;
    QPointer<SettingsView> m_view;
    bool m_fitQueued = false;
    /// Placed, and its real frame not yet checked.
    bool m_checkFrame = false;
};

} // namespace wren
