/*
 * Shows and edits the controller's list of allowed apps. Each edit goes through `change`, which
 * hands the controller a changed copy; when the controller signals `allowedAppsChanged`,
 * `showApps` loads the list into the model again. The selection is remembered as an id in
 * `m_selection` and not as a row, so it can be restored after the model's reset. The model reads
 * names from this tab's `m_index`, so a rescan has to be followed by `showApps` to become visible.
 */
#include "Features/Settings/AllowedAppsSettings.h"

#include "Features/Settings/AllowedAppModel.h"
#include "Features/Settings/RunningApps.h"
#include "Features/Settings/ShellExtensionRow.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/RowFocusEcho.h"
#include "Features/Shared/UiColor.h"
#include "Models/ApplicationChooser.h"
#include "Platform/AppIdResolver.h"
#include "Platform/RunningAppsSource.h"
#include "WrenCore/Focus/AllowedApps.h"
#include "WrenCore/Focus/SessionController.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace wren {

AllowedAppsSettings::AllowedAppsSettings(SessionController& controller, QStringList appFolders,
                                         ApplicationChooser* chooser, RunningAppsSource* running,
                                         const QLocale& locale, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_index(std::move(appFolders)), m_chooser(chooser),
      m_runningSource(running), m_locale(locale)
{
    setObjectName(QStringLiteral("allowedAppsSettings"));
    // `showApps` at the end of the constructor fills the rows from this index, so it is scanned
    // first.
    m_index.rescan();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(FormSection::makeNote(tr("Switching to any other app during a session gives you %1 seconds to "
                                               "come back before your tree dies. Wrenfold itself is always allowed.")
                                                .arg(10),
                                            TextStyle::callout, std::nullopt, this));

    m_apps = new AllowedAppModel(m_index, m_locale, this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("allowedApps"));
    m_list->setAccessibleName(tr("Allowed apps"));
    RowFocusEcho::install(*m_list);
    m_list->setModel(m_apps);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(20, 20));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    m_add = new QPushButton(tr("Add App\u2026"), this);
    m_add->setObjectName(QStringLiteral("addApp"));
    m_add->setEnabled(m_chooser != nullptr);
    // A push button keeps room for its menu arrow beside the text; a tool button draws it over the last letter.
    m_running = new QPushButton(tr("Add Running App"), this);
    m_running->setObjectName(QStringLiteral("addRunningApp"));
    m_runningMenu = new QMenu(m_running);
    m_running->setMenu(m_runningMenu);
    syncRunningButton();
    m_remove = new QPushButton(tr("Remove"), this);
    m_remove->setObjectName(QStringLiteral("removeApp"));
    m_remove->setEnabled(false);
    buttons->addWidget(m_add);
    buttons->addWidget(m_running);
    buttons->addStretch();
    buttons->addWidget(m_remove);
    layout->addLayout(buttons);

    // The shortcuts are scoped to the list and its children, so Delete and Backspace remove an app
    // only while the focus is there.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}) {
        auto* shortcut = new QShortcut(key, m_list, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &AllowedAppsSettings::removeSelection);
    }
    connect(m_add, &QPushButton::clicked, this, &AllowedAppsSettings::chooseApps);
    connect(m_remove, &QPushButton::clicked, this, &AllowedAppsSettings::removeSelection);
    connect(m_runningMenu, &QMenu::aboutToShow, this, &AllowedAppsSettings::fillRunningMenu);
    // `setModel` gives the view a new selection model, so this connection has to come after it. A
    // later `setModel` would need the connection made again.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AllowedAppsSettings::selectionChanged);
    connect(m_list, &QListView::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position is in the viewport's coordinates, as `indexAt` expects. A click below the
        // last row hits no item and opens no menu.
        const QModelIndex item = m_list->indexAt(at);
        if (!item.isValid())
            return;
        QMenu* menu = makeRowMenu(item.data(AllowedAppModel::idRole).toString());
        // `popup` returns while the menu is still open, so it cannot be deleted here. Without this
        // attribute each right click would leave one more menu behind as a child of the tab.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_list->viewport()->mapToGlobal(at));
    });
    connect(&controller, &SessionController::allowedAppsChanged, this, &AllowedAppsSettings::showApps);
    showApps();
}

void AllowedAppsSettings::syncRunningButton()
{
    // Wayland sources answer a moment after the launch, so this is looked at again whenever the tab shows.
    const bool available = m_runningSource && m_runningSource->isAvailable();
    m_running->setEnabled(available);
    m_running->setToolTip(available ? QString() : tr("Running apps can't be listed on this desktop."));
}

void AllowedAppsSettings::offerShellExtension(std::shared_ptr<DesktopWindows> extension)
{
    // `layout()` is the outer column from the constructor, so the row lands below the buttons.
    // Each call adds another row.
    layout()->addWidget(new ShellExtensionRow(ShellExtensionRow::standardInstaller(), std::move(extension), this));
}

void AllowedAppsSettings::removeSelection()
{
    if (!m_selection)
        return;
    // The id is copied and the selection cleared before the edit, because the write can bring
    // `showApps` in before `change` returns. With `m_selection` still set, `showApps` would enable
    // "Remove" for an id that is no longer listed.
    const QString id = *m_selection;
    m_selection.reset();
    change([&id](AllowedApps& apps) { apps.remove(id); });
    m_remove->setEnabled(false);
}

void AllowedAppsSettings::chooseApps()
{
    if (!m_chooser)
        return;
    // Applications installed since the tab showed are named at once.
    m_index.rescan();
    for (const QString& id : m_chooser->chooseApplications()) {
        // An id the index does not know, or knows as something other than an application, is
        // skipped without a message.
        const DesktopAppIndex::App* app = m_index.app(id);
        if (app && app->isApplication())
            change([&id](AllowedApps& apps) { apps.add(id); });
    }
    // Runs even when nothing was chosen, since the rescan above may have changed names or icons of
    // rows already listed.
    showApps();
}

void AllowedAppsSettings::fillRunningMenu()
{
    // Clearing also deletes the previous opening's actions, which the menu owns, so entries do not
    // pile up. Without a source the menu stays empty.
    m_runningMenu->clear();
    if (!m_runningSource)
        return;
    const auto resolve = [this](const WindowFacts& facts) {
        return AppIdResolver::resolve(facts, m_index, m_processes);
    };
    const QList<RunningApps::Entry> entries =
        RunningApps::entries(m_runningSource->windows(), resolve, m_controller.allowedApps(), m_index, m_locale);
    for (const RunningApps::Entry& entry : entries) {
        // The action is triggered after this method has returned and `entries` is gone, so it
        // captures its own copy of the id.
        const QString id = entry.id;
        m_runningMenu->addAction(menuText(entry.name), this, [this, id] {
            change([&id](AllowedApps& apps) { apps.add(id); });
        });
    }
}

// The caller decides when the menu goes away; until then it belongs to the tab as a child. The id
// is captured by value because the action can outlast the argument.
QMenu* AllowedAppsSettings::makeRowMenu(const QString& id)
{
    auto* menu = new QMenu(this);
    // The row's own "Remove" leaves the selection alone, even when it names this row.
    menu->addAction(tr("Remove"), this, [this, id] { change([&id](AllowedApps& apps) { apps.remove(id); }); });
    return menu;
}

void AllowedAppsSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Applications installed while the window was closed show with their names.
    m_index.rescan();
    // `setIds` drops the cached looks, so this has to follow the rescan: the other way round, rows
    // could be cached with the old names.
    showApps();
    syncRunningButton();
}

void AllowedAppsSettings::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A desktop switching light and dark while the program runs: the ids' grey is worked out from the new palette.
    if (event->type() == QEvent::PaletteChange)
        m_apps->setSecondaryColor(UiColor::secondary(palette()));
}

void AllowedAppsSettings::showApps()
{
    {
        // Restoring the selection is not a choice by the user, so `selectionChanged` is kept from
        // running while the list is rebuilt. `m_selection` stays the record from which the row is
        // found again.
        const QSignalBlocker blocker(m_list->selectionModel());
        m_apps->setSecondaryColor(UiColor::secondary(palette()));
        m_apps->setIds(m_controller.allowedApps().bundleIDs);
        // The lookup needs the new ids, so it follows `setIds`. With a, b, c listed and c
        // selected, removing a moves c from row 2 to row 1, and row 1 is selected. An id that is
        // gone gives -1 and selects nothing.
        const int selected = m_selection ? m_apps->rowOf(*m_selection) : -1;
        if (selected >= 0)
            m_list->selectionModel()->select(m_apps->index(selected), QItemSelectionModel::ClearAndSelect);
    }
    // With the signals blocked above, nothing else brings the button up to date.
    m_remove->setEnabled(m_selection.has_value());
}

void AllowedAppsSettings::selectionChanged()
{
    // Reads the whole selection, not the signal's difference. The list is in single selection
    // mode, so the first index is the only one.
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        m_selection.reset();
    else
        m_selection = selected.first().data(AllowedAppModel::idRole).toString();
    m_remove->setEnabled(m_selection.has_value());
}

// The list is read afresh for each edit, so several edits in a row, as in `chooseApps`, each start
// from the controller's current list. `edit` runs before this returns, which is why the callers'
// inner lambdas may capture the id by reference.
void AllowedAppsSettings::change(const std::function<void(AllowedApps&)>& edit)
{
    AllowedApps apps = m_controller.allowedApps();
    edit(apps);
    m_controller.setAllowedApps(apps);
}

} // namespace wren
