#include "Scene.h"
#include "SceneHost.h"
#include "SceneRun.h"

#include "Features/Settings/DataSettings.h"
#include "Features/Settings/DataWorkRow.h"
#include "Features/Settings/ExportResultRow.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Settings/SoundSettings.h"
#include "Features/Shared/ThemeColor.h"
#include "Features/Shell/SettingsWindow.h"
#include "Models/AppModel.h"
#include "Models/DataModel.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

namespace wren::scenes {

namespace {

/// The settings window on `tab`, and that tab's content.
QWidget* openSoundDataTab(SceneRun& run, const QString& tab)
{
    // Opened as the app opens it, hidden until showAndRaise() sizes it to the font.
    auto opened = std::make_unique<SettingsWindow>(run.model(), run.settings());
    opened->showAndRaise();
    auto& window = static_cast<SettingsWindow&>(run.setSubject(std::move(opened)));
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

/// Lets the data worker finish what it was given.
void finishDataWork(SceneRun& run)
{
    DataModel& data = *run.model().data();
    run.waitUntil([&] { return !data.isBusy(); }, 20000);
    run.settle();
}

/// Three backups of three kinds, and a missing extra folder with a long path, whose copy fails.
void fillBackups(SceneRun& run)
{
    DataModel& data = *run.model().data();
    data.backUp(BackupInfo::Kind::automatic);
    finishDataWork(run);
    data.setExtraFolder(QStringLiteral("/media/student/BACKUP DRIVE/University/Second year/Wrenfold backups"));
    data.backUpNow();
    finishDataWork(run);
}

/// The data tab with its backups and without a problem, and the work row or export line as `show` sets them.
Scene dataWorkScene(const char* name, std::function<void(DataSettings&)> show)
{
    return soundDataScene(name, QSize(600, 660), [show](SceneRun& run) {
        DataModel& data = *run.model().data();
        data.backUp(BackupInfo::Kind::automatic);
        finishDataWork(run);
        auto* tab = qobject_cast<DataSettings*>(openSoundDataTab(run, QStringLiteral("Data")));
        if (!tab) {
            run.fail(QStringLiteral("no data tab"));
            return;
        }
        // The worker's state as the row shows it at that moment: a real run moves on before a picture is taken.
        show(*tab);
        run.settle();
    });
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

    // Made in the other appearance and switched while it shows, as a desktop switching by time of day does: the
    // light picture after dark to light, the dark one after light to dark.
    scenes.push_back(soundDataScene("settings-data-live-switch", QSize(600, 620), [](SceneRun& run) {
        const bool dark = ThemeColor::isDark(QApplication::palette());
        QApplication::setPalette(SceneHost::palette(!dark));
        fillBackups(run);
        openSoundDataTab(run, QStringLiteral("Data"));
        QApplication::setPalette(SceneHost::palette(dark));
        run.settle();
    }));

    // A desktop with a larger font: the window grows to show the tab whole.
    scenes.push_back(soundDataScene("settings-data-large-font", QSize(600, 620), [](SceneRun& run) {
        fillBackups(run);
        auto& window = static_cast<SettingsWindow&>(
            run.setSubject(std::make_unique<SettingsWindow>(run.model(), run.settings())));
        QFont font = window.font();
        font.setPointSizeF(font.pointSizeF() * 1.5);
        window.setFont(font);
        window.hide(); // opened afresh, as the app opens it, so it fits the font
        window.showAndRaise();
        SettingsView* view = window.view();
        view->setCurrentIndex(view->count() - 1);
        run.settle();
    }));

    // The data-problem screen over a damaged file, with the newest daily backup to restore; wide and smallest.
    for (const auto& [name, size] : {std::pair{"data-problem-damaged", QSize(1000, 720)},
                                     std::pair{"data-problem-damaged-smallest", QSize(760, 560)}}) {
        Scene damaged = soundDataScene(name, size, [](SceneRun& run) { run.settle(); });
        damaged.brokenDatabase = true;
        damaged.dailyBackupFirst = true;
        scenes.push_back(damaged);
    }

    scenes.push_back(soundDataScene("settings-data-session", QSize(600, 620), [](SceneRun& run) {
        SessionController& session = run.model().focus()->controller();
        session.start(25, false);
        session.pause();
        run.model().data()->backUpNow();
        finishDataWork(run);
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

    scenes.push_back(dataWorkScene("settings-data-backing-up", [](DataSettings& tab) {
        tab.workRow()->setState(DataWorkQueue::State{DataWorkQueue::Kind::backup, {}, false, 700, 2048});
    }));
    scenes.push_back(dataWorkScene("settings-data-exporting", [](DataSettings& tab) {
        tab.workRow()->setState(
            DataWorkQueue::State{DataWorkQueue::Kind::exportData, QStringLiteral("/home/student/Documents"), true, 42, 100});
    }));
    scenes.push_back(dataWorkScene("settings-data-copying", [](DataSettings& tab) {
        tab.workRow()->setState(DataWorkQueue::State{DataWorkQueue::Kind::extraCopy,
                                                     QStringLiteral("/media/student/BACKUP DRIVE"), true, 0, 0});
    }));
    scenes.push_back(dataWorkScene("settings-data-exported", [](DataSettings& tab) {
        tab.exportResult()->setFolder(
            QStringLiteral("/home/student/Documents/University/Second year/Wrenfold Export 2025-03-12 10.00"));
        tab.exportResult()->setRevealProblem(
            QStringLiteral("Couldn't open the folder. xdg-open: no method available for opening it"));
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
