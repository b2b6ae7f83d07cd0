#pragma once

#include "Platform/DesktopAppIndex.h"
#include "Platform/ProcessInfo.h"

#include <QLocale>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QListView;
class QMenu;
class QPushButton;

namespace wren {

class AllowedAppModel;
class DesktopWindows;
struct AllowedApps;
class ApplicationChooser;
class RunningAppsSource;
class SessionController;

/// The "Allowed Apps" tab over the controller's `allowedApps`: the list with icons and names, "Add App…" from
/// the installed applications, "Add Running App" from the taskbar's windows, and "Remove" (also Delete and Backspace)
/// for the selected row. Each change is one write of a changed copy of the list. The rows are items of a model,
/// so a list of any length stays quick.
class AllowedAppsSettings final : public QWidget
{
    Q_OBJECT

public:
    /// `appFolders`: the applications folders, highest priority first (the tab's own index is rescanned
    /// whenever the tab shows). `chooser` and `running` may be null (their buttons are then disabled); all
    /// given objects outlive the tab.
    AllowedAppsSettings(SessionController& controller, QStringList appFolders, ApplicationChooser* chooser,
                        RunningAppsSource* running, const QLocale& locale = QLocale(), QWidget* parent = nullptr);

    /// Adds the row that installs our GNOME Shell extension and says when `extension` answers (GNOME on Wayland).
    void offerShellExtension(std::shared_ptr<DesktopWindows> extension);

    const std::optional<QString>& selection() const { return m_selection; }
    /// Removes the selected id and clears the selection; nothing without one.
    void removeSelection();
    /// Runs the chooser and allows each chosen installed application, one change each, in the chooser's order.
    void chooseApps();
    /// Fills the running-apps menu anew (the menu does so each time it opens).
    void fillRunningMenu();

    QListView* list() const { return m_list; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* runningButton() const { return m_running; }
    QPushButton* removeButton() const { return m_remove; }
    /// The row menu for `id`, as a right click opens it (for tests and scenes).
    QMenu* makeRowMenu(const QString& id);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showApps();
    void syncRunningButton();
    void selectionChanged();
    void change(const std::function<void(AllowedApps&)>& edit);

    SessionController& m_controller;
    DesktopAppIndex m_index;
    ProcessInfo m_processes;
    ApplicationChooser* m_chooser;
    RunningAppsSource* m_runningSource;
    QLocale m_locale;
    std::optional<QString> m_selection;
    AllowedAppModel* m_apps;
    QListView* m_list;
    QPushButton* m_add;
    QPushButton* m_running;
    QMenu* m_runningMenu;
    QPushButton* m_remove;
};

} // namespace wren
