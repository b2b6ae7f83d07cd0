#include "Features/MenuBar/MenuBarItem.h"

#include "Features/MenuBar/MenuBarContent.h"
#include "Features/MenuBar/TrayBadge.h"
#include "Features/MenuBar/TrayIconEngine.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shell/MainWindow.h"
#include "Features/Shell/QuitGuard.h"
#include "Models/AppModel.h"
#include "Models/CaptureControl.h"
#include "Models/FocusModel.h"
#include "Models/HabitsModel.h"
#include "WrenCore/Focus/SessionController.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QSystemTrayIcon>

namespace wren {

namespace {

SessionController* controllerOf(const AppModel& model)
{
    return model.focus() ? &model.focus()->controller() : nullptr;
}

using EntryKind = MenuModel::Entry::Kind;

// Where an action keeps what it stands for, so that a tick can change it in place.
constexpr char trayEntryKindProperty[] = "wrenfoldEntryKind";
constexpr char traySymbolProperty[] = "wrenfoldSymbol";
constexpr char trayHandlerProperty[] = "wrenfoldHandler";

/// Runs the current action of one menu item; replaced, not reconnected, when the menu is updated in place.
class TrayMenuHandler final : public QObject
{
public:
    using QObject::QObject;
    std::function<void()> run;
};

TrayMenuHandler* trayHandlerOf(const QAction& action)
{
    return static_cast<TrayMenuHandler*>(action.property(trayHandlerProperty).value<QObject*>());
}

void setTrayEntryLook(QAction& action, const MenuModel::Entry& entry)
{
    action.setText(menuText(entry.title));
    if (entry.kind == EntryKind::Section || entry.kind == EntryKind::Separator)
        return;
    action.setEnabled(entry.enabled && entry.kind != EntryKind::Text);
    if (action.property(traySymbolProperty).toString() != entry.symbol) {
        action.setProperty(traySymbolProperty, entry.symbol);
        action.setIcon(entry.symbol.isEmpty() ? QIcon() : SymbolIcon::icon(entry.symbol));
    }
    if (action.shortcut() != entry.shortcut)
        action.setShortcut(entry.shortcut);
    if (TrayMenuHandler* handler = trayHandlerOf(action))
        handler->run = entry.action;
}

void addEntries(QMenu& menu, const QList<MenuModel::Entry>& entries)
{
    for (const MenuModel::Entry& entry : entries) {
        QAction* action = nullptr;
        switch (entry.kind) {
        case EntryKind::Separator:
            action = menu.addSeparator();
            break;
        case EntryKind::Section:
            action = menu.addSection(menuText(entry.title));
            break;
        case EntryKind::Submenu: {
            QMenu* submenu = menu.addMenu(menuText(entry.title));
            addEntries(*submenu, entry.children);
            action = submenu->menuAction();
            break;
        }
        case EntryKind::Text:
        case EntryKind::Action: {
            action = menu.addAction(QString());
            auto* handler = new TrayMenuHandler(action);
            action->setProperty(trayHandlerProperty, QVariant::fromValue<QObject*>(handler));
            // Queued: the action may rebuild this very menu. The copy keeps the action alive while it runs,
            // though an update may replace it meanwhile.
            QObject::connect(
                action, &QAction::triggered, handler,
                [handler] {
                    const std::function<void()> run = handler->run;
                    if (run)
                        run();
                },
                Qt::QueuedConnection);
            break;
        }
        }
        action->setProperty(trayEntryKindProperty, int(entry.kind));
        setTrayEntryLook(*action, entry);
        // A section's items follow it in the same menu.
        if (entry.kind == EntryKind::Section)
            addEntries(menu, entry.children);
    }
}

/// The entries in the order the menu shows them: a section's items right after it.
void flattenTrayEntries(const QList<MenuModel::Entry>& entries, QList<const MenuModel::Entry*>& flat)
{
    for (const MenuModel::Entry& entry : entries) {
        flat.append(&entry);
        if (entry.kind == EntryKind::Section)
            flattenTrayEntries(entry.children, flat);
    }
}

/// Pairs each action with its entry when the menu has the model's shape (the same kinds in the same order,
/// submenus too); false, and nothing changed, otherwise.
bool updateTrayMenu(QMenu& menu, const QList<MenuModel::Entry>& entries, bool apply)
{
    QList<const MenuModel::Entry*> flat;
    flattenTrayEntries(entries, flat);
    const QList<QAction*> actions = menu.actions();
    if (actions.size() != flat.size())
        return false;
    for (qsizetype i = 0; i < flat.size(); ++i) {
        QAction& action = *actions[i];
        const MenuModel::Entry& entry = *flat[i];
        const QVariant kind = action.property(trayEntryKindProperty);
        if (!kind.isValid() || kind.toInt() != int(entry.kind))
            return false;
        if (entry.kind == EntryKind::Submenu) {
            if (!action.menu() || !updateTrayMenu(*action.menu(), entry.children, apply))
                return false;
        }
        if (apply)
            setTrayEntryLook(action, entry);
    }
    return true;
}

} // namespace

MenuBarItem::MenuBarItem(AppModel& model, QuitGuard& delegate, MainWindow& window, QObject* parent)
    : QObject(parent), m_model(model), m_delegate(delegate), m_window(window), m_menu(std::make_unique<QMenu>()),
      m_tray(new QSystemTrayIcon(this))
{
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    // The icon is drawn for a light or a dark panel; the menu, a widget, hears when the colours change.
    m_menu->installEventFilter(this);
    m_tray->setContextMenu(m_menu.get());
    connect(m_menu.get(), &QMenu::aboutToShow, this, &MenuBarItem::rebuild);
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { activated(int(reason)); });

    connect(&m_model, &AppModel::captureShortcutChanged, this, &MenuBarItem::rebuild);
    connect(&m_model, &AppModel::shortcutWorksChanged, this, &MenuBarItem::rebuild);
    if (SessionController* controller = controllerOf(m_model)) {
        for (const auto signal : {&SessionController::stateChanged, &SessionController::isIdlePausedChanged,
                                  &SessionController::selectedMinutesChanged}) {
            connect(controller, signal, this, &MenuBarItem::rebuild);
            connect(controller, signal, this, &MenuBarItem::updateLabel);
        }
        // The clock moves every second; only a running or paused session's countdown and status line follow
        // it. Idle or showing a result, the symbol and the tooltip change with the state alone, so the idle
        // app's second costs nothing here. The menu's texts follow the clock only while it is open: opening it
        // rebuilds it anyway, so a closed menu costs no work a tick.
        connect(controller, &SessionController::nowChanged, this, [this, controller] {
            if (!controller->state().isActive())
                return;
            updateLabel();
            if (m_menu->isVisible())
                rebuild();
        });
    }
    if (HabitsModel* habits = m_model.habits()) {
        for (const auto signal :
             {&HabitsModel::habitsChanged, &HabitsModel::savedTicksChanged, &HabitsModel::nowChanged}) {
            connect(habits, signal, this, &MenuBarItem::rebuild);
        }
    }
    // Damage found after the launch: the models go right after this signal. An open menu's actions hold them,
    // so it closes; the menu and the label are made again once they are gone.
    connect(&m_model, &AppModel::databaseFailed, this, [this] {
        m_menu->hide();
        QMetaObject::invokeMethod(
            this,
            [this] {
                rebuild();
                updateLabel();
            },
            Qt::QueuedConnection);
    });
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
        sources.habits = MenuBarContent::habitRows(*habits, m_model.environment().habitCalendar);
    }
    if (m_model.capture()) {
        QPointer<CaptureControl> capture(m_model.capture());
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
    QuitGuard* delegate = &m_delegate;
    actions.quit = [delegate] { delegate->requestQuit(); };
    return MenuBarContent::build(sources, actions);
}

bool MenuBarItem::update(QMenu& menu, const MenuModel& model)
{
    // Checked in full before anything changes, so a menu is never left half updated.
    if (!updateTrayMenu(menu, model.entries, false))
        return false;
    updateTrayMenu(menu, model.entries, true);
    return true;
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

void MenuBarItem::rebuild()
{
    // Ticks change texts only: an open submenu stays open and keeps its highlight.
    const MenuModel model = content();
    if (!update(*m_menu, model))
        fill(*m_menu, model);
}

void MenuBarItem::updateLabel()
{
    const MenuBarLabel now = label();
    const SessionController* controller = controllerOf(m_model);
    const QString badge = now.countdown && controller ? TrayBadge::text(controller->remaining()) : QString();
    const bool dark = isDarkPalette(QGuiApplication::palette());
    if (now.symbol != m_symbol || badge != m_badge || dark != m_darkBadge || m_tray->icon().isNull()) {
        m_symbol = now.symbol;
        m_badge = badge;
        m_darkBadge = dark;
        m_tray->setIcon(badge.isEmpty() ? SymbolIcon::icon(now.symbol) : TrayIconEngine::icon(now.symbol, badge, dark));
    }
    const QString toolTip = now.toolTip();
    if (m_tray->toolTip() != toolTip)
        m_tray->setToolTip(toolTip);
}

bool MenuBarItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_menu.get() && event->type() == QEvent::ApplicationPaletteChange)
        updateLabel();
    return QObject::eventFilter(watched, event);
}

void MenuBarItem::activated(int reason)
{
    // A left click opens the same menu as a right click; the tray shows the right click's menu itself.
    if (reason == QSystemTrayIcon::Trigger && !m_menu->isVisible())
        m_menu->popup(m_cursor ? m_cursor() : QCursor::pos());
}

bool MenuBarItem::isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace wren
