#include "Features/Shell/MainWindow.h"

#include "Features/Shared/WindowFrame.h"
#include "Features/Shell/QuitGuard.h"
#include "Features/Shell/RootView.h"
#include "Features/Shell/SessionCommands.h"
#include "Features/Shell/SettingsProblemAlert.h"
#include "Features/Shell/WindowPlacement.h"
#include "Models/AppEnvironment.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "WrenCore/UserDefaults.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSystemTrayIcon>

#include <utility>

namespace wren {

MainWindow::MainWindow(AppModel& model, ShellServices services, QuitGuard& delegate, QWidget* parent)
    : QMainWindow(parent), trayAvailable([] { return QSystemTrayIcon::isSystemTrayAvailable(); }),
      frameMargins(&WindowFrame::margins), m_model(model), m_delegate(delegate),
      m_root(new RootView(model, services, this))
{
    setObjectName(QStringLiteral("main"));
    // "Wrenfold", or the page's title before it ("Focus — Wrenfold").
    setWindowTitle(m_root->windowTitle());
    connect(m_root, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    // Within the screen's free area: on a laptop at 150 % (911 × 512) the window gives way and its page scrolls.
    setMinimumSize(QSize(minimumWidth, minimumHeight).boundedTo(WindowFrame::room(*this)));
    restorePlacement();
    setCentralWidget(m_root);
    buildMenus();
    // A damaged settings file was set aside at start: say so once, when the window first shows.
    new SettingsProblemAlert(model.environment().defaults.loadProblem(), this);
}

const QString MainWindow::geometryKey = QStringLiteral("mainWindowGeometry");

MainWindow::~MainWindow()
{
    // Quitting ends the process with the window still shown: its place is kept here.
    if (isVisible())
        savePlacement();
}

void MainWindow::restorePlacement()
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    if (const std::optional<QByteArray> saved = m_model.environment().defaults.data(geometryKey)) {
        const std::optional<QRect> frame = WindowPlacement::savedFrame(*saved);
        const QByteArray restored = WindowPlacement::withoutScreenWidth(*saved).value_or(*saved);
        if (frame && WindowPlacement::reachable(*frame, screens) && restoreGeometry(restored)) {
            // Qt's restoring shrinks a window larger than its screen's free area: that is not the student's size.
            m_chosenSize = WindowPlacement::savedInnerSize(*saved).value_or(size());
            if (size() != m_chosenSize) {
                m_fittedTo = geometry();
                m_unfitted = *saved;
            }
            return;
        }
    }
    m_chosenSize = defaultSize;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        setGeometry(WindowPlacement::centred(defaultSize, primary->availableGeometry()));
    else
        resize(defaultSize);
    // Shrunk to fit a short screen, the default place is saved only once the student moves or resizes the window.
    if (size() != defaultSize)
        m_fittedTo = geometry();
}

QSize MainWindow::chosenSize() const
{
    const bool fitted =
        m_fittedTo &&
        WindowPlacement::sameFit(QRect(QPoint(), size()), QRect(QPoint(), m_fittedTo->size()), devicePixelRatioF());
    return fitted ? m_chosenSize : size();
}

QByteArray MainWindow::placement() const
{
    if (m_fittedTo && WindowPlacement::sameFit(geometry(), *m_fittedTo, devicePixelRatioF()))
        return m_unfitted;
    const QByteArray bytes = saveGeometry();
    if (chosenSize() == size() || isMaximized() || isFullScreen())
        return bytes;
    // Moved but not resized since a fit of ours: the place is the student's, the size is still the one they chose.
    return WindowPlacement::withInnerSize(bytes, chosenSize()).value_or(bytes);
}

void MainWindow::savePlacement()
{
    const QByteArray bytes = placement();
    if (!bytes.isEmpty())
        m_model.environment().defaults.set(geometryKey, bytes);
}

void MainWindow::fitInside(QSize chosen, const QByteArray& unfitted, bool grown)
{
    const QRect before = geometry();
    const QRect fitted = WindowFrame::keepInside(*this);
    if (fitted == before && !grown)
        return;
    m_chosenSize = chosen;
    m_unfitted = unfitted;
    m_fittedTo = fitted;
}

bool MainWindow::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) {
        m_checkFrame = true;
        m_shownOn = WindowFrame::screenOf(*this);
    }
    // Sized and placed for an assumed frame: once the window manager has framed the window, its real frame comes
    // inside the screen's free area, once per showing, so that a window the student moves later stays put.
    // Resized where it no longer fits (grown at the screen's foot), it moves up too. A window manager that frames
    // the window right where it was asked to be moves and resizes nothing (openbox under a panel), so the frame is
    // also looked at when the window paints or is activated, by then framed.
    const bool placed = type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize ||
                        type == QEvent::UpdateRequest || type == QEvent::WindowActivate;
    if (placed && isVisible() && (type == QEvent::Resize || m_checkFrame) && !frameMargins(*this).isNull()) {
        const bool firstFramed = std::exchange(m_checkFrame, false);
        const QSize room = WindowFrame::room(*this);
        // A window fitted for the assumed frame has had no frame to be moved or resized by: what the window manager
        // did to it before it framed it (placed it, and the minimum below growing it to the room the real frame
        // leaves) is not the student's choice.
        const QSize chosen = !firstFramed ? QSize() : m_fittedTo ? m_chosenSize : chosenSize();
        const QByteArray unfitted = !firstFramed ? QByteArray() : m_fittedTo ? m_unfitted : placement();
        const QRect unminimised = geometry();
        setMinimumSize(QSize(minimumWidth, minimumHeight).boundedTo(room));
        // The frame can come only as the student (or the desktop) first moves the window, also onto another
        // screen, which Qt names only after the move: that window is where they put it, and stays there.
        const bool movedElsewhere = firstFramed && m_shownOn && WindowFrame::screenOf(*this) != m_shownOn;
        // Framed for the first time, the window comes wholly inside, frame and all: its size was worked out for
        // the assumed frame (a pixel or two too wide at 150 %), or saved at another scale, which Qt's restoring
        // leaves as it was. Later it is moved only: a size the student chose stays.
        if (firstFramed && !movedElsewhere)
            fitInside(chosen, unfitted, geometry() != unminimised);
        else if (!firstFramed && size().boundedTo(room) == size())
            WindowFrame::keepInside(*this);
    }
    return handled;
}

void MainWindow::hideEvent(QHideEvent* event)
{
    savePlacement();
    QMainWindow::hideEvent(event);
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();

    // The File menu stands in for the application menu of the original platform.
    // Mnemonics: Alt with the underlined letter opens a menu, as on every Linux desktop.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QAction* settings = file->addAction(QStringLiteral("&Settings\u2026"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings->setMenuRole(QAction::NoRole);
    connect(settings, &QAction::triggered, this, &MainWindow::settingsRequested);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quit Wrenfold"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::NoRole);
    connect(quit, &QAction::triggered, this, [this] { m_delegate.requestQuit(); });

    m_go = bar->addMenu(QStringLiteral("&Go"));
    m_go->setObjectName(QStringLiteral("goMenu"));
    const QList<Page> pages = Pages::all();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const Page page = pages[i];
        QAction* go = m_go->addAction(Pages::title(page));
        go->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
        // Only the page: bringing the window forward is the tray's business.
        connect(go, &QAction::triggered, this, [this, page] { m_model.setPage(page); });
    }

    if (FocusModel* focus = m_model.focus()) {
        m_focus = new SessionCommands(focus->controller(), bar);
        m_focus->setTitle(QStringLiteral("F&ocus"));
        bar->addMenu(m_focus);
        // No Focus menu beside the data-problem screen: the session controller goes with the models.
        connect(&m_model, &AppModel::databaseFailed, this, [this] {
            delete m_focus;
            m_focus = nullptr;
        });
    }

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    QAction* feedback = help->addAction(QStringLiteral("Send &Feedback\u2026"));
    connect(feedback, &QAction::triggered, this, [this] { m_model.setShowingFeedback(true); });

    // F10 opens the first menu, for the keyboard.
    auto* openMenus = new QAction(this);
    openMenus->setObjectName(QStringLiteral("openMenus"));
    openMenus->setShortcut(QKeySequence(Qt::Key_F10));
    openMenus->setShortcutContext(Qt::WindowShortcut);
    connect(openMenus, &QAction::triggered, this, [bar] {
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().first());
    });
    addAction(openMenus);
}

void MainWindow::open(Page page)
{
    if (m_model.page() != page)
        m_model.setPage(page);
    bringToFront();
}

void MainWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_delegate.isQuitting()) {
        savePlacement();
        event->accept();
        return;
    }
    // Hidden rather than closed, so closing the last window never quits past the guard.
    event->ignore();
    if (trayAvailable && trayAvailable())
        hide();
    else
        m_delegate.requestQuit();
}

} // namespace wren
