#include "Scene.h"
#include "SceneRun.h"

#include "Features/Focus/FocusView.h"
#include "Features/Focus/Stats/BandBarChart.h"
#include "Features/Focus/Stats/HeatmapCanvas.h"
#include "Features/Focus/Stats/StatsCard.h"
#include "Features/Focus/Stats/StatsView.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <QTimeZone>

namespace wren::scenes {

namespace {

void openStatsTab(SceneRun& run)
{
    run.model().setPage(Page::Focus);
    run.settle();
}

/// Points at a column of the chart named `objectName`, as the pointer does.
void hoverStatsColumn(SceneRun& run, const QString& objectName, int column)
{
    if (auto* chart = qobject_cast<BandBarChart*>(run.find(objectName)))
        chart->setHovered(column);
    else
        run.fail(QStringLiteral("\"%1\" is no chart").arg(objectName));
    run.settle();
}

/// Scrolls the Stats tab down to its year card.
void showYearCard(SceneRun& run)
{
    openStatsTab(run);
    auto* view = qobject_cast<StatsView*>(run.find(QStringLiteral("statsView")));
    if (view == nullptr)
        return run.fail(QStringLiteral("no Stats tab"));
    view->ensureWidgetVisible(&view->yearCard(), 0, 24);
    run.settle();
}

/// Rests the pointer on the year's day `date` ("2025-03-05"): the legend shows its text, and its tooltip opens.
void hoverYearDay(SceneRun& run, const QDate& date)
{
    auto* canvas = qobject_cast<HeatmapCanvas*>(run.find(QStringLiteral("heatmapCanvas")));
    if (canvas == nullptr)
        return run.fail(QStringLiteral("no year heatmap"));
    for (qsizetype column = 0; column < canvas->grid().columns.size(); ++column) {
        const QList<HeatmapGrid::Cell>& days = canvas->grid().columns.at(column);
        for (qsizetype day = 0; day < days.size(); ++day) {
            if (canvas->calendar().dateOf(days.at(day).date) != date)
                continue;
            const QPoint point = canvas->geometry().squareRect({column, day}).center().toPoint();
            QMouseEvent move(QEvent::MouseMove, point, canvas->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(canvas, &move);
            QHelpEvent help(QEvent::ToolTip, point, canvas->mapToGlobal(point));
            QApplication::sendEvent(canvas, &help);
            run.settle();
            return;
        }
    }
    run.fail(QStringLiteral("no square for %1").arg(date.toString(Qt::ISODate)));
}

} // namespace

std::vector<Scene> statsScenes()
{
    std::vector<Scene> scenes;

    Scene stats;
    stats.name = QStringLiteral("stats");
    stats.group = QStringLiteral("stats");
    stats.windowSize = QSize(1000, 1000);
    stats.defaults = {{FocusView::tabKey, QVariant(QStringLiteral("stats"))}};
    stats.act = openStatsTab;
    scenes.push_back(stats);

    Scene hover = stats;
    hover.name = QStringLiteral("stats-hover-monday");
    hover.act = [](SceneRun& run) {
        openStatsTab(run);
        hoverStatsColumn(run, QStringLiteral("dailyChart"), 0);
    };
    scenes.push_back(hover);

    // Straight from one day to the next, as a pointer sweeping the chart moves.
    Scene sweep = stats;
    sweep.name = QStringLiteral("stats-hover-sweep");
    sweep.act = [](SceneRun& run) {
        openStatsTab(run);
        // Sunday, then Monday, then Tuesday: the card ends on a day with several courses.
        for (const int column : {6, 0, 1})
            hoverStatsColumn(run, QStringLiteral("dailyChart"), column);
    };
    scenes.push_back(sweep);

    Scene lastWeek = stats;
    lastWeek.name = QStringLiteral("stats-last-week");
    lastWeek.act = [](SceneRun& run) {
        openStatsTab(run);
        run.click(QStringLiteral("previousWeek"));
        run.click(QStringLiteral("previousWeek"));
    };
    scenes.push_back(lastWeek);

    // Months after the sample semester: no session this week, the courses untouched.
    Scene empty = stats;
    empty.name = QStringLiteral("stats-empty");
    empty.now = QDateTime(QDate(2025, 9, 17), QTime(10, 0), QTimeZone("Europe/Berlin"));
    scenes.push_back(empty);

    // Narrow, pointing at a week of the trend (each scene is rendered light and dark).
    Scene narrow = stats;
    narrow.name = QStringLiteral("stats-dark");
    narrow.windowSize = QSize(760, 1000);
    narrow.act = [](SceneRun& run) {
        openStatsTab(run);
        hoverStatsColumn(run, QStringLiteral("trendChart"), 4);
    };
    scenes.push_back(narrow);

    // The year card, scrolled into view, at its newest week.
    Scene year = stats;
    year.name = QStringLiteral("stats-year");
    year.act = showYearCard;
    scenes.push_back(year);

    // Reached with Tab and walked with the arrows: a week back, a day up; the day holding the keyboard is ringed.
    Scene yearKeyboard = stats;
    yearKeyboard.name = QStringLiteral("stats-year-keyboard");
    yearKeyboard.act = [](SceneRun& run) {
        showYearCard(run);
        QWidget* canvas = run.find(QStringLiteral("heatmapCanvas"));
        if (canvas == nullptr)
            return;
        canvas->activateWindow();
        canvas->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        canvas->setFocus(Qt::TabFocusReason);
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(canvas, &press);
        }
        run.settle();
    };
    scenes.push_back(yearKeyboard);

    // Narrow, resting on a day of the sample semester.
    Scene yearHover = stats;
    yearHover.name = QStringLiteral("stats-year-hover");
    yearHover.windowSize = QSize(760, 1000);
    yearHover.act = [](SceneRun& run) {
        showYearCard(run);
        hoverYearDay(run, QDate(2025, 3, 4));
    };
    scenes.push_back(yearHover);

    return scenes;
}

} // namespace wren::scenes
