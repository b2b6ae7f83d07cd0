/*
 * Builds the scenes of the courses page and its editor as plain values, whose act functions run
 * later against a live app. Each act waits for the library's lists before it reads them, changes
 * the store where its picture needs other data, waits again until the lists show the change, and
 * opens the page after that. The order matters because a database write reaches the library
 * through observations, which are delivered while the event loop turns. The helpers record a
 * problem with run.fail and hand back null or false, so an act can stop there.
 */
#include "Scene.h"
#include "SceneRun.h"

#include "Features/Courses/CourseEditor.h"
#include "Features/Courses/CourseEditorTarget.h"
#include "Features/Courses/CoursesView.h"
#include "Features/Shared/DisclosureButton.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/LibraryModel.h"
#include "WrenStore/AppDatabase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimeZone>

#include <functional>

namespace wren::scenes {

namespace {

/// Lets the database observations deliver until `done` holds (they re-fetch off the main thread).
bool waitForCourses(SceneRun& run, const std::function<bool()>& done)
{
    // One deadline of five seconds covers the whole wait, however many deliveries `done` needs. It
    // is tested only while `done` is false, so a condition that already holds succeeds without any
    // polling.
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) {
            run.fail(QStringLiteral("the course lists did not change"));
            return false;
        }
        // The lists change on the main thread, so the wait has to turn its event loop; sleeping
        // alone would never see `done` become true. The short sleep keeps the loop from spinning
        // at full load.
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    run.settle();
    return true;
}

/// When the scenes archive or add courses: the morning of the scenes' day.
Instant coursesSceneTime()
{
    return Instant::fromDateTime(QDateTime(QDate(2025, 3, 12), QTime(9, 0), QTimeZone("Europe/Berlin")));
}

/// The library once its first lists arrived; null (and a failure) without one.
LibraryModel* loadedLibrary(SceneRun& run)
{
    LibraryModel* library = run.model().library();
    if (!library || !run.model().database()) {
        run.fail(QStringLiteral("no library"));
        return nullptr;
    }
    return waitForCourses(run, [library] { return library->isLoaded(); }) ? library : nullptr;
}

CoursesView* openCoursesPage(SceneRun& run)
{
    if (!loadedLibrary(run))
        return nullptr;
    run.model().setPage(Page::Courses);
    run.settle();
    auto* view = run.window().findChild<CoursesView*>();
    if (!view)
        run.fail(QStringLiteral("no courses page"));
    return view;
}

/// Adds a course without a code and archives one more, straight in the store (so no undo banner shows), then
/// opens the page with "Archived" expanded.
void showFullCoursesPage(SceneRun& run)
{
    LibraryModel* library = loadedLibrary(run);
    AppDatabase* database = run.model().database();
    // The null test comes first, since a failed load leaves no list to count. Two active courses
    // are the least this needs, because position 1 is archived below.
    if (!library || library->activeGroups().size() < 2) {
        run.fail(QStringLiteral("the sample data has too few courses"));
        return;
    }
    // Counted before the writes, as the wait below looks for exactly one more: with 2 archived
    // courses here, it ends at 3.
    const qsizetype archivedBefore = library->archivedGroups().size();
    const Instant now = coursesSceneTime();
    try {
        database->addGroup(GroupDraft(QStringLiteral("Study Skills Workshop"), QString(), std::nullopt), now);
        database->setGroupArchived(library->activeGroups()[1].id, true, now);
    } catch (const std::exception& error) {
        run.fail(QString::fromUtf8(error.what()));
        return;
    }
    if (!waitForCourses(run, [&] { return library->archivedGroups().size() == archivedBefore + 1; }))
        return;
    if (CoursesView* view = openCoursesPage(run)) {
        view->archivedDisclosure()->click();
        run.settle();
    }
}

} // namespace

std::vector<Scene> coursesScenes()
{
    std::vector<Scene> scenes;

    Scene page;
    page.name = QStringLiteral("courses-page");
    page.group = QStringLiteral("courses");
    page.act = showFullCoursesPage;
    scenes.push_back(page);

    Scene narrow = page;
    // A copy keeps the group and the act of `page`, so only what differs is set. Anything added to
    // `page` before this point reaches its copies too.
    narrow.name = QStringLiteral("courses-page-narrow");
    narrow.windowSize = QSize(760, 640);
    scenes.push_back(narrow);

    Scene onlyArchived = page;
    onlyArchived.name = QStringLiteral("courses-only-archived");
    onlyArchived.act = [](SceneRun& run) {
        LibraryModel* library = loadedLibrary(run);
        AppDatabase* database = run.model().database();
        if (!library)
            return;
        const Instant now = coursesSceneTime();
        for (const ItemGroup& group : library->activeGroups())
            database->setGroupArchived(group.id, true, now);
        if (waitForCourses(run, [&] { return library->activeGroups().isEmpty(); }))
            openCoursesPage(run);
    };
    scenes.push_back(onlyArchived);

    Scene empty = page;
    empty.name = QStringLiteral("courses-empty");
    empty.act = [](SceneRun& run) {
        LibraryModel* library = loadedLibrary(run);
        AppDatabase* database = run.model().database();
        if (!library)
            return;
        // Removes the rows without going through the model, archived courses included, so the wait
        // has to see both lists empty before the page opens.
        database->writer().write([](Database& db) { db.execute(QStringLiteral("DELETE FROM itemGroup")); });
        const auto gone = [&] { return library->activeGroups().isEmpty() && library->archivedGroups().isEmpty(); };
        if (waitForCourses(run, gone))
            openCoursesPage(run);
    };
    scenes.push_back(empty);

    Scene editorNew = page;
    editorNew.name = QStringLiteral("course-editor-new");
    editorNew.act = [](SceneRun& run) {
        if (CoursesView* view = openCoursesPage(run)) {
            view->edit(CourseEditorTarget::makeNew());
            run.settle();
        }
    };
    scenes.push_back(editorNew);

    Scene editorError = page;
    editorError.name = QStringLiteral("course-editor-error");
    editorError.act = [](SceneRun& run) {
        CoursesView* view = openCoursesPage(run);
        LibraryModel* library = run.model().library();
        if (!view || !library || library->activeGroups().size() < 2)
            return run.fail(QStringLiteral("the sample data has too few courses"));
        // The second course is opened and then given the first one's name in capitals, so the two
        // names differ in case only: beside a first course "Algebra", the field would read
        // "ALGEBRA".
        view->edit(CourseEditorTarget::existing(library->activeGroups()[1]));
        run.settle();
        CourseEditor* editor = view->editor();
        if (!editor)
            return run.fail(QStringLiteral("no course editor"));
        editor->nameField()->setText(library->activeGroups()[0].name.toUpper());
        // QLineEdit::setText does not emit textEdited, which Qt keeps for changes made by the
        // user, so the signal is sent by hand for the editor to take the text as typed.
        Q_EMIT editor->nameField()->textEdited(editor->nameField()->text());
        editor->confirmButton()->click();
        run.settle();
    };
    scenes.push_back(editorError);

    return scenes;
}

} // namespace wren::scenes
