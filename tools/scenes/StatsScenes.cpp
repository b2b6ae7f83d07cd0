#include "Scene.h"
#include "SceneRun.h"

#include "App/AppModel.h"
#include "Features/Focus/FocusView.h"
#include "Features/Focus/Stats/BandBarChart.h"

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

    return scenes;
}

} // namespace wren::scenes
