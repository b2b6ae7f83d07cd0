/*
 * Builds the scenes of the habits page, its Add menu and the habit editor. The acts run later
 * against a live app: those that need other data change it first and wait until the model's list
 * shows the change, and then they open the page through openHabitsPage, which hands back the view
 * or null after recording a failure. The editor scenes carry on from that view, so its null test
 * guards every further step.
 */
#include "Scene.h"
#include "SceneRun.h"

#include "Features/Habits/HabitEditor.h"
#include "Models/AppModel.h"
#include "Models/HabitsModel.h"
#include "Features/Habits/HabitEditorTarget.h"
#include "Features/Habits/HabitsView.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/HabitsModel.h"

#include "WrenCore/Habits/HabitDraft.h"
#include "WrenStore/AppDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimeZone>

namespace wren::scenes {

namespace {

HabitsView* openHabitsPage(SceneRun& run)
{
    run.model().setPage(Page::Habits);
    // The page is looked up after the app has settled, so that the switch has taken effect before
    // the search through the window's children.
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

    // Only the name and size differ; the group and the act come with the copy, as for the scenes
    // below that replace the act instead.
    Scene narrow = page;
    narrow.name = QStringLiteral("habits-narrow");
    narrow.windowSize = QSize(760, 640);
    scenes.push_back(narrow);

    // A student with no active habit: the invitation and the suggestions, which take further lines when narrow.
    Scene empty = page;
    empty.name = QStringLiteral("habits-empty");
    empty.act = [](SceneRun& run) {
        HabitsModel* habits = run.model().habits();
        if (!habits) {
            run.fail(QStringLiteral("no habits"));
            return;
        }
        // Loops over a copy of the list, because archiving a habit takes it out of the model's
        // list, and a loop over that list itself could lose its place.
        for (const Habit& habit : QList<Habit>(habits->habits()))
            habits->setArchived(habit, true);
        run.waitUntil([&] { return habits->habits().isEmpty(); });
        openHabitsPage(run);
    };
    scenes.push_back(empty);

    // The Add menu beside a habit whose name differs from a suggestion's only by an accent: that one is disabled.
    Scene addMenu = page;
    addMenu.name = QStringLiteral("habits-add-menu");
    addMenu.act = [](SceneRun& run) {
        HabitsModel* habits = run.model().habits();
        AppDatabase* database = run.model().database();
        if (!habits || !database) {
            run.fail(QStringLiteral("no habits"));
            return;
        }
        // Kept from before the write, so the wait below can tell that the new habit has arrived:
        // with 4 habits here, it ends once the count is no longer 4.
        const qsizetype before = habits->habits().size();
        {
            try {
                // Goes straight to the store, which reports a refused habit by throwing; the catch
                // turns that into a failure of the scene and leaves before the wait, which would
                // have nothing to wait for.
                database->addHabit(HabitDraft(QStringLiteral("R\u00e9ading"), QString(), 3, QStringLiteral("One page"),
                                              QString()),
                                   Instant::fromDateTime(QDateTime(QDate(2025, 3, 12), QTime(9, 0),
                                                                   QTimeZone("Europe/Berlin"))));
            } catch (const std::exception& error) {
                run.fail(QString::fromUtf8(error.what()));
                return;
            }
        }
        run.waitUntil([&] { return habits->habits().size() != before; });
        if (openHabitsPage(run)) {
            run.settle();
            // The menu is opened last, after the new habit is in the list and the page has
            // settled, so that its entries are worked out with that habit present.
            run.openMenu(QStringLiteral("addHabitMenu"));
        }
    };
    scenes.push_back(addMenu);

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
        // The model is not tested again here. The list is tested for being empty because first()
        // on an empty QList is not allowed.
        const QList<Habit>& habits = run.model().habits()->habits();
        if (habits.isEmpty()) {
            run.fail(QStringLiteral("the sample data has no habit"));
            return;
        }
        view->edit(HabitEditorTarget::existing(habits.first()));
        run.settle();
    };
    scenes.push_back(editorExisting);

    // The picker row that ticking from focus brings in, below the symbols and the stepper.
    Scene editorFocus = page;
    editorFocus.name = QStringLiteral("habit-editor-focus");
    editorFocus.act = [](SceneRun& run) {
        if (HabitsView* view = openHabitsPage(run)) {
            view->edit(HabitEditorTarget::makeNew());
            // The tick goes through the toggle's own click, as a user's would, so the editor's
            // reaction to it brings in the row. The settle after it gives the sheet time to take
            // its new height.
            if (HabitEditor* editor = view->editor())
                editor->focusToggle()->click();
            run.settle();
        }
    };
    scenes.push_back(editorFocus);

    // A refused name: the error line under the sections.
    Scene editorError = page;
    editorError.name = QStringLiteral("habit-editor-error");
    editorError.act = [](SceneRun& run) {
        if (HabitsView* view = openHabitsPage(run)) {
            view->edit(HabitEditorTarget::makeNew());
            if (HabitEditor* editor = view->editor()) {
                // A name of 41 letters, set in one go instead of typed key by key.
                editor->nameField()->setText(QString(41, u'n'));
                // setText alone does not emit textEdited, which Qt keeps for the user's own
                // changes, so it is sent by hand with the text the field now holds.
                Q_EMIT editor->nameField()->textEdited(editor->nameField()->text());
                editor->save();
            }
            run.settle();
        }
    };
    scenes.push_back(editorError);

    return scenes;
}

} // namespace wren::scenes
