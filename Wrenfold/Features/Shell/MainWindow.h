#pragma once

#include "Features/Shell/ShellServices.h"
#include "Models/Page.h"

#include <QMainWindow>
#include <QPointer>
#include <QScreen>

#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace wren {

class AppModel;
class QuitGuard;
class RootView;
class SessionCommands;

/// The main window "Wrenfold" with its menus: File (Settings…, Quit Wrenfold), Go, Focus (only when the focus
/// model exists) and Help (Send Feedback…). Closing it hides it while a tray icon can bring it back; without a
/// tray, closing is a quit through the quit guard, so the app never lingers unseen.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int minimumWidth = 760;
    static constexpr int minimumHeight = 560;
    /// The size at the first start, and for a window whose saved place lies on no screen present.
    static constexpr QSize defaultSize{1000, 680};
    /// The user-defaults key of the window's place and size (the bytes of `saveGeometry`), written whenever it
    /// hides or closes and read when it is made.
    static const QString geometryKey;

    /// `model`, the services' objects and `delegate` outlive the window.
    MainWindow(AppModel& model, ShellServices services, QuitGuard& delegate, QWidget* parent = nullptr);
    ~MainWindow() override;

    RootView* rootView() const { return m_root; }
    QMenu* goMenu() const { return m_go; }
    /// Null when the data did not open.
    SessionCommands* focusMenu() const { return m_focus; }

    /// Whether a tray icon can show the window again; the desktop's answer unless a test replaces it.
    std::function<bool()> trayAvailable;
    /// The frame the window manager drew around the window; the toolkit's answer unless a test stands in for a
    /// window manager that frames the window only some time after it shows.
    std::function<QMargins(const QWidget&)> frameMargins;

    /// Sets the page if it differs, then shows, raises and activates the window.
    void open(Page page);
    /// Shows the window (restored if minimised), raises and activates it.
    void bringToFront();

Q_SIGNALS:
    /// "Settings…" was chosen: the application shows its settings window.
    void settingsRequested();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildMenus();
    /// The saved place when a screen present shows its title bar, else centred at the default size.
    void restorePlacement();
    void savePlacement();
    /// What `savePlacement` writes: where the student put the window and the size they chose, not a place or size
    /// that only fitted it to a smaller screen; empty when that is nothing but the first start's default.
    QByteArray placement() const;
    /// The size the student chose: the one saved, or the default, or the one they have resized the window to since.
    QSize chosenSize() const;
    /// Brings the window's frame inside its screen, remembering what the student had chosen before (`chosen`, and
    /// `unfitted` for `placement`). `grown` tells that a fit of ours already changed the window's size or place.
    void fitInside(QSize chosen, const QByteArray& unfitted, bool grown);

    AppModel& m_model;
    QuitGuard& m_delegate;
    RootView* m_root;
    QMenu* m_go = nullptr;
    SessionCommands* m_focus = nullptr;
    /// Shown and not yet checked against the frame the window manager gave it.
    bool m_checkFrame = false;
    /// The screen the window showed on, while its first framing is awaited.
    QPointer<QScreen> m_shownOn;
    /// The size the student chose, while the window has the size a fit of ours gave it (`m_fittedTo`).
    QSize m_chosenSize;
    /// Where a fit of ours put the window (shrunk or moved into a smaller or scaled screen), and what `placement`
    /// gave before it; for as long as the window stays there, that is what is saved.
    std::optional<QRect> m_fittedTo;
    QByteArray m_unfitted;
};

} // namespace wren
