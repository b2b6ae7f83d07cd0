#include "App/AppDelegate.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QWidget>

namespace wren {

AppDelegate::AppDelegate(MusicController& music, QObject* parent)
    : AppDelegate([&music] { music.stopAtQuit(); }, parent)
{
}

AppDelegate::AppDelegate(std::function<void()> stopMusicAtQuit, QObject* parent)
    : QObject(parent), isSessionActive([] { return false; }), confirmQuit([this] { return ask(); }),
      exitApplication([] { QCoreApplication::exit(0); }), m_stopMusicAtQuit(std::move(stopMusicAtQuit))
{
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::requestQuit()
{
    // Once the app quits, every further quit is one that goes on too (a restart under way must hear it).
    if (m_quitting) {
        Q_EMIT quitGoesOn();
        return;
    }
    // A second Ctrl+Q or the tray's item while the question is up would stack a second question; the answer to
    // the one that is up decides for both.
    if (m_asking)
        return;
    if (!m_systemQuit && isSessionActive && isSessionActive()) {
        m_asking = true;
        const bool quit = confirmQuit ? confirmQuit() : true;
        m_asking = false;
        // A system quit during the question has quit already. "Cancel" takes the quit back: nothing was quit, so
        // nothing hears of it.
        if (m_quitting || !quit)
            return;
    }
    Q_EMIT quitGoesOn();
    finishQuit();
}

void AppDelegate::beginSystemQuit()
{
    Q_EMIT quitGoesOn();
    m_systemQuit = true;
    if (m_quitting)
        return;
    // The session's end or a signal must not wait behind the question until the system kills the process.
    if (m_question)
        m_question->reject();
    finishQuit();
}

void AppDelegate::cancelQuestion()
{
    if (m_question)
        m_question->reject();
}

void AppDelegate::applicationWillTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    if (m_stopMusicAtQuit)
        m_stopMusicAtQuit();
}

void AppDelegate::install(QGuiApplication& app, TerminationSignals* listener)
{
    connect(&app, &QGuiApplication::commitDataRequest, this, &AppDelegate::commitData, Qt::DirectConnection);
    connect(&app, &QCoreApplication::aboutToQuit, this, &AppDelegate::applicationWillTerminate);
    app.installEventFilter(this);
    if (!m_termination) {
        m_termination = listener ? listener : new TerminationSignals(this);
        connect(m_termination, &TerminationSignals::received, this, &AppDelegate::beginSystemQuit);
    }
}

void AppDelegate::setMainWindow(QWidget* window)
{
    m_mainWindow = window;
}

QMessageBox* AppDelegate::makeQuestion(QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setIcon(QMessageBox::Warning);
    box->setText(QStringLiteral("Your tree is still growing"));
    box->setInformativeText(
        QStringLiteral("If you quit, the session keeps going and you'll see your tree when you open Wrenfold again."));
    QPushButton* quitButton = box->addButton(QStringLiteral("Quit Anyway"), QMessageBox::AcceptRole);
    QPushButton* cancelButton = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(quitButton);
    box->setEscapeButton(cancelButton);
    return box;
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Our own quits call exit() and send no quit event; this one comes from elsewhere (the session manager's
    // "die", the last window closing). It passes once the app is quitting, or during a system quit.
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance())
        return QObject::eventFilter(watched, event);
    if (m_quitting)
        return false;
    if (m_systemQuit) {
        m_quitting = true;
        return false;
    }
    requestQuit();
    return true;
}

void AppDelegate::commitData(QSessionManager& manager)
{
    // The login item starts the app at the next log-in, not the session's restore.
    manager.setRestartHint(QSessionManager::RestartNever);
    beginSystemQuit();
}

bool AppDelegate::ask()
{
    QWidget* window = m_mainWindow && m_mainWindow->isVisible() ? m_mainWindow.data() : nullptr;
    if (window) {
        window->raise();
        window->activateWindow();
    }
    // Modal: the session's tick goes on in the nested loop.
    QMessageBox* box = makeQuestion(window);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    m_question = box;
    box->exec();
    const bool quit = box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
    m_question = nullptr;
    delete box;
    return quit;
}

void AppDelegate::finishQuit()
{
    m_quitting = true;
    Q_EMIT quitting();
    if (exitApplication)
        exitApplication();
}

} // namespace wren
