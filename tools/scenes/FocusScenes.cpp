#include "Scene.h"
#include "SceneRun.h"

#include "Models/AppModel.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"

namespace wren::scenes {

namespace {

void openFocusPage(SceneRun& run)
{
    run.model().setPage(Page::Focus);
    run.settle();
}

} // namespace

std::vector<Scene> focusScenes()
{
    std::vector<Scene> scenes;

    Scene setup;
    setup.name = QStringLiteral("focus-setup");
    setup.group = QStringLiteral("focus");
    setup.act = openFocusPage;
    scenes.push_back(setup);

    Scene narrow = setup;
    narrow.name = QStringLiteral("focus-setup-narrow");
    narrow.windowSize = QSize(760, 640);
    narrow.defaults = {{QString(UserDefaultsTimerStateStore::durationKey), QVariant(qint64(90))},
                       {QString(UserDefaultsTimerStateStore::speciesKey), QVariant(QStringLiteral("daisy"))}};
    scenes.push_back(narrow);

    // The smallest window the student can make: the garden's card keeps its least height, the page's padding
    // yields.
    Scene smallest = setup;
    smallest.name = QStringLiteral("focus-setup-smallest");
    smallest.windowSize = QSize(760, 560);
    scenes.push_back(smallest);

    Scene menu = setup;
    menu.name = QStringLiteral("focus-course-menu");
    menu.act = [](SceneRun& run) {
        openFocusPage(run);
        run.openMenu(QStringLiteral("coursePicker"));
    };
    scenes.push_back(menu);

    for (Scene& scene : sessionScenes()) {
        if (scene.name == QStringLiteral("session-running")) {
            // The running session at the smallest window too.
            Scene smallestSession = scene;
            smallestSession.name = QStringLiteral("session-running-smallest");
            smallestSession.windowSize = smallest.windowSize;
            scenes.push_back(std::move(smallestSession));
        }
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

} // namespace wren::scenes
