#pragma once

#include "App/LaunchWarmUp.h"
#include "Platform/AppPaths.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QApplication;
class QGuiApplication;

namespace wren {

class AppDelegate;
class AppModel;
class MainWindow;
class MenuBarItem;
class QuitKeyWatch;
class SettingsWindow;
class SingleInstance;
struct AppServices;

/// The application: the one `AppModel` over the data paths, the quit guard that knows whether a focus session
/// is going on, the main window with its menus, the tray item and the settings window. Main thread only.
class Application final : public QObject
{
    Q_OBJECT

public:
    /// Names the application: "Wrenfold", its version and the desktop file name.
    static void describe(QGuiApplication& app);
    /// The quit guard's question: is a focus session running or paused? False without a focus model.
    static std::function<bool()> sessionActive(const AppModel& model);

    /// Builds everything over `services` (which outlive this) and installs the quit guard on `app`; shows
    /// nothing yet.
    /// `warmUp` is the launch's warm-up when made earlier, as `run` does; else it starts here.
    Application(QApplication& app, AppPaths paths, AppServices& services,
                std::unique_ptr<LaunchWarmUp> warmUp = nullptr, QObject* parent = nullptr);
    ~Application() override;

    /// Shows the main window. The model finishes its launch (data, clean-ups) right after the window's first
    /// paint, and the tray item and the audio outputs follow once the start page's data has come; all of it
    /// `finishLaunchFallbackMs` after this call at the latest (a window the desktop keeps unmapped, data that
    /// does not come).
    void show();

    static constexpr qint64 finishLaunchFallbackMs = 2000;

    /// Opens the capture panel once the launch's last window has taken the focus the desktop gives a new window:
    /// the main window, or the set-up sheet when the first run opens it (known once the launch's data check has
    /// answered).
    /// Where the desktop gives that window no focus, `launchCaptureFallbackMs` after it shows. A panel opened
    /// before would lose the focus to that window and close.
    /// For a launch by `wrenfold --capture`; call before `show`.
    void openCaptureAfterLaunch();

    static constexpr qint64 launchCaptureFallbackMs = 600;

    AppModel& model() const { return *m_model; }
    AppDelegate& delegate() const { return *m_delegate; }
    MainWindow& mainWindow() const { return *m_window; }
    /// The tray item: made once the start page's data has come after the first paint, or here when asked before.
    MenuBarItem& menuBarItem();
    SettingsWindow& settingsWindow() const { return *m_settings; }

    /// After the event loop: reads what was already on its way to it (a key, the session's end, a termination
    /// signal). A quit among it came before or during a restore's restart, and cancels the new start. With a
    /// restart still wanted, the windows are hidden first, so no key can reach one of them after this last look.
    void settleQuit();

    /// The process: one instance per user, the real services, the data paths of the environment, the event loop.
    /// With a restore's restart still wanted once everything is torn down, it ends through `RestartEnd`.
    static int run(QApplication& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void afterFirstPaint();
    void afterDataReady();
    void followGnomeShortcut();
    void makeMenuBarItem();
    /// Opens the launch's capture panel once the window it must come after has the focus, or has gone without
    /// it for the fallback's time; never before the launch's data check says whether the sheet opens.
    void tryLaunchCapture();

    AppServices& m_services;
    /// The termination signals taken before this application was made.
    int m_signalsAtStart = 0;
    std::unique_ptr<LaunchWarmUp> m_warmUp;
    /// Made as the application quits: hears a Ctrl+Q still on its way (see `settleQuit`).
    std::unique_ptr<QuitKeyWatch> m_quitKey;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<SettingsWindow> m_settings;
    std::unique_ptr<MenuBarItem> m_menuBar;
    bool m_captureAfterLaunch = false;
    bool m_followedGnomeShortcut = false;
    /// The window the launch's capture waits for the focus of, and the one it stopped waiting for.
    QPointer<QWidget> m_launchCaptureWaitingOn;
    QPointer<QWidget> m_launchCaptureGivenUpOn;
    QList<QMetaObject::Connection> m_launchCaptureWatches;
};

} // namespace wren
