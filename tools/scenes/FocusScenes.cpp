/*
 * Builds the focus page's set-up scenes at several window sizes and appends the session scenes, so
 * one list covers the whole focus group of pictures. Variants are copies of an earlier scene with
 * a few fields replaced, which makes the order of the blocks matter: a copy takes what its source
 * holds at that moment. The acts run later, on a loaded app, and go through openFocusPage to reach
 * the page.
 */
#include "Scene.h"
#include "SceneRun.h"

#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"
#include "WrenCore/GroupDraft.h"
#include "WrenStore/AppDatabase.h"

#include <QTimeZone>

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
    // Written before the app starts, so the page comes up with 90 and "daisy" already chosen and
    // the act needs no clicks.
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

    // A sixty-character course chosen: the menu button grows to it, and cuts it only where the column is narrower.
    Scene longCourse = setup;
    longCourse.name = QStringLiteral("focus-setup-long-course");
    longCourse.act = [](SceneRun& run) {
        AppDatabase* database = run.model().database();
        LibraryModel* library = run.model().library();
        FocusModel* focus = run.model().focus();
        if (!database || !library || !focus) {
            run.fail(QStringLiteral("no library"));
            return;
        }
        const ItemGroup course = database->addGroup(
            GroupDraft(QStringLiteral("Advanced Topics in Computational Fluid Dynamics Seminar 2025"), QString(),
                       std::nullopt),
            Instant::fromDateTime(QDateTime(QDate(2025, 3, 12), QTime(9, 0), QTimeZone("Europe/Berlin"))));
        // The store returns the new course at once, but the library learns of it later. Selecting
        // it before the library knows the id would leave the page without a name to look up.
        run.waitUntil([&] { return library->group(course.id).has_value(); });
        focus->controller().setSelectedGroupID(course.id);
        openFocusPage(run);
    };
    scenes.push_back(longCourse);
    Scene longCourseSmallest = longCourse;
    longCourseSmallest.name = QStringLiteral("focus-setup-long-course-smallest");
    longCourseSmallest.windowSize = smallest.windowSize;
    scenes.push_back(longCourseSmallest);

    // The list returned here lives until the loop ends, and the non-const reference lets each
    // scene be moved out of it. The smaller copy has to be taken before that move, which leaves
    // `scene` without its contents; it therefore stands just ahead of the original in the result.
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
