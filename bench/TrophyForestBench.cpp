// The trophy room over the large sample data (20,000 sessions, about 16,000 plants):
//   TrophyForestRebuild      what the sheet recomputes when one new session arrives: the plants, the course
//                            lookup, the records and the achievements. Budget: 50 ms.
//   TrophyForestScrollFrame  one frame of the 900 × 330 scene at device pixel ratio 2 while scrolling: the sky
//                            with its body and clouds, then the strip's ground, plants, medals and a hovered card
//                            at the next offset. Budget: 8 ms median.
// Run by script/bench; the figures are medians of repeated runs.

#include "Features/Focus/Art/SkyModel.h"
#include "Features/Focus/PlantPixmapCache.h"
#include "Features/Focus/Trophy/ForestData.h"
#include "Features/Focus/Trophy/ForestStrip.h"
#include "Features/Focus/Trophy/TrophyGeometry.h"
#include "Features/Focus/Trophy/TrophySky.h"
#include "Features/Focus/Trophy/TrophySkyCache.h"
#include "Platform/AppPaths.h"
#include "SampleDataGenerator.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace wren;

constexpr double trophyBenchWidth = 900;
constexpr double trophyBenchHeight = 330;

struct TrophyBenchData
{
    Calendar calendar{QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB"))};
    QList<FocusSession> sessions;
    QList<ItemGroup> active;
    QList<ItemGroup> archived;

    TrophyBenchData()
    {
        QTemporaryDir dir;
        const AppPaths paths(dir.filePath(QStringLiteral("Data")));
        SampleDataGenerator::Options options;
        options.large = true;
        options.seed = 1;
        options.today = QDate(2025, 3, 12);
        SampleDataGenerator::generate(paths, options, calendar);
        const Instant now = calendar.instant(options.today, QTime(12, 0));
        AppDatabase database = AppDatabase::open(paths.database(), paths.backups(), now, calendar);
        sessions = database.writer().read(&Queries::focusSessions);
        active = database.writer().read(&Queries::activeGroups);
        archived = database.writer().read(&Queries::archivedGroups);
    }
};

const TrophyBenchData& trophyBenchData()
{
    static const TrophyBenchData data;
    return data;
}

/// One more completed session of 45 minutes after the newest.
QList<FocusSession> withOneMoreSession(const QList<FocusSession>& sessions)
{
    QList<FocusSession> more = sessions;
    FocusSession s;
    s.id = QUuid::createUuid();
    s.startedAt = Instant(1741780800.0);
    s.plannedSeconds = 45 * 60;
    s.focusedSeconds = s.plannedSeconds;
    s.endedAt = s.startedAt + s.plannedSeconds;
    s.outcome = FocusSession::Outcome::completed;
    s.coins = 45;
    s.species = QStringLiteral("oak");
    more.append(s);
    return more;
}

void TrophyForestRebuild(benchmark::State& state)
{
    const TrophyBenchData& data = trophyBenchData();
    const QList<FocusSession> sessions = withOneMoreSession(data.sessions);
    qint64 plants = 0;
    for (auto _ : state) {
        const ForestData forest = ForestData::make(sessions, data.active, data.archived, data.calendar);
        plants = forest.plants.size();
        benchmark::DoNotOptimize(forest.achievements.size());
    }
    state.counters["sessions"] = double(sessions.size());
    state.counters["plants"] = double(plants);
}
BENCHMARK(TrophyForestRebuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void TrophyForestScrollFrame(benchmark::State& state)
{
    const TrophyBenchData& data = trophyBenchData();
    const auto forest =
        std::make_shared<const ForestData>(ForestData::make(data.sessions, data.active, data.archived, data.calendar));
    const qint64 count = forest->plants.size();
    const double content = TrophyForest::width(count, trophyBenchWidth);
    constexpr qreal ratio = 2;
    QImage frame(int(trophyBenchWidth * ratio), int(trophyBenchHeight * ratio), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    const Instant date = data.calendar.instant(QDate(2025, 3, 12), QTime(10, 30));
    TrophySkyParams sky;
    sky.sky = SkyModel::skyAt(date, data.calendar);
    sky.hour = TrophyGeometry::clockHour(date, data.calendar);
    ForestStripParams strip;
    strip.data = forest.get();
    strip.viewWidth = trophyBenchWidth;
    strip.height = trophyBenchHeight - 14; // the scroll bar takes the bottom
    strip.night = sky.sky.stars;
    strip.devicePixelRatio = ratio;
    strip.palette = QApplication::palette();
    strip.base = QApplication::font();
    // The plant pictures are made once per species for the life of the process; a scroll frame finds them made.
    for (const TrophyForest::Plant& plant : forest->plants)
        PlantPixmapCache::pixmap(plant.species, TrophyGeometry::pictureScale, ratio);
    // The scene keeps its sky as a picture between frames, as here.
    TrophySkyCache skyCache;
    // Scroll from the newest plants leftwards by 7 points a frame, as a drag does.
    double scrollX = content - trophyBenchWidth;
    for (auto _ : state) {
        scrollX = scrollX > 7 ? scrollX - 7 : content - trophyBenchWidth;
        strip.scrollX = scrollX;
        const std::optional<qint64> hovered =
            TrophyForest::plantIndex(scrollX + trophyBenchWidth / 2, forest->plants, TrophyGeometry::hoverReach);
        strip.hovered = hovered;
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        skyCache.paint(painter, QRectF(0, 0, trophyBenchWidth, trophyBenchHeight), sky);
        painter.translate(-scrollX, 0);
        painter.setClipRect(QRectF(scrollX, 0, trophyBenchWidth, strip.height));
        paintForestStrip(painter, QRectF(scrollX, 0, trophyBenchWidth, strip.height), strip);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["plants"] = double(count);
}
BENCHMARK(TrophyForestScrollFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
