#include "Scene.h"
#include "SceneRun.h"

#include "Features/Home/HomeView.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"


namespace wren::scenes {

std::vector<Scene> homeScenes()
{
    std::vector<Scene> scenes;

    // The start page over the sample semester: three columns at 1,300 points, one at the window's minimum.
    Scene page;
    page.name = QStringLiteral("home");
    page.group = QStringLiteral("home");
    page.windowSize = QSize(1300, 900);
    page.act = [](SceneRun& run) {
        run.model().setPage(Page::Home);
        run.settle();
        if (!run.window().findChild<HomeView*>())
            run.fail(QStringLiteral("no home page"));
    };
    scenes.push_back(page);

    Scene narrow = page;
    narrow.name = QStringLiteral("home-narrow");
    narrow.windowSize = QSize(760, 900);
    scenes.push_back(narrow);

    return scenes;
}

} // namespace wren::scenes
