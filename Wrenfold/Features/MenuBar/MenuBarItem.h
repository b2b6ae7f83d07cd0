#pragma once

#include "Features/MenuBar/MenuBarLabel.h"
#include "Features/MenuBar/MenuModel.h"
#include "Models/Page.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>

class QMenu;
class QPalette;
class QSystemTrayIcon;

namespace wren {

class AppModel;
class MainWindow;
class QuitGuard;

/// The tray icon for the whole run: the session's symbol, with the minutes left drawn in while a session runs
/// or is paused and the countdown as the tooltip; and the menu of `MenuBarContent`, opened by a left or a right
/// click. The menu is built anew only when its shape changes (state, habits, the shortcut warning); otherwise
/// texts, icons and enabled states change in place, so a submenu stays open across the session's ticks.
class MenuBarItem final : public QObject
{
    Q_OBJECT

public:
    /// Everything passed outlives the item.
    MenuBarItem(AppModel& model, QuitGuard& delegate, MainWindow& window, QObject* parent = nullptr);
    ~MenuBarItem() override;

    QSystemTrayIcon& trayIcon() const { return *m_tray; }
    QMenu& menu() const { return *m_menu; }
    MenuBarLabel label() const;
    /// The menu as it would be built now.
    MenuModel content() const;

    /// Turns `model` into `menu`'s items, replacing what it held. Titles are shown literally.
    static void fill(QMenu& menu, const MenuModel& model);
    /// When `menu` was filled from a model of the same shape, changes its texts, icons, enabled states and
    /// actions to `model`'s, keeping every action and submenu; false, and nothing changed, otherwise.
    static bool update(QMenu& menu, const MenuModel& model);
    /// Where a left click opens the menu; the pointer's position unless set (tests).
    void setCursorPosition(std::function<QPoint()> cursor) { m_cursor = std::move(cursor); }
    /// A dark window colour stands for a dark panel.
    static bool isDarkPalette(const QPalette& palette);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void updateLabel();
    void activated(int reason);

    AppModel& m_model;
    QuitGuard& m_delegate;
    MainWindow& m_window;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_tray;
    QString m_symbol;
    QString m_badge;
    bool m_darkBadge = false;
    std::function<QPoint()> m_cursor;
};

} // namespace wren
