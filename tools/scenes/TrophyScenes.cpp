/*
 * Builds the "trophy" group of scenes around the forest sheet, which each action opens from the
 * Focus page, at different hours of one fixed day. Later scenes copy the first and change its
 * clock, its action or both. The helper that opens the sheet hands it back for further steps, or
 * reports a failure and returns null. The empty scene clears the stored sessions before opening
 * the sheet, and the badges scene ends by making a separate list the subject in place of the main
 * window.
 */
#include "Scene.h"
#include "SceneRun.h"

#include "Features/Focus/FocusView.h"
#include "Features/Focus/Trophy/BadgesPopover.h"
#include "Features/Focus/Trophy/ForestScrollArea.h"
#include "Features/Focus/Trophy/ForestStrip.h"
#include "Features/Focus/Trophy/TrophyForestScene.h"
#include "Features/Focus/Trophy/TrophyRoomScreen.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "WrenStore/AppDatabase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimeZone>

#include <cmath>
#include <memory>

namespace wren::scenes {

namespace {

// The zone is named so that the moment is the same on a machine set to another one: (23, 0) is
// 23:00 in Berlin and 22:00 UTC, as summer time has not begun on that date.
QDateTime trophySceneTime(int hour, int minute)
{
    return QDateTime(QDate(2025, 3, 12), QTime(hour, minute), QTimeZone("Europe/Berlin"));
}

/// The Focus page with its "Your Forest" sheet open, once the stored sessions are in.
TrophyRoomScreen* openTrophyRoom(SceneRun& run)
{
    run.model().setPage(Page::Focus);
    run.settle();
    run.click(QStringLiteral("forestButton"));
    run.settle();
    auto* room = qobject_cast<TrophyRoomScreen*>(run.find(QStringLiteral("forestSheet")));
    // Covers both a sheet that was not found and an object of another type.
    if (room == nullptr)
        run.fail(QStringLiteral("no trophy room"));
    return room;
}

/// Removes every stored session and waits until the focus model has heard it.
void forgetFocusSessions(SceneRun& run)
{
    AppDatabase* database = run.model().database();
    FocusModel* focus = run.model().focus();
    if (database == nullptr || focus == nullptr) {
        run.fail(QStringLiteral("no database"));
        return;
    }
    // Deletes in the database, past the focus model, whose list still holds the sessions until it
    // hears of the change.
    database->writer().write([](Database& db) { db.execute(QStringLiteral("DELETE FROM focusSession")); });
    const QDeadlineTimer deadline(10000);
    // Processing events lets that news reach the model. The loop ends when the list is empty or
    // after ten seconds, which is why the list is tested once more below.
    while (!focus->sessions().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!focus->sessions().isEmpty())
        run.fail(QStringLiteral("the sessions did not go"));
}

/// Points at the plant standing nearest the middle of the visible part.
void hoverMiddlePlant(SceneRun& run, TrophyRoomScreen& room)
{
    ForestScrollArea& area = room.scene().scrollArea();
    const QList<TrophyForest::Plant>& plants = room.data().plants;
    if (plants.isEmpty()) {
        run.fail(QStringLiteral("no plants to hover"));
        return;
    }
    // In the strip's coordinates: scrolled by 300 with a viewport 900 wide, the middle is 300 +
    // 450 = 750.
    const double middle = area.scrollX() + area.viewport()->width() / 2.0;
    // Index 0 is a valid start because an empty list has already returned.
    qint64 best = 0;
    for (qint64 i = 0; i < plants.size(); ++i) {
        // With the middle at 750 and plants at 700, 740 and 790, the distances are 50, 10 and 40,
        // so the second wins. On a tie the earlier plant stays.
        if (std::abs(plants[i].x - middle) < std::abs(plants[best].x - middle))
            best = i;
    }
    ForestStrip& strip = area.strip();
    // A position within the strip itself, so the scroll offset is not taken off again. The height
    // is the same for every plant.
    const QPointF at(plants[best].x, 200);
    QMouseEvent move(QEvent::MouseMove, at, strip.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&strip, &move);
    run.settle();
}

} // namespace

std::vector<Scene> trophyScenes()
{
    std::vector<Scene> scenes;

    Scene day;
    day.name = QStringLiteral("trophy-day");
    day.group = QStringLiteral("trophy");
    day.windowSize = QSize(1000, 720);
    day.now = trophySceneTime(10, 30);
    day.act = [](SceneRun& run) { openTrophyRoom(run); };
    scenes.push_back(day);

    Scene night = day;
    night.name = QStringLiteral("trophy-night");
    night.now = trophySceneTime(23, 0);
    scenes.push_back(night);

    Scene empty = day;
    empty.name = QStringLiteral("trophy-empty");
    empty.now = trophySceneTime(16, 0);
    empty.act = [](SceneRun& run) {
        // Has to come before the room opens, so that the sheet is opened on a model without
        // sessions.
        forgetFocusSessions(run);
        openTrophyRoom(run);
    };
    scenes.push_back(empty);

    Scene hover = day;
    hover.name = QStringLiteral("trophy-hover");
    hover.now = trophySceneTime(14, 0);
    hover.act = [](SceneRun& run) {
        if (TrophyRoomScreen* room = openTrophyRoom(run))
            hoverMiddlePlant(run, *room);
    };
    scenes.push_back(hover);

    Scene badges = day;
    badges.name = QStringLiteral("trophy-badges");
    badges.now = trophySceneTime(20, 0);
    badges.act = [](SceneRun& run) {
        TrophyRoomScreen* room = openTrophyRoom(run);
        if (room == nullptr)
            return;
        run.click(QStringLiteral("badgesButton"));
        run.settle();
        // Checks that the button opens the room's own list, although the picture is of another
        // one.
        if (room->badges() == nullptr || !room->badges()->isVisible()) {
            run.fail(QStringLiteral("the badges did not open"));
            return;
        }
        // The picture lays popups and sheets over the window in no set order, so the list is pictured on its own,
        // built from the same data.
        auto popover = std::make_unique<BadgesPopover>(room->data().plants, room->data().courses,
                                                       room->data().calendar);
        // Replaces the widget's window flags, making it a frameless window of its own instead of a
        // popup.
        popover->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // The unique_ptr, and later the run, owns the list; deleting itself on close would free it
        // twice.
        popover->setAttribute(Qt::WA_DeleteOnClose, false);
        // The room's data has been read by now and `room` is not used again, so it doesn't matter
        // here whether closing destroys it.
        room->close();
        run.settle();
        run.setSubject(std::move(popover));
    };
    scenes.push_back(badges);

    return scenes;
}

} // namespace wren::scenes
