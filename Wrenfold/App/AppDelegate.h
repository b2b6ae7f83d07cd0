#pragma once

#include "Features/Shell/QuitGuard.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QGuiApplication;
class QMessageBox;
class QSessionManager;
class QWidget;

namespace wren {

class MusicController;
class TerminationSignals;

/// The quit guard. Every quit the student asks for (Ctrl+Q, the tray's "Quit Wrenfold", closing the main window
/// without a tray, the restart after a restore) goes through `requestQuit()`, which asks first while a focus
/// session is running or paused. A quit by the system (log-out, shut-down, a termination signal) never asks.
/// Main thread only.
///
/// Wiring in the app: `delegate.install(app)` once, after the application object exists; set `isSessionActive`
/// and `setMainWindow()`; send every user quit to `requestQuit()` and the capture panel's showing to
/// `cancelQuestion()`; the main window accepts its close while `isQuitting()`.
class AppDelegate final : public QObject, public QuitGuard
{
    Q_OBJECT

public:
    /// `music` outlives the delegate; its playlist is paused on the way out.
    explicit AppDelegate(MusicController& music, QObject* parent = nullptr);
    /// `stopMusicAtQuit` runs once on the way out (tests and the signal fixture give a fake).
    explicit AppDelegate(std::function<void()> stopMusicAtQuit, QObject* parent = nullptr);
    ~AppDelegate() override;

    /// Whether a session is running or paused; answers false until the entry replaces it.
    std::function<bool()> isSessionActive;
    /// Asks "Your tree is still growing"; true to quit anyway. Tests replace it.
    std::function<bool()> confirmQuit;
    /// Ends the event loop, which no window can veto: `QCoreApplication::exit(0)` unless a test replaces it.
    std::function<void()> exitApplication;

    /// The one path of every user quit. Ignored while the question is already up.
    void requestQuit() override;
    /// The desktop session ends or a termination signal arrived: quit without asking, closing the question if
    /// it is up. Qt does not say when a log-out is cancelled, so the flag then stays set for the rest of the run.
    void beginSystemQuit();
    bool isQuitting() const override { return m_quitting; }
    /// The capture panel is asked for while the question is up: the student went on to something else, so the
    /// question closes as "Cancel" and lets go of the keyboard (a space typed for the panel would otherwise press
    /// "Quit Anyway"). Nothing when no question is up.
    void cancelQuestion();
    /// Runs on `aboutToQuit`: pauses a playlist that plays for a session, at most 2 s.
    void applicationWillTerminate();

    /// Connects the application's `commitDataRequest` (a system quit that asks not to be restarted by the
    /// session: the login item starts the app) and `aboutToQuit`, sends any other quit event through the guard,
    /// and turns SIGTERM, SIGHUP and SIGINT into system quits: through `listener` when given (it outlives the
    /// delegate, so the process still hears them once the guard is gone), else through a listener of its own.
    /// Call once.
    void install(QGuiApplication& app, TerminationSignals* listener = nullptr);
    /// The window raised and activated before the question when it is visible; the question is its child.
    void setMainWindow(QWidget* window);

    /// The question's box, not yet shown; `parent` may be null.
    static QMessageBox* makeQuestion(QWidget* parent);

Q_SIGNALS:
    /// A quit goes on: one nobody had to confirm, "Quit Anyway", a system quit, or any quit once the app quits
    /// already. A restart under way gives way to it. A quit answered "Cancel" at the question emits nothing.
    void quitGoesOn();
    /// The application quits now (asked, confirmed or by the system), just before the event loop is ended.
    void quitting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commitData(QSessionManager& manager);
    bool ask();
    void finishQuit();

    std::function<void()> m_stopMusicAtQuit;
    QPointer<QWidget> m_mainWindow;
    QPointer<QMessageBox> m_question;
    TerminationSignals* m_termination = nullptr;
    bool m_quitting = false;
    bool m_systemQuit = false;
    bool m_asking = false;
    bool m_terminated = false;
};

} // namespace wren
