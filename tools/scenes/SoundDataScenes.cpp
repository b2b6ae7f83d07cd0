#include "Scene.h"
#include "SceneRun.h"

#include "Features/Settings/DataSettings.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Settings/SoundSettings.h"
#include "Features/Shell/SettingsWindow.h"
#include "Models/AppModel.h"
#include "Models/DataModel.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"

#include <QPushButton>
#include <QTreeWidget>

namespace wren::scenes {

namespace {

/// The settings window on `tab`, and that tab's content.
QWidget* openSoundDataTab(SceneRun& run, const QString& tab)
{
    auto& window = static_cast<SettingsWindow&>(run.setSubject(std::make_unique<SettingsWindow>(run.model(), run.settings())));
    window.showAndRaise();
    SettingsView* view = window.view();
    for (int i = 0; i < view->count(); ++i) {
        if (view->tabText(i) == tab)
            view->setCurrentIndex(i);
    }
    run.settle();
    QWidget* content = view->tabContent(tab);
    if (!content)
        run.fail(QStringLiteral("no settings tab \"%1\"").arg(tab));
    return content;
}

Scene soundDataScene(const char* name, QSize size, std::function<void(SceneRun&)> act)
{
    Scene scene;
    scene.name = QString::fromLatin1(name);
    scene.group = QStringLiteral("sound-data");
    scene.windowSize = size;
    scene.act = std::move(act);
    return scene;
}

/// Three backups of three kinds, and a missing extra folder with a long path, whose copy fails.
void fillBackups(SceneRun& run)
{
    DataModel& data = *run.model().data();
    data.backUp(BackupInfo::Kind::automatic);
    data.setExtraFolder(QStringLiteral("/media/student/BACKUP DRIVE/University/Second year/Wrenfold backups"));
    data.backUpNow();
    run.settle();
}

} // namespace

std::vector<Scene> soundDataScenes()
{
    std::vector<Scene> scenes;
    const QSize tall(600, 760);
    scenes.push_back(soundDataScene("settings-sound-generated", tall,
                                    [](SceneRun& run) { openSoundDataTab(run, QStringLiteral("Sound")); }));

    Scene byLength = soundDataScene("settings-sound-by-length", QSize(600, 900),
                                    [](SceneRun& run) { openSoundDataTab(run, QStringLiteral("Sound")); });
    byLength.defaults[QStringLiteral("music.mode")] = QStringLiteral("byLength");
    byLength.defaults[QStringLiteral("music.enabled")] = true;
    scenes.push_back(byLength);

    Scene problem = soundDataScene("settings-sound-music-problem", tall, [](SceneRun& run) {
        auto* sound = qobject_cast<SoundSettings*>(openSoundDataTab(run, QStringLiteral("Sound")));
        if (!sound) {
            run.fail(QStringLiteral("no sound tab"));
            return;
        }
        sound->testButton()->click(); // no playlist chosen yet
        run.settle();
    });
    problem.defaults[QStringLiteral("music.source")] = QStringLiteral("appleMusic");
    scenes.push_back(problem);

    scenes.push_back(soundDataScene("settings-data", QSize(600, 620), [](SceneRun& run) {
        fillBackups(run);
        openSoundDataTab(run, QStringLiteral("Data"));
    }));

    scenes.push_back(soundDataScene("settings-data-session", QSize(600, 620), [](SceneRun& run) {
        SessionController& session = run.model().focus()->controller();
        session.start(25, false);
        session.pause();
        run.model().data()->backUpNow();
        auto* tab = qobject_cast<DataSettings*>(openSoundDataTab(run, QStringLiteral("Data")));
        if (!tab) {
            run.fail(QStringLiteral("no data tab"));
            return;
        }
        auto* list = tab->findChild<QTreeWidget*>(QStringLiteral("backupList"));
        if (list && list->topLevelItemCount() > 0)
            list->topLevelItem(0)->setSelected(true);
        run.settle();
    }));

    scenes.push_back(soundDataScene("feedback-expanded", QSize(1000, 760), [](SceneRun& run) {
        run.model().setShowingFeedback(true);
        run.settle();
        run.click(QStringLiteral("diagnosticsDetails"));
        run.settle();
    }));
    return scenes;
}

} // namespace wren::scenes
