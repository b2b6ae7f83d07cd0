#include "Features/MenuBar/MenuBarItem.h"

#include "App/AppDelegate.h"
#include "App/AppModel.h"
#include "App/AppServices.h"
#include "App/FocusModel.h"
#include "App/HabitsModel.h"
#include "Features/Capture/CaptureController.h"
#include "Features/MenuBar/MenuBarContent.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shell/MainWindow.h"
#include "WrenCore/Focus/SessionController.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

namespace wren {

namespace {

SessionController* controllerOf(const AppModel& model)
{
    return model.focus() ? &model.focus()->controller() : nullptr;
}

void addEntries(QMenu& menu, const QList<MenuModel::Entry>& entries)
{
    using Kind = MenuModel::Entry::Kind;
    for (const MenuModel::Entry& entry : entries) {
        switch (entry.kind) {
        case Kind::Separator:
            menu.addSeparator();
            break;
        case Kind::Section:
            menu.addSection(MenuBarItem::menuText(entry.title));
            addEntries(menu, entry.children);
            break;
        case Kind::Submenu: {
            QMenu* submenu = menu.addMenu(MenuBarItem::menuText(entry.title));
            submenu->setEnabled(entry.enabled);
            addEntries(*submenu, entry.children);
            break;
        }
        case Kind::Text:
        case Kind::Action: {
            QAction* action = menu.addAction(MenuBarItem::menuText(entry.title));
            action->setEnabled(entry.enabled && entry.kind == Kind::Action);
            if (!entry.symbol.isEmpty())
                action->setIcon(SymbolIcon::icon(entry.symbol));
            if (!entry.shortcut.isEmpty())
                action->setShortcut(entry.shortcut);
            if (entry.action) {
                // Queued: the action may rebuild this very menu.
                QObject::connect(action, &QAction::triggered, &menu, entry.action, Qt::QueuedConnection);
            }
            break;
        }
        }
    }
}

} // namespace

MenuBarItem::MenuBarItem(AppModel& model, AppDelegate& delegate, MainWindow& window, QObject* parent)
    : QObject(parent), m_model(model), m_delegate(delegate), m_window(window), m_menu(std::make_unique<QMenu>()),
      m_tray(new QSystemTrayIcon(this))
{
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    m_tray->setContextMenu(m_menu.get());
    connect(m_menu.get(), &QMenu::aboutToShow, this, &MenuBarItem::rebuild);

    connect(&m_model, &AppModel::captureShortcutChanged, this, &MenuBarItem::rebuild);
    connect(&m_model, &AppModel::shortcutWorksChanged, this, &MenuBarItem::rebuild);
    if (SessionController* controller = controllerOf(m_model)) {
        for (const auto signal : {&SessionController::stateChanged, &SessionController::isIdlePausedChanged,
                                  &SessionController::selectedMinutesChanged}) {
            connect(controller, signal, this, &MenuBarItem::rebuild);
            connect(controller, signal, this, &MenuBarItem::updateLabel);
        }
        // The clock moves every second; only a running or paused session's status line follows it.
        connect(controller, &SessionController::nowChanged, this, [this, controller] {
            updateLabel();
            if (controller->state().isActive())
                rebuild();
        });
    }
    if (HabitsModel* habits = m_model.habits()) {
        for (const auto signal :
             {&HabitsModel::habitsChanged, &HabitsModel::savedTicksChanged, &HabitsModel::nowChanged}) {
            connect(habits, signal, this, &MenuBarItem::rebuild);
        }
    }
    rebuild();
    updateLabel();

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        // The tray brings the window back, so closing the window must not end the app.
        QApplication::setQuitOnLastWindowClosed(false);
        m_tray->show();
    }
}

MenuBarItem::~MenuBarItem()
{
    // The icon refers to the menu, which goes with the members before the children would.
    delete m_tray;
}

MenuBarLabel MenuBarItem::label() const
{
    return MenuBarLabel::of(controllerOf(m_model));
}

MenuModel MenuBarItem::content() const
{
    MenuBarContent::Sources sources;
    sources.controller = controllerOf(m_model);
    if (HabitsModel* habits = m_model.habits()) {
        sources.habits = MenuBarContent::habitRows(*habits, m_model.services().environment.habitCalendar);
    }
    if (m_model.capture()) {
        QPointer<CaptureController> capture(m_model.capture());
        sources.showCapture = [capture] {
            if (capture)
                capture->show();
        };
    }
    sources.shortcut = m_model.captureShortcut();
    sources.shortcutWorks = m_model.shortcutWorks();
    sources.updates = &m_model.updates();

    MenuBarContent::Actions actions;
    QPointer<MainWindow> window(&m_window);
    actions.open = [window](Page page) {
        if (window)
            window->open(page);
    };
    actions.showSettings = [window] {
        if (window)
            Q_EMIT window->settingsRequested();
    };
    AppModel* model = &m_model;
    actions.showFeedback = [model] { model->setShowingFeedback(true); };
    AppDelegate* delegate = &m_delegate;
    actions.quit = [delegate] { delegate->requestQuit(); };
    return MenuBarContent::build(sources, actions);
}

void MenuBarItem::fill(QMenu& menu, const MenuModel& model)
{
    // clear() keeps the submenus themselves; one may still be open, so they go later.
    for (QMenu* submenu : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        menu.removeAction(submenu->menuAction());
        submenu->deleteLater();
    }
    menu.clear();
    addEntries(menu, model.entries);
}

QString MenuBarItem::menuText(const QString& title)
{
    QString text = title;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void MenuBarItem::rebuild()
{
    fill(*m_menu, content());
}

void MenuBarItem::updateLabel()
{
    const MenuBarLabel now = label();
    if (now.symbol != m_symbol) {
        m_symbol = now.symbol;
        m_tray->setIcon(SymbolIcon::icon(now.symbol));
    }
    m_tray->setToolTip(now.toolTip());
}

} // namespace wren
