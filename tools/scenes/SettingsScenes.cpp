#include "Scene.h"
#include "SceneRun.h"

#include "Features/Settings/AppChooserDialog.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Settings/SiteSettings.h"
#include "Features/Shell/SettingsWindow.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "Platform/DesktopWindows.h"
#include "Platform/GnomeCustomShortcut.h"
#include "Platform/HotKeyBackend.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/SiteBlocklist.h"
#include "support/GnomeSettingsStore.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>

namespace wren::scenes {

namespace {

/// Opens the settings window over `services` on the tab titled `tab` and pictures it.
SettingsWindow& openSettings(SceneRun& run, const QString& tab, const SettingsServices& services)
{
    // Opened as the app opens it, hidden until showAndRaise() sizes it to the font.
    auto opened = std::make_unique<SettingsWindow>(run.model(), services);
    opened->showAndRaise();
    auto& window = static_cast<SettingsWindow&>(run.setSubject(std::move(opened)));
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

SettingsWindow& openSettings(SceneRun& run, const QString& tab)
{
    return openSettings(run, tab, run.settings());
}

/// Takes every grab, then answers as the desktop's shortcuts service would: a moment later, as a D-Bus reply.
class AnsweringHotKeyBackend final : public QObject, public HotKeyBackend
{
public:
    explicit AnsweringHotKeyBackend(HotKeyAnswer answer) : m_answer(std::move(answer)) {}

    bool grab(CaptureShortcut) override
    {
        QTimer::singleShot(0, this, [this] { notifyAnswered(m_answer); });
        return true;
    }
    void release() override {}

private:
    HotKeyAnswer m_answer;
};

std::function<std::unique_ptr<HotKeyBackend>()> answering(HotKeyAnswer::State state)
{
    return [state] { return std::make_unique<AnsweringHotKeyBackend>(HotKeyAnswer{state, {}}); };
}

/// Plasma's shortcuts service where another action holds Alt+Space: it binds the other choices as asked.
class PlasmaHotKeyBackend final : public QObject, public HotKeyBackend
{
public:
    bool grab(CaptureShortcut shortcut) override
    {
        QTimer::singleShot(0, this, [this, shortcut] {
            notifyAnswered(shortcut == CaptureShortcut::optionSpace
                               ? HotKeyAnswer{HotKeyAnswer::State::taken, {}}
                               : HotKeyAnswer{HotKeyAnswer::State::held, label(shortcut)});
        });
        return true;
    }
    void release() override {}
};

/// Our GNOME Shell extension, answering `answer` and reporting no windows.
class SceneExtension final : public DesktopWindows
{
public:
    explicit SceneExtension(BackendAnswer answer) : m_answer(answer) {}
    BackendAnswer answer() const override { return m_answer; }
    std::optional<QString> activeAppId() const override { return std::nullopt; }
    QStringList appIds() const override { return {}; }

private:
    BackendAnswer m_answer;
};

/// GNOME's Wayland session: keyboard settings of the scene's own (never the machine's), and the extension answering
/// `extension`.
SettingsServices onGnome(SceneRun& run, BackendAnswer extension = BackendAnswer::refused)
{
    SettingsServices services = run.settings();
    auto store = std::make_shared<test::GnomeSettingsStore>();
    // Without the scene's own, the settings would fall back to the machine's GNOME settings.
    if (!store->shortcut()) {
        run.fail(QStringLiteral("no GNOME keyboard settings for the scene (glib-compile-schemas)"));
        return services;
    }
    services.desktop = SettingsDesktop{DesktopSession::Kind::wayland, DesktopSession::Desktop::gnome,
                                       [store] { return store->shortcut(); },
                                       std::make_shared<SceneExtension>(extension)};
    return services;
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

    // On Plasma the student picks Alt+Space, which another action holds: the service answers with no keys.
    Scene taken = settingsScene("settings-general-taken", [](SceneRun& run) {
        SettingsWindow& window = openSettings(run, QStringLiteral("General"));
        auto* picker = window.findChild<QComboBox*>(QStringLiteral("shortcutPicker"));
        if (!picker) {
            run.fail(QStringLiteral("no shortcut picker"));
            return;
        }
        const int index = picker->findData(int(CaptureShortcut::optionSpace));
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
        run.settle();
    });
    taken.hotKeyBackend = [] { return std::make_unique<PlasmaHotKeyBackend>(); };
    scenes.push_back(taken);
    // GNOME has no shortcuts service: the command and "Add to GNOME Keyboard Shortcuts".
    Scene gnome = settingsScene("settings-general-gnome", [](SceneRun& run) {
        openSettings(run, QStringLiteral("General"), onGnome(run));
    });
    gnome.hotKeyBackend = answering(HotKeyAnswer::State::unavailable);
    scenes.push_back(gnome);
    // ... and once added, which keys GNOME runs it with.
    Scene gnomeAdded = settingsScene("settings-general-gnome-added", [](SceneRun& run) {
        SettingsWindow& window = openSettings(run, QStringLiteral("General"), onGnome(run));
        auto* add = window.findChild<QPushButton*>(QStringLiteral("addToGnomeShortcuts"));
        if (!add || !add->isVisible()) {
            run.fail(QStringLiteral("no \"Add to GNOME Keyboard Shortcuts\""));
            return;
        }
        add->click();
        run.settle();
    });
    gnomeAdded.hotKeyBackend = answering(HotKeyAnswer::State::unavailable);
    scenes.push_back(gnomeAdded);
    // Alt+Space on GNOME: its window menu holds the keys.
    Scene gnomeTaken = settingsScene("settings-general-gnome-taken", [](SceneRun& run) {
        openSettings(run, QStringLiteral("General"), onGnome(run));
    });
    gnomeTaken.defaults = {{AppModel::captureShortcutKey, QStringLiteral("optionSpace")}};
    gnomeTaken.hotKeyBackend = answering(HotKeyAnswer::State::unavailable);
    scenes.push_back(gnomeTaken);

    Scene oneTab = settingsScene("settings-one-tab", [](SceneRun& run) { openSettings(run, QStringLiteral("General")); });
    oneTab.brokenDatabase = true;
    scenes.push_back(oneTab);

    scenes.push_back(
        settingsScene("settings-focus", [](SceneRun& run) { openSettings(run, QStringLiteral("Focus")); }));
    scenes.push_back(settingsScene("settings-allowed-apps",
                                   [](SceneRun& run) { openSettings(run, QStringLiteral("Allowed Apps")); }));
    // GNOME's Wayland session: the extension to install, and once it answers, that it is active.
    scenes.push_back(settingsScene("settings-allowed-apps-gnome", [](SceneRun& run) {
        openSettings(run, QStringLiteral("Allowed Apps"), onGnome(run));
    }));
    scenes.push_back(settingsScene("settings-allowed-apps-gnome-active", [](SceneRun& run) {
        openSettings(run, QStringLiteral("Allowed Apps"), onGnome(run, BackendAnswer::works));
    }));
    // "Add App…": installed applications by name (icons the theme lacks drawn as a stand-in), filtered by "office",
    // both matches chosen; and found by what they do: "pdf" is in the keywords of the two document viewers.
    const auto chooserApps = [] {
        using App = InstalledApplications::Application;
        const auto words = [](const char* list) { return QString::fromLatin1(list).split(u';', Qt::SkipEmptyParts); };
        return QList<App>{
            {QStringLiteral("org.gnome.Evince"), QStringLiteral("Document Viewer"), QStringLiteral("org.gnome.Evince"),
             QString(), QStringLiteral("View multi-page documents"), words("PDF;PostScript;DjVu;XPS")},
            {QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox"), QStringLiteral("org.mozilla.firefox"),
             QStringLiteral("Web Browser"), QStringLiteral("Browse the World Wide Web"), words("Internet;WWW")},
            {QStringLiteral("libreoffice-impress"), QStringLiteral("LibreOffice Impress"), std::nullopt,
             QStringLiteral("Presentation"), QString(), words("Slideshow;Slides")},
            {QStringLiteral("libreoffice-writer"), QStringLiteral("LibreOffice Writer"), std::nullopt,
             QStringLiteral("Word Processor"), QString(), words("Text;Letter;Document")},
            {QStringLiteral("org.kde.okular"), QStringLiteral("Okular"), QStringLiteral("okular"),
             QStringLiteral("Document Viewer"), QString(), words("PDF;PostScript;ePub")},
            {QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), std::nullopt, QString(),
             QStringLiteral("Edit text files"), words("Text;Plaintext")},
            {QStringLiteral("com.visualstudio.code"), QStringLiteral("Visual Studio Code"), std::nullopt,
             QStringLiteral("Text Editor"), QStringLiteral("Code Editing. Redefined."), words("vscode")},
        };
    };
    for (const auto& [name, typed] : {std::pair{"settings-app-chooser", "office"},
                                      std::pair{"settings-app-chooser-keywords", "pdf"}}) {
        scenes.push_back(settingsScene(name, [chooserApps, typed = typed](SceneRun& run) {
            auto& dialog =
                static_cast<AppChooserDialog&>(run.setSubject(std::make_unique<AppChooserDialog>(chooserApps())));
            dialog.searchField()->setText(QString::fromLatin1(typed));
            QItemSelectionModel& selection = *dialog.list()->selectionModel();
            selection.select(dialog.list()->model()->index(0, 0), QItemSelectionModel::Select);
            selection.select(dialog.list()->model()->index(1, 0), QItemSelectionModel::Select);
            run.settle();
        }));
    }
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
