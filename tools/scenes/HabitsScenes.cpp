#include "Scene.h"
#include "SceneRun.h"

#include "Features/Habits/HabitEditorTarget.h"
#include "Features/Habits/HabitsView.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/HabitsModel.h"

namespace wren::scenes {

namespace {

HabitsView* openHabitsPage(SceneRun& run)
{
    run.model().setPage(Page::Habits);
    run.settle();
    auto* view = run.window().findChild<HabitsView*>();
    if (!view)
        run.fail(QStringLiteral("no habits page"));
    return view;
}

} // namespace

std::vector<Scene> habitsScenes()
{
    std::vector<Scene> scenes;

    Scene page;
    page.name = QStringLiteral("habits");
    page.group = QStringLiteral("habits");
    page.act = [](SceneRun& run) { openHabitsPage(run); };
    scenes.push_back(page);

    Scene narrow = page;
    narrow.name = QStringLiteral("habits-narrow");
    narrow.windowSize = QSize(760, 640);
    scenes.push_back(narrow);

    Scene editorNew = page;
    editorNew.name = QStringLiteral("habit-editor-new");
    editorNew.act = [](SceneRun& run) {
        if (HabitsView* view = openHabitsPage(run)) {
            view->edit(HabitEditorTarget::makeNew());
            run.settle();
        }
    };
    scenes.push_back(editorNew);

    Scene editorExisting = page;
    editorExisting.name = QStringLiteral("habit-editor-existing");
    editorExisting.act = [](SceneRun& run) {
        HabitsView* view = openHabitsPage(run);
        if (!view)
            return;
        const QList<Habit>& habits = run.model().habits()->habits();
        if (habits.isEmpty()) {
            run.fail(QStringLiteral("the sample data has no habit"));
            return;
        }
        view->edit(HabitEditorTarget::existing(habits.first()));
        run.settle();
    };
    scenes.push_back(editorExisting);

    return scenes;
}

} // namespace wren::scenes
