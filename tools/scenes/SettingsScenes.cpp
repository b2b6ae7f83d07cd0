#include "Scene.h"
#include "SceneRun.h"

#include "Features/Settings/AppChooserDialog.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Settings/SiteSettings.h"
#include "Features/Shell/SettingsWindow.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/SiteBlocklist.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>

namespace wren::scenes {

namespace {

/// Opens the settings window on the tab titled `tab` and pictures it.
SettingsWindow& openSettings(SceneRun& run, const QString& tab)
{
    auto& window = static_cast<SettingsWindow&>(run.setSubject(std::make_unique<SettingsWindow>(run.model(), run.settings())));
    window.showAndRaise();
    SettingsView* view = window.view();
    for (int i = 0; i < view->count(); ++i) {
        if (view->tabText(i) == tab)
            view->setCurrentIndex(i);
    }
    if (view->tabText(view->currentIndex()) != tab)
        run.fail(QStringLiteral("no settings tab \"%1\"").arg(tab));
    run.settle();
    return window;
}

Scene settingsScene(const char* name, std::function<void(SceneRun&)> act)
{
    Scene scene;
    scene.name = QString::fromLatin1(name);
    scene.group = QStringLiteral("settings");
    scene.windowSize = QSize(600, 560);
    scene.act = std::move(act);
    return scene;
}

} // namespace

std::vector<Scene> settingsScenes()
{
    std::vector<Scene> scenes;
    // The scenes' hot key never registers and no shortcuts service answers (no X11 here), so General shows how to
    // bind the capture command instead.
    scenes.push_back(settingsScene("settings-general-warning",
                                   [](SceneRun& run) { openSettings(run, QStringLiteral("General")); }));

    Scene oneTab = settingsScene("settings-one-tab", [](SceneRun& run) { openSettings(run, QStringLiteral("General")); });
    oneTab.brokenDatabase = true;
    scenes.push_back(oneTab);

    scenes.push_back(
        settingsScene("settings-focus", [](SceneRun& run) { openSettings(run, QStringLiteral("Focus")); }));
    scenes.push_back(settingsScene("settings-allowed-apps",
                                   [](SceneRun& run) { openSettings(run, QStringLiteral("Allowed Apps")); }));
    // "Add App…": installed applications by name (icons the theme lacks drawn as a stand-in), filtered by "office",
    // both matches chosen.
    scenes.push_back(settingsScene("settings-app-chooser", [](SceneRun& run) {
        const QList<InstalledApplications::Application> apps{
            {QStringLiteral("org.gnome.Evince"), QStringLiteral("Document Viewer"), QStringLiteral("org.gnome.Evince")},
            {QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox"), QStringLiteral("org.mozilla.firefox")},
            {QStringLiteral("libreoffice-impress"), QStringLiteral("LibreOffice Impress"), std::nullopt},
            {QStringLiteral("libreoffice-writer"), QStringLiteral("LibreOffice Writer"), std::nullopt},
            {QStringLiteral("org.kde.okular"), QStringLiteral("Okular"), QStringLiteral("okular")},
            {QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), std::nullopt},
            {QStringLiteral("com.visualstudio.code"), QStringLiteral("Visual Studio Code"), std::nullopt},
        };
        auto& dialog = static_cast<AppChooserDialog&>(run.setSubject(std::make_unique<AppChooserDialog>(apps)));
        dialog.searchField()->setText(QStringLiteral("office"));
        QItemSelectionModel& selection = *dialog.list()->selectionModel();
        selection.select(dialog.list()->model()->index(0, 0), QItemSelectionModel::Select);
        selection.select(dialog.list()->model()->index(1, 0), QItemSelectionModel::Select);
        run.settle();
    }));
    scenes.push_back(settingsScene("settings-websites-warning", [](SceneRun& run) {
        SettingsWindow& window = openSettings(run, QStringLiteral("Websites"));
        run.model().focus()->controller().setSiteReadProblem(SupportedBrowser::Edge);
        auto* sites = qobject_cast<SiteSettings*>(window.view()->tabContent(QStringLiteral("Websites")));
        if (!sites) {
            run.fail(QStringLiteral("no websites tab"));
            return;
        }
        sites->field()->setText(QStringLiteral("not a site"));
        sites->add();
        run.settle();
    }));
    // Twenty thousand blocked sites: drawn rows over a model, the list scrolled to its end.
    scenes.push_back(settingsScene("settings-websites-many", [](SceneRun& run) {
        SessionController& controller = run.model().focus()->controller();
        SiteBlocklist blocklist = controller.siteBlocklist();
        for (int i = 0; i < 20000; ++i)
            blocklist.domains << QStringLiteral("site%1.example.org").arg(i);
        blocklist.domains << QStringLiteral("a-very-long-subdomain-name-that-goes-on.and-on-and-on-until-it-no-longer-"
                                            "fits-the-row.example.org");
        controller.setSiteBlocklist(blocklist);
        SettingsWindow& window = openSettings(run, QStringLiteral("Websites"));
        if (auto* sites = qobject_cast<SiteSettings*>(window.view()->tabContent(QStringLiteral("Websites"))))
            sites->list()->scrollToBottom();
        run.settle();
    }));
    return scenes;
}

} // namespace wren::scenes
