#pragma once

#include "App/Page.h"
#include "Features/MenuBar/MenuBarLabel.h"
#include "Features/MenuBar/MenuModel.h"

#include <QObject>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace wren {

class AppDelegate;
class AppModel;
class MainWindow;

/// The tray icon for the whole run: the session's symbol with its countdown as the tooltip, and the menu of
/// `MenuBarContent`, rebuilt when it opens and whenever what it shows changes.
class MenuBarItem final : public QObject
{
    Q_OBJECT

public:
    /// Everything passed outlives the item.
    MenuBarItem(AppModel& model, AppDelegate& delegate, MainWindow& window, QObject* parent = nullptr);
    ~MenuBarItem() override;

    QSystemTrayIcon& trayIcon() const { return *m_tray; }
    QMenu& menu() const { return *m_menu; }
    MenuBarLabel label() const;
    /// The menu as it would be built now.
    MenuModel content() const;

    /// Turns `model` into `menu`'s items, replacing what it held. Titles are shown literally.
    static void fill(QMenu& menu, const MenuModel& model);
    /// A title as a menu shows it: "&" stays an ampersand instead of marking a mnemonic.
    static QString menuText(const QString& title);

private:
    void rebuild();
    void updateLabel();

    AppModel& m_model;
    AppDelegate& m_delegate;
    MainWindow& m_window;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_tray;
    QString m_symbol;
};

} // namespace wren
