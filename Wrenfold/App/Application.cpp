#include "App/Application.h"

#include "App/AppDelegate.h"
#include "App/AppServices.h"
#include "App/QuitKeyWatch.h"
#include "App/RestartEnd.h"
#include "App/SingleInstance.h"
#include "Features/Capture/CaptureController.h"
#include "Features/MenuBar/MenuBarItem.h"
#include "Features/Shared/AppIcon.h"
#include "Features/Setup/FirstRunView.h"
#include "Features/Shell/MainWindow.h"
#include "Features/Shell/SettingsWindow.h"
#include "Models/AppModel.h"
#include "Models/DataModel.h"
#include "Models/FocusModel.h"
#include "Models/SetupModel.h"
#include "Platform/GnomeCustomShortcut.h"
#include "Platform/NoUpdates.h"
#include "Platform/Relauncher.h"
#include "Platform/TerminationSignals.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Focus/AllowedApps.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Scheduler.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QPointer>
#include <QProcessEnvironment>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#ifndef WRENFOLD_VERSION
#define WRENFOLD_VERSION ""
#endif

namespace wren {

void Application::describe(QGuiApplication& app)
{
    Q_UNUSED(app);
    QGuiApplication::setApplicationName(QStringLiteral("Wrenfold"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Wrenfold"));
    QGuiApplication::setApplicationVersion(QStringLiteral(WRENFOLD_VERSION));
    QGuiApplication::setDesktopFileName(QString(AllowedApps::wrenfoldBundleID));
    // Every window and dialog without an icon of its own takes this one.
    QGuiApplication::setWindowIcon(AppIcon::icon());
}

std::function<bool()> Application::sessionActive(const AppModel& model)
{
    return [focus = QPointer<FocusModel>(model.focus())] { return focus && focus->controller().state().isActive(); };
}

Application::Application(QApplication& app, AppPaths paths, AppServices& services,
                         std::unique_ptr<LaunchWarmUp> warmUp, QObject* parent)
    : QObject(parent), m_services(services), m_signalsAtStart(TerminationSignals::receivedCount()),
      m_warmUp(std::move(warmUp))
{
    if (!m_warmUp)
        m_warmUp = std::make_unique<LaunchWarmUp>(services.environment.clock.now(),
                                                  services.environment.currentCalendar());
    m_model = std::make_unique<AppModel>(std::move(paths), std::make_unique<NoUpdates>(), services);
    m_delegate = std::make_unique<AppDelegate>(*services.music);
    m_delegate->isSessionActive = sessionActive(*m_model);
    m_delegate->install(app, services.terminationSignals);
    // A restore's restart and every window quit through the guard.
    services.requestQuit = [delegate = m_delegate.get()] { delegate->requestQuit(); };
    // Told at once: a restore that finishes in the same turn of the event loop as the quit must not restart the
    // app the student quit.
    if (DataModel* data = m_model->data())
        connect(m_delegate.get(), &AppDelegate::quitting, data, &DataModel::prepareForQuit);
    // A quit that goes on while the restart quits, or after, is the last word: nothing starts again. One taken back
    // at the question leaves a later restore's restart as it was.
    if (Relauncher* relauncher = services.relauncher.get())
        connect(m_delegate.get(), &AppDelegate::quitGoesOn, this, [relauncher] { relauncher->cancel(); });
    // From the quit on, a Ctrl+Q may reach a window of ours that no shortcut answers in (see `settleQuit`): the
    // loop still reads what is queued before it ends.
    connect(m_delegate.get(), &AppDelegate::quitting, this, [this] {
        if (!m_quitKey)
            m_quitKey = std::make_unique<QuitKeyWatch>();
    });
    // The capture key while "Your tree is still growing" is up: the panel gets the keys, the question closes as
    // "Cancel" (typed text would go to the question, and a space would press "Quit Anyway").
    if (auto* capture = qobject_cast<CaptureController*>(m_model->capture()))
        connect(capture, &CaptureController::aboutToShow, m_delegate.get(), &AppDelegate::cancelQuestion);

    m_window = std::make_unique<MainWindow>(*m_model, services.shell(), *m_delegate);
    m_delegate->setMainWindow(m_window.get());
    m_settings = std::make_unique<SettingsWindow>(*m_model, services.settings());
    m_settings->setAnchor(m_window.get());
    connect(m_window.get(), &MainWindow::settingsRequested, m_settings.get(), &SettingsWindow::showAndRaise);
    // The File menu's Ctrl+Q answers in the main window only. The settings window is where a restore is started,
    // and a quit typed there while it works must be one as well, not a key that does nothing.
    auto* settingsQuit = new QShortcut(QuitKeyWatch::quitKey, m_settings.get());
    connect(settingsQuit, &QShortcut::activated, m_delegate.get(), &AppDelegate::requestQuit);
}

Application::~Application()
{
    m_services.requestQuit = nullptr;
    // The tray and the windows read the model: they go first.
    m_menuBar.reset();
    m_settings.reset();
    m_window.reset();
}

void Application::show()
{
    m_window->installEventFilter(this);
    // Through the scheduler, so tests decide when the fallback comes; it does nothing after the first paint.
    m_services.environment.scheduler.after(finishLaunchFallbackMs, this, [this] {
        afterFirstPaint();
        // Nor does the tray wait for data that has not come by now.
        afterDataReady();
    });
    // Beside the window's layout and first paint.
    m_model->prepareLaunch();
    m_window->show();
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::Paint) {
        m_window->removeEventFilter(this);
        // Queued, so the whole repaint this event belongs to reaches the screen first.
        QMetaObject::invokeMethod(this, &Application::afterFirstPaint, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void Application::openCaptureAfterLaunch()
{
    m_captureAfterLaunch = true;
    m_launchCaptureWatches.append(
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &Application::tryLaunchCapture));
    if (SetupModel* setup = m_model->setup()) {
        m_launchCaptureWatches.append(
            connect(setup, &SetupModel::launchCheckAnswered, this, &Application::tryLaunchCapture));
        m_launchCaptureWatches.append(
            connect(setup, &SetupModel::isShowingChanged, this, &Application::tryLaunchCapture));
    }
}

void Application::tryLaunchCapture()
{
    if (!m_captureAfterLaunch)
        return;
    // The first run's sheet opens once the data check has answered, and it would take the focus from the panel.
    SetupModel* setup = m_model->setup();
    if (setup && setup->isLaunchCheckPending())
        return;
    // The sheet is the main window's child; the root view makes it as the main window shows.
    QWidget* awaited = m_window.get();
    if (setup && setup->isShowing())
        awaited = m_window->findChild<FirstRunView*>();
    if (!awaited || !awaited->isVisible())
        return;
    if (!awaited->isActiveWindow() && awaited != m_launchCaptureGivenUpOn) {
        // A desktop that gives a new window no focus: the panel opens a moment after the window shows.
        if (awaited != m_launchCaptureWaitingOn) {
            m_launchCaptureWaitingOn = awaited;
            m_services.environment.scheduler.after(launchCaptureFallbackMs, this,
                                                   [this, awaited = QPointer<QWidget>(awaited)] {
                                                       m_launchCaptureGivenUpOn = awaited;
                                                       tryLaunchCapture();
                                                   });
        }
        return;
    }
    m_captureAfterLaunch = false;
    for (const QMetaObject::Connection& watch : std::as_const(m_launchCaptureWatches))
        disconnect(watch);
    m_launchCaptureWatches.clear();
    // Queued: the window's own activation is handled first.
    QTimer::singleShot(0, m_model.get(), &AppModel::toggleCapture);
}

void Application::afterFirstPaint()
{
    // The main window is on screen now: a launch's capture waits for its focus from here.
    tryLaunchCapture();
    // Called again by the fallback when a paint came: each step works once.
    m_model->finishLaunch();
    // The tray item (it registers with the panel and builds its menu) and the audio outputs wait for the start
    // page's data too, so that neither competes with the first paint nor with the first data on the main thread.
    if (m_model->isDataReady())
        QTimer::singleShot(0, this, &Application::afterDataReady);
    else
        connect(m_model.get(), &AppModel::isDataReadyChanged, this, &Application::afterDataReady,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void Application::afterDataReady()
{
    if (m_services.finishLaunch)
        m_services.finishLaunch();
    makeMenuBarItem();
    followGnomeShortcut();
}

void Application::followGnomeShortcut()
{
    if (m_followedGnomeShortcut || !m_services.gnomeShortcuts || m_services.captureCommand.isEmpty())
        return;
    m_followedGnomeShortcut = true;
    // Added while Wrenfold ran from its build or unpacked folder, our entry would go on running that copy after
    // an install, and do nothing at all once the folder is gone: it runs this one instead.
    if (const std::unique_ptr<GnomeCustomShortcut> gnome = m_services.gnomeShortcuts())
        gnome->followCommand(m_services.captureCommand);
}

void Application::makeMenuBarItem()
{
    if (!m_menuBar)
        m_menuBar = std::make_unique<MenuBarItem>(*m_model, *m_delegate, *m_window);
}

MenuBarItem& Application::menuBarItem()
{
    makeMenuBarItem();
    return *m_menuBar;
}

void Application::settleQuit()
{
    Relauncher* relauncher = m_services.relauncher.get();
    if (!relauncher || !relauncher->isWanted())
        return;
    // The restore's end queued its restart ahead of a Ctrl+Q, a log-out or a signal the loop had not read yet.
    // The key may be addressed to the window that had the keys while the restore ran (its question, closed
    // since), where no shortcut answers it: it is heard wherever it went.
    if (!m_quitKey)
        m_quitKey = std::make_unique<QuitKeyWatch>();
    // The windows go before the last look: one still showing through the teardown would take a Ctrl+Q that nothing
    // reads any more, and the student's quit would start the app again. The round trip brings in every key the
    // server sent them before they went; after it, a key finds no window of ours.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QGuiApplication::sync();
    if (m_quitKey->heard() || TerminationSignals::receivedCount() != m_signalsAtStart)
        relauncher->cancel();
}

int Application::run(QApplication& app)
{
    describe(app);
    // Taking the lock needs no bus: the name, which later starts ask for the window, is taken after the launch.
    SingleInstance instance(SingleInstance::standardLockPath(), [] { return QDBusConnection::sessionBus(); });
    // `wrenfold --capture`, the command a desktop without a shortcuts service binds to a key: the running
    // instance toggles its capture panel; with none running, Wrenfold starts and opens it.
    const bool capture = app.arguments().mid(1).contains(QStringLiteral("--capture"));
    if (capture)
        instance.setRequest(SingleInstance::Request::capture);
    switch (instance.start(SingleInstance::NameClaim::later)) {
    case SingleInstance::Start::first:
        break;
    case SingleInstance::Start::activatedOther:
        return 0;
    case SingleInstance::Start::alreadyRunning:
        std::fprintf(stderr, "%s\n", qPrintable(SingleInstance::alreadyRunningMessage));
        return 1;
    }

    // Lives to the process's end: a signal during the teardown is heard, not a default action that ends the process
    // midway.
    TerminationSignals terminationSignals;
    const int signalsAtStart = TerminationSignals::receivedCount();
    // Before the services: the window's first layout waits for the font list it loads.
    auto warmUp = std::make_unique<LaunchWarmUp>(SystemClock().now(), Calendar::current());
    std::unique_ptr<AppServices> services = makeAppServices();
    services->terminationSignals = &terminationSignals;
    // Heard from now to the process's end: the session's end cancels a restart also once the quit guard is gone.
    RestartEnd restartEnd(app, *services->relauncher, signalsAtStart);
    // Until then a later start waits for the name as it would for a first instance still starting.
    services->finishLaunch = [&instance, finish = std::move(services->finishLaunch)] {
        instance.claimName();
        if (finish)
            finish();
    };
    int code = 0;
    {
        Application application(app, AppPaths::standard(QProcessEnvironment::systemEnvironment()), *services,
                                std::move(warmUp));
        connect(&instance, &SingleInstance::activateRequested, &application.mainWindow(), &MainWindow::bringToFront);
        connect(&instance, &SingleInstance::captureRequested, &application.model(), &AppModel::toggleCapture);
        // Quitting gives up the bus name first, so a new start waits for the lock instead of asking this one.
        std::function<void()> exit = application.delegate().exitApplication;
        application.delegate().exitApplication = [&instance, exit] {
            instance.releaseName();
            if (exit)
                exit();
        };
        if (capture)
            application.openCaptureAfterLaunch();
        application.show();
        code = app.exec();
        application.settleQuit();
        instance.releaseName();
    }
    // Everything of the app goes before the last look, so nothing of it runs once the restart is decided.
    const std::unique_ptr<Relauncher> relauncher = std::move(services->relauncher);
    services.reset();
    if (relauncher->isWanted())
        restartEnd.endProcess(code);
    return code;
}

} // namespace wren
