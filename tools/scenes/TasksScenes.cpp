/*
 * Builds the "tasks" group of scenes: the list in several states, the item editor, the recently
 * deleted items and the offer to undo. Each action opens the Tasks page first, then changes it
 * through the view, through the library model or by clicking widgets found by object name. The
 * helpers that look something up report a failure themselves and return an empty result, on which
 * the actions stop early. Later scenes are copies of the first with a new name and, nearly always,
 * a new action.
 */
#include "Scene.h"
#include "SceneRun.h"

#include "Features/Shell/MainWindow.h"
#include "Features/Tasks/ItemEditor.h"
#include "Features/Tasks/TasksView.h"
#include "Models/AppModel.h"
#include "Models/LibraryModel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>

namespace wren::scenes {

namespace {

// Switches the page before searching the window for the view by type. When this returns null the
// failure is already reported, so callers need only leave.
TasksView* openTasksPage(SceneRun& run)
{
    run.model().setPage(Page::Tasks);
    run.settle();
    auto* view = run.window().findChild<TasksView*>();
    if (!view)
        run.fail(QStringLiteral("no tasks page"));
    return view;
}

/// The first active course of the sample semester.
std::optional<QUuid> firstTasksCourse(SceneRun& run)
{
    const QList<ItemGroup>& courses = run.model().library()->activeGroups();
    // first() may not be called on an empty list, so that case ends here as nullopt.
    if (courses.isEmpty()) {
        run.fail(QStringLiteral("the sample data has no course"));
        return std::nullopt;
    }
    return courses.first().id;
}

/// Deletes every open and completed item, as a student clearing the list would.
void deleteEveryItem(SceneRun& run)
{
    LibraryModel& library = *run.model().library();
    // The braced list holds its own copies of both lists, made before the first deletion. The
    // loops therefore walk fixed lists even while deleteItem() changes the model's.
    for (const QList<Item>& items : {library.openItems(), library.completedItems()}) {
        for (const Item& item : items)
            library.deleteItem(item);
    }
    run.settle();
}

} // namespace

std::vector<Scene> tasksScenes()
{
    std::vector<Scene> scenes;

    Scene sections;
    sections.name = QStringLiteral("tasks-sections");
    sections.group = QStringLiteral("tasks");
    sections.act = [](SceneRun& run) {
        if (TasksView* view = openTasksPage(run)) {
            view->setShowCompleted(true);
            run.settle();
        }
    };
    scenes.push_back(sections);

    // The one copy that keeps the action of `sections`. It is also the one that sets a window
    // size; the others use the default of Scene.
    Scene narrow = sections;
    narrow.name = QStringLiteral("tasks-sections-narrow");
    narrow.windowSize = QSize(760, 640);
    scenes.push_back(narrow);

    Scene filtered = sections;
    filtered.name = QStringLiteral("tasks-filtered");
    filtered.act = [](SceneRun& run) {
        TasksView* view = openTasksPage(run);
        const std::optional<QUuid> course = firstTasksCourse(run);
        // Both lookups run before this test, so a missing page and a missing course are each
        // reported.
        if (!view || !course)
            return;
        view->setKind(Item::Kind::assignment);
        view->setCourseID(course);
        run.settle();
    };
    scenes.push_back(filtered);

    Scene empty = sections;
    empty.name = QStringLiteral("tasks-empty");
    empty.act = [](SceneRun& run) {
        if (openTasksPage(run))
            deleteEveryItem(run);
    };
    scenes.push_back(empty);

    Scene editorNew = sections;
    editorNew.name = QStringLiteral("item-editor-new-exam");
    editorNew.act = [](SceneRun& run) {
        TasksView* view = openTasksPage(run);
        const std::optional<QUuid> course = firstTasksCourse(run);
        if (!view || !course)
            return;
        // Nothing tells the editor directly that this is an exam: the view's kind and course, set
        // before the click, are all it has to go by.
        view->setKind(Item::Kind::exam);
        view->setCourseID(course);
        run.click(QStringLiteral("addItem"));
        // setChecked() emits toggled() but not clicked(), so whatever should follow the tick has
        // to listen to the change of state.
        if (ItemEditor* editor = view->editor())
            editor->dueToggle()->setChecked(true);
        run.settle();
    };
    scenes.push_back(editorNew);

    // A new task over the empty page: no weight or place rows, and no band where they were.
    Scene editorTask = sections;
    editorTask.name = QStringLiteral("item-editor-new-task");
    editorTask.act = [](SceneRun& run) {
        if (!openTasksPage(run))
            return;
        deleteEveryItem(run);
        // Can follow at once, since deleteEveryItem() settles before it returns.
        run.click(QStringLiteral("addItem"));
    };
    scenes.push_back(editorTask);

    Scene editorError = sections;
    editorError.name = QStringLiteral("item-editor-error");
    editorError.act = [](SceneRun& run) {
        TasksView* view = openTasksPage(run);
        if (!view)
            return;
        const QList<Item>& open = run.model().library()->openItems();
        if (open.isEmpty()) {
            run.fail(QStringLiteral("the sample data has no open item"));
            return;
        }
        view->edit(ItemEditor::Target::existing(open.first()));
        if (ItemEditor* editor = view->editor()) {
            // Three spaces: the text is not empty, yet nothing of it is left once trimmed.
            editor->titleField()->setText(QStringLiteral("   "));
            // setText() emits textChanged() but not textEdited(), which Qt keeps for the user's
            // own edits. It is emitted by hand so that its listeners see the text as typed.
            Q_EMIT editor->titleField()->textEdited(editor->titleField()->text());
            editor->save();
        }
        run.settle();
    };
    scenes.push_back(editorError);

    Scene deleted = sections;
    deleted.name = QStringLiteral("recently-deleted");
    deleted.act = [](SceneRun& run) {
        TasksView* view = openTasksPage(run);
        if (!view)
            return;
        LibraryModel& library = *run.model().library();
        // A copy, not a reference: the loop goes by index, and deletions in the model's own list
        // would shift the items under it.
        const QList<Item> open = library.openItems();
        // With five open items this deletes three, with two it deletes both, and with none it does
        // nothing. The type is spelled out because 3 is an int and size() a qsizetype, which
        // std::min can't deduce together.
        for (qsizetype index = 0; index < std::min<qsizetype>(3, open.size()); ++index)
            library.deleteItem(open[index]);
        run.settle();
        run.click(QStringLiteral("recentlyDeletedButton"));
    };
    scenes.push_back(deleted);

    // The offer to undo after a deletion, over the list it came from.
    Scene undoOffer = sections;
    undoOffer.name = QStringLiteral("tasks-undo-offer");
    undoOffer.act = [](SceneRun& run) {
        if (!openTasksPage(run))
            return;
        LibraryModel& library = *run.model().library();
        if (!library.openItems().isEmpty())
            library.deleteItem(library.openItems().first());
        run.settle();
        // The banner slides in.
        QElapsedTimer slide;
        slide.start();
        // Keeps the event loop running for 600 ms so the animation can advance; a plain sleep
        // would hold its timers still. Each call handles events for at most about 20 ms, then the
        // clock is read again.
        while (slide.elapsed() < 600)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    scenes.push_back(undoOffer);

    Scene deletedEmpty = sections;
    deletedEmpty.name = QStringLiteral("recently-deleted-empty");
    deletedEmpty.act = [](SceneRun& run) {
        if (!openTasksPage(run))
            return;
        // The sample semester has deleted items of its own; they come back first.
        LibraryModel& library = *run.model().library();
        // Copied, so the loop doesn't depend on the model's list while items leave it.
        const QList<Item> deletedItems = library.deletedItems();
        for (const Item& item : deletedItems)
            library.restore(item);
        // The list may empty only some time after the restore() calls, so the button is clicked
        // after this wait.
        run.waitUntil([&] { return library.deletedItems().isEmpty(); }, 10'000);
        run.click(QStringLiteral("recentlyDeletedButton"));
    };
    scenes.push_back(deletedEmpty);

    return scenes;
}

} // namespace wren::scenes
