#include "support/EventLoop.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/ArtCaches.h"
#include "Features/Focus/Art/ArtTime.h"
#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/SpriteCache.h"
#include "Features/Focus/Art/Wind.h"
#include "Features/Focus/Art/WindLeaves.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenBackdropCache.h"
#include "Features/Focus/ArtWidgets/GardenCardInterior.h"
#include "Features/Focus/ArtWidgets/GardenContent.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <algorithm>

using namespace wren;

namespace {

class GardenSceneTest : public testing::Test
{
protected:
    // Each test counts its own backdrops from a cold start.
    GardenSceneTest() { GardenBackdropCache::shared().clear(); }

    GardenScene* makeScene()
    {
        auto* scene = new GardenScene(m_clock, m_environment, [] { return test::calendar("UTC"); });
        m_scenes.emplace_back(scene);
        scene->resize(scene->sizeHint());
        return scene;
    }

    TreeAnimator* makeContent(TreeSpecies species = TreeSpecies::bee)
    {
        auto* animator = new TreeAnimator(m_clock, m_environment);
        TreeInputs inputs;
        inputs.progress = 1;
        inputs.species = species;
        animator->setInputs(inputs);
        return animator;
    }

    test::FakeClock m_clock{Instant::fromReferenceSeconds(789'000'000)};
    ArtEnvironment m_environment;
    std::vector<std::unique_ptr<GardenScene>> m_scenes;
};

/// The first whole second from 789'000'000 whose wind is strong enough for every leaf to show.
Instant gardenSceneStrongWind()
{
    double t = 789'000'000;
    while (Wind::strength(t) < 1.0)
        t += 1;
    return Instant::fromReferenceSeconds(t);
}

/// How many pixels of two same-sized grabs differ.
int gardenSceneDifferingPixels(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            count += left.pixel(x, y) != right.pixel(x, y) ? 1 : 0;
    return count;
}

WeatherState gardenSceneRain()
{
    WeatherState rain;
    rain.kind = WeatherKind::rain;
    rain.intensity = 0.5;
    rain.cloudCover = 0.6;
    return rain;
}

/// A square that the test moves along the content's box.
class GardenSceneSquare final : public GardenContent
{
public:
    static constexpr double side = 20;

    void paint(QPainter& painter, const QRectF& box) override
    {
        painter.fillRect(QRectF(box.left() + m_x, box.bottom() - 2 * side, side, side), QColor(200, 40, 40));
    }
    void setShown(bool) override {}
    QString label() const override { return QStringLiteral("square"); }

    void moveTo(double x)
    {
        m_x = x;
        Q_EMIT changed();
    }

private:
    double m_x = 40;
};

/// The regions of the paints a widget receives.
class GardenScenePaints final : public QObject
{
public:
    /// Also the paints of the widget's children, in the widget's coordinates.
    explicit GardenScenePaints(QWidget& widget) : m_widget(widget)
    {
        widget.installEventFilter(this);
        for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->installEventFilter(this);
    }

    QList<QRegion> regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        QRegion region = static_cast<QPaintEvent*>(event)->region();
        if (watched != &m_widget)
            region.translate(static_cast<QWidget*>(watched)->pos());
        regions.append(region);
        return false;
    }

private:
    QWidget& m_widget;
};

} // namespace

TEST_F(GardenSceneTest, FollowsTheClockEveryMinuteUnlessItsDateIsFixed)
{
    GardenScene* scene = makeScene();
    EXPECT_FALSE(scene->minuteTimerActive()) << "nobody sees a card that was never shown";
    scene->show();
    EXPECT_TRUE(scene->minuteTimerActive());
    EXPECT_EQ(scene->sceneDate(), m_clock.now());

    const Instant fixed = Instant::fromUnixSeconds(1'767'225'600);
    scene->setFixedDate(fixed);
    EXPECT_FALSE(scene->minuteTimerActive());
    EXPECT_EQ(scene->sceneDate(), fixed);

    m_clock.advance(600);
    scene->setFixedDate(std::nullopt);
    EXPECT_TRUE(scene->minuteTimerActive());
    EXPECT_EQ(scene->sceneDate(), m_clock.now());

    // Out of sight the hour's clock stops; back in view a card left for minutes shows the hour of now at once.
    const Instant shown = m_clock.now();
    scene->hide();
    EXPECT_FALSE(scene->minuteTimerActive());
    m_clock.advance(30);
    scene->show();
    EXPECT_TRUE(scene->minuteTimerActive());
    EXPECT_EQ(scene->sceneDate(), shown) << "less than a minute away keeps its hour";
    m_environment.setWindowIsVisible(false);
    EXPECT_FALSE(scene->minuteTimerActive());
    m_clock.advance(300);
    m_environment.setWindowIsVisible(true);
    EXPECT_TRUE(scene->minuteTimerActive());
    EXPECT_EQ(scene->sceneDate(), m_clock.now());
}

TEST_F(GardenSceneTest, HostsItsContentAsALayerWithItsLabelAndItsShowing)
{
    GardenScene* scene = makeScene();
    EXPECT_EQ(scene->cardRect(), QRectF(18, 12, 600, 320));
    QPointer<TreeAnimator> bee = makeContent();
    scene->setContent(bee);
    EXPECT_EQ(bee->parent(), scene);
    // A layer, not a widget: the scene's one child widget is the card's middle, which paints the scene's picture.
    const QList<QWidget*> children = scene->findChildren<QWidget*>();
    ASSERT_EQ(children.size(), 1);
    EXPECT_NE(dynamic_cast<GardenCardInterior*>(children.front()), nullptr);
    EXPECT_EQ(scene->accessibleName(), QStringLiteral("Fully grown Bee"));
    // A screen reader hears the garden by its plant's name, with no unnamed element inside it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(scene);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Fully grown Bee"));
    EXPECT_EQ(reader->childCount(), 0);
    EXPECT_FALSE(bee->isShown());
    scene->show();
    EXPECT_TRUE(bee->isShown());
    scene->hide();
    EXPECT_FALSE(bee->isShown());

    TreeAnimator* oak = makeContent(TreeSpecies::oak);
    scene->setContent(oak);
    EXPECT_TRUE(bee.isNull()) << "the replaced content is deleted";
    EXPECT_EQ(scene->accessibleName(), QStringLiteral("Oak, fully grown, stage 5 of 5"));
    scene->setContent(nullptr);
    EXPECT_EQ(scene->accessibleName(), QString());
}

TEST_F(GardenSceneTest, WeatherTimersRunOnlyWhileTheirLayersAnimate)
{
    GardenScene* scene = makeScene();
    scene->show();
    EXPECT_FALSE(scene->cloudTimerActive());
    EXPECT_FALSE(scene->precipitationTimerActive());

    m_environment.setWeather(gardenSceneRain());
    EXPECT_TRUE(scene->cloudTimerActive());
    EXPECT_TRUE(scene->precipitationTimerActive());

    m_environment.setWindowIsVisible(false);
    EXPECT_FALSE(scene->cloudTimerActive());
    EXPECT_FALSE(scene->precipitationTimerActive());
    m_environment.setWindowIsVisible(true);
    m_environment.setReduceMotion(true);
    EXPECT_FALSE(scene->cloudTimerActive());
    m_environment.setReduceMotion(false);
    m_environment.setWeatherFixedTime(789'000'000.0);
    EXPECT_FALSE(scene->cloudTimerActive());
    EXPECT_FALSE(scene->precipitationTimerActive());
    m_environment.setWeatherFixedTime(std::nullopt);
    EXPECT_TRUE(scene->precipitationTimerActive());
    scene->hide();
    EXPECT_FALSE(scene->cloudTimerActive());
    EXPECT_FALSE(scene->precipitationTimerActive());
}

TEST_F(GardenSceneTest, KeepsItsBackdropUntilItsSkyChanges)
{
    GardenScene* scene = makeScene();
    scene->setContent(makeContent());
    const QImage first = scene->grab().toImage();
    scene->setContentScale(0.8);
    scene->setContentOpacity(0.5);
    const QImage moved = scene->grab().toImage();
    EXPECT_EQ(scene->backdropRenders(), 1);
    EXPECT_NE(moved, first);

    scene->setGlowSpecies(TreeSpecies::elder);
    scene->grab();
    EXPECT_EQ(scene->backdropRenders(), 2);
    QPalette dark = scene->palette();
    dark.setColor(QPalette::Window, Qt::black);
    scene->setPalette(dark);
    scene->grab();
    EXPECT_EQ(scene->backdropRenders(), 3);
    scene->setFixedDate(Instant::fromUnixSeconds(1'767'225'600));
    scene->grab();
    EXPECT_EQ(scene->backdropRenders(), 4);
    m_environment.setWeather(gardenSceneRain());
    scene->grab();
    EXPECT_EQ(scene->backdropRenders(), 5);
    scene->resize(scene->size() + QSize(40, 0));
    scene->grab();
    EXPECT_EQ(scene->backdropRenders(), 6);
    scene->grab();
    EXPECT_EQ(scene->backdropRenders(), 6);
}

// A frame's inputs are kept between paints; a new calendar or a new minute must bring the sky they show, even when
// the moment comes back to one whose inputs were kept, or the card was out of sight over midnight.
TEST_F(GardenSceneTest, KeptFrameInputsFollowTheCalendarAndTheMinute)
{
    auto zone = std::make_shared<const char*>("UTC");
    auto* scene = new GardenScene(m_clock, m_environment, [zone] { return test::calendar(*zone); });
    m_scenes.emplace_back(scene);
    scene->resize(scene->sizeHint());
    const auto drawnAfresh = [&](const char* zoneId, Instant at) {
        GardenScene fresh(m_clock, m_environment, [zoneId] { return test::calendar(zoneId); });
        fresh.resize(scene->size());
        fresh.setFixedDate(at);
        return fresh.grab().toImage();
    };

    // Noon in UTC is nine in the evening in Tokyo.
    const Instant noon = Instant::fromUnixSeconds(1'767'225'600 + 12 * 3600);
    scene->setFixedDate(noon);
    const QImage utc = scene->grab().toImage();
    *zone = "Asia/Tokyo";
    scene->setFixedDate(noon + 3600);
    scene->setFixedDate(noon);
    const QImage tokyo = scene->grab().toImage();
    EXPECT_NE(tokyo, utc);
    EXPECT_EQ(tokyo, drawnAfresh("Asia/Tokyo", noon));

    // Following the clock: hidden a minute before midnight (in Tokyo), shown again at dawn.
    m_clock.set(Instant::fromUnixSeconds(1'767'225'600 + 15 * 3600 - 60));
    scene->setFixedDate(std::nullopt);
    scene->show();
    const QImage beforeMidnight = scene->grab().toImage();
    EXPECT_EQ(beforeMidnight, drawnAfresh("Asia/Tokyo", m_clock.now()));
    scene->hide();
    m_clock.advance(7 * 3600);
    scene->show();
    const QImage dawn = scene->grab().toImage();
    EXPECT_NE(dawn, beforeMidnight);
    EXPECT_EQ(dawn, drawnAfresh("Asia/Tokyo", m_clock.now()));
}

TEST_F(GardenSceneTest, TheCachedFrameIsTheGardenDrawnAfresh)
{
    GardenScene* scene = makeScene();
    m_environment.setWeather(gardenSceneRain());
    m_environment.setWeatherFixedTime(789'000'000.0);
    scene->setFixedDate(Instant::fromUnixSeconds(1'767'225'600 + 15 * 3600));
    scene->setContent(makeContent());
    const QImage cached = [&] {
        scene->grab();
        return scene->grab().toImage();
    }();
    EXPECT_EQ(scene->backdropRenders(), 1);

    GardenParams params;
    params.date = scene->sceneDate();
    params.calendar = test::calendar("UTC");
    params.weather = gardenSceneRain();
    params.cloudTime = 789'000'000;
    params.precipitationTime = 789'000'000;
    QImage fresh(cached.size(), QImage::Format_ARGB32_Premultiplied);
    fresh.setDevicePixelRatio(cached.devicePixelRatio());
    fresh.fill(Qt::transparent);
    {
        QPainter painter(&fresh);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintGarden(painter, scene->cardRect(), params,
                    [scene](QPainter& p, const QRectF& box) { scene->content()->paint(p, box); });
    }
    // The grab has the widget's background behind the card; compare inside it.
    const QRect inside = scene->cardRect().toRect().adjusted(24, 24, -24, -24);
    EXPECT_EQ(cached.convertToFormat(QImage::Format_ARGB32_Premultiplied).copy(inside), fresh.copy(inside));
}

TEST_F(GardenSceneTest, WindLeavesBlowAcrossTheCardWhileItCanBeSeen)
{
    m_clock.set(gardenSceneStrongWind());
    GardenScene* scene = makeScene();
    scene->setFixedDate(Instant::fromUnixSeconds(1'767'225'600 + 12 * 3600));
    scene->show();
    const QImage calm = scene->grab().toImage();
    EXPECT_FALSE(scene->windLeavesTimerActive());

    scene->setWindSpecies(TreeSpecies::oak);
    EXPECT_TRUE(scene->windLeavesTimerActive());
    const QImage windy = scene->grab().toImage();
    // Nine leaves of 18 × 10 points at most, some of them part-way in or out: a few hundred pixels, not the card.
    const int leafPixels = gardenSceneDifferingPixels(calm, windy);
    EXPECT_GT(leafPixels, 100);
    EXPECT_LT(leafPixels, 9 * 18 * 10 * 2);

    // Nothing moves, nor is drawn, while the window cannot be seen or the scene is hidden.
    m_environment.setWindowIsVisible(false);
    EXPECT_FALSE(scene->windLeavesTimerActive());
    EXPECT_EQ(scene->grab().toImage(), calm);
    m_environment.setWindowIsVisible(true);
    EXPECT_TRUE(scene->windLeavesTimerActive());
    scene->hide();
    EXPECT_FALSE(scene->windLeavesTimerActive());
    scene->show();
    scene->setWindSpecies(std::nullopt);
    EXPECT_FALSE(scene->windLeavesTimerActive());
    EXPECT_EQ(scene->grab().toImage(), calm);
}

TEST_F(GardenSceneTest, TheLegendaryCelebrationPlaysOnceAndStopsItsTimer)
{
    GardenScene* scene = makeScene();
    scene->setFixedDate(Instant::fromUnixSeconds(1'767'225'600));
    scene->show();
    const QImage plain = scene->grab().toImage();

    scene->setLegendaryCelebration(true);
    EXPECT_FALSE(scene->celebrationTimerActive()) << "it starts at the first paint that shows it";
    const QImage first = scene->grab().toImage();
    EXPECT_GT(gardenSceneDifferingPixels(plain, first), 300);
    EXPECT_TRUE(scene->celebrationTimerActive());

    // Hidden, or its window out of sight, it runs no timer; back in view it carries on from the clock.
    scene->hide();
    EXPECT_FALSE(scene->celebrationTimerActive());
    scene->show();
    EXPECT_TRUE(scene->celebrationTimerActive());
    m_environment.setWindowIsVisible(false);
    EXPECT_FALSE(scene->celebrationTimerActive());
    m_environment.setWindowIsVisible(true);
    EXPECT_TRUE(scene->celebrationTimerActive());

    // Its own timer notices the end and stops; the card is as it was.
    m_clock.advance(2.6);
    EXPECT_TRUE(test::waitUntil([&] { return !scene->celebrationTimerActive(); }));
    EXPECT_EQ(scene->grab().toImage(), plain);

    // Off and on again plays it again.
    scene->setLegendaryCelebration(false);
    scene->setLegendaryCelebration(true);
    EXPECT_EQ(scene->grab().toImage(), first);
    EXPECT_TRUE(scene->celebrationTimerActive());
}

// Every repaint draws the drifting clouds and the rain where the frame on screen shows them, whatever region it
// covers, so a repaint of the plant's region leaves no seam in them; only their own timers move them on.
TEST_F(GardenSceneTest, RepaintsBetweenWeatherFramesKeepTheWeatherWhereItIs)
{
    m_environment.setWeather(gardenSceneRain());
    GardenScene* scene = makeScene();
    scene->setFixedDate(Instant::fromUnixSeconds(1'767'225'600 + 12 * 3600));
    scene->show();
    ASSERT_TRUE(scene->cloudTimerActive());
    const QImage shown = scene->grab().toImage();
    m_clock.advance(5);
    EXPECT_EQ(scene->grab().toImage(), shown) << "no weather frame has passed";

    // The timers' frames show the clock's time.
    EXPECT_TRUE(test::waitUntil([&] { return scene->grab().toImage() != shown; }));
    m_environment.setWeatherFixedTime(ArtTime::t(m_clock.now()));
    const QImage still = scene->grab().toImage();
    m_environment.setWeatherFixedTime(std::nullopt);
    EXPECT_TRUE(test::waitUntil([&] { return scene->grab().toImage() == still; }));
}

// A new frame of the content is drawn ahead and compared with the one on screen: the scene repaints one rectangle
// around the pixels it changed and nothing for a frame that changed none, and the window then shows what a whole
// fresh paint would.
TEST_F(GardenSceneTest, AContentFrameRepaintsOnlyThePixelsItChanged)
{
    GardenScene* scene = makeScene();
    scene->setFixedDate(Instant::fromUnixSeconds(1'767'225'600 + 12 * 3600));
    auto* square = new GardenSceneSquare;
    scene->setContent(square);
    GardenScenePaints paints(*scene);
    scene->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scene));
    ASSERT_TRUE(test::waitUntil([&] { return !paints.regions.isEmpty(); }));
    paints.regions.clear();

    // The same frame again asks for no repaint; had it asked for the content's reach, the next paint would cover it.
    square->moveTo(40);
    square->moveTo(46);
    ASSERT_TRUE(test::waitUntil([&] { return !paints.regions.isEmpty(); }));
    const QRect painted = paints.regions.front().boundingRect();
    const double scale = std::min(scene->cardRect().height() / GardenArt::fullContentHeight, 1.0);
    const QRectF box = scene->contentBox();
    const QPointF foot(box.center().x(), box.bottom());
    const auto placed = [&](double x) {
        const QRectF local(box.left() + x, box.bottom() - 2 * GardenSceneSquare::side, GardenSceneSquare::side,
                           GardenSceneSquare::side);
        return QRectF(foot + (local.topLeft() - foot) * scale, local.size() * scale);
    };
    const QRectF moved = placed(40).united(placed(46));
    EXPECT_TRUE(QRectF(painted).contains(moved)) << "painted " << painted.x() << "," << painted.y();
    EXPECT_LE(painted.width(), moved.width() + 6);
    EXPECT_LE(painted.height(), moved.height() + 6);

    const QImage onScreen =
        scene->screen()->grabWindow(scene->winId()).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage fresh = scene->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect inside = scene->cardRect().toRect().adjusted(24, 24, -24, -24);
    EXPECT_EQ(onScreen.copy(inside), fresh.copy(inside));
}

// The card covers its middle whole, so a content frame there repaints neither the scene around it nor the widget
// behind the scene, and the window still shows the garden painted afresh: also in a session's calm air, where the
// wind leaves only wait for a gust.
class GardenSceneBehindTest : public GardenSceneTest, public testing::WithParamInterface<bool>
{
};

TEST_P(GardenSceneBehindTest, AContentFrameRepaintsNothingBehindTheCard)
{
    const bool windLeavesWait = GetParam();
    if (windLeavesWait) {
        double t = 789'000'000;
        while (windLeavesFrame(t, {600, 320}, 1).count > 0 || windLeavesFrame(t + 1, {600, 320}, 1).count > 0)
            t += 10;
        m_clock.set(Instant::fromReferenceSeconds(t));
    }
    QWidget host;
    auto* scene = new GardenScene(m_clock, m_environment, [] { return test::calendar("UTC"); }, &host);
    scene->resize(scene->sizeHint());
    host.resize(scene->size());
    scene->setFixedDate(Instant::fromUnixSeconds(1'767'225'600 + 12 * 3600));
    auto* square = new GardenSceneSquare;
    scene->setContent(square);
    if (windLeavesWait)
        scene->setWindSpecies(TreeSpecies::oak);
    GardenScenePaints behind(host);
    GardenScenePaints all(*scene);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(test::waitUntil([&] { return !all.regions.isEmpty(); }));
    QCoreApplication::processEvents();
    behind.regions.clear();
    all.regions.clear();

    ASSERT_EQ(scene->windLeavesTimerActive(), windLeavesWait);
    square->moveTo(46);
    ASSERT_TRUE(test::waitUntil([&] { return !all.regions.isEmpty(); }));
    EXPECT_TRUE(behind.regions.isEmpty());
    const QRect inside = scene->cardRect().toRect().adjusted(24, 24, -24, -24);
    const QImage onScreen = host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage fresh = scene->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(onScreen.copy(inside), fresh.copy(inside));
}

INSTANTIATE_TEST_SUITE_P(GardenScene, GardenSceneBehindTest, testing::Bool());

// Frame by frame, a swaying tree's partial repaints leave the window showing the garden painted afresh: no stale
// strip where the tree was, no frame held back.
TEST_F(GardenSceneTest, EverySwayFrameOnScreenIsTheGardenPaintedAfresh)
{
    m_clock.set(gardenSceneStrongWind());
    GardenScene* scene = makeScene();
    scene->setFixedDate(Instant::fromUnixSeconds(1'767'225'600 + 12 * 3600));
    TreeAnimator* tree = makeContent(TreeSpecies::oak);
    TreeInputs inputs = tree->inputs();
    inputs.progress = 0.62;
    inputs.sways = true;
    tree->setInputs(inputs);
    scene->setContent(tree);
    int frames = 0;
    QObject::connect(tree, &GardenContent::changed, scene, [&frames] { ++frames; });
    scene->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scene));

    const QRect inside = scene->cardRect().toRect().adjusted(24, 24, -24, -24);
    const auto onScreen = [&] {
        return scene->screen()->grabWindow(scene->winId()).toImage().convertToFormat(QImage::Format_ARGB32).copy(
            inside);
    };
    const auto fresh = [&] {
        GardenParams params;
        params.date = scene->sceneDate();
        params.calendar = test::calendar("UTC");
        QImage image(scene->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintGarden(painter, scene->cardRect(), params,
                    [tree](QPainter& p, const QRectF& box) { tree->paint(p, box); });
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32).copy(inside);
    };
    QImage previous;
    int moved = 0;
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        const int before = frames;
        m_clock.advance(0.2);
        ASSERT_TRUE(test::waitUntil([&] { return frames > before; }));
        const QImage expected = fresh();
        EXPECT_TRUE(test::waitUntil([&] { return onScreen() == expected; }));
        moved += !previous.isNull() && expected != previous ? 1 : 0;
        previous = expected;
    }
    EXPECT_GE(moved, 6) << "the tree swayed";
}

// A garden that goes (a session's view giving way to its result, the result to the set-up) takes the session's
// plant pieces with it: the sprite caches keep only the most recently drawn, and the next garden draws its plant
// the same as before.
TEST_F(GardenSceneTest, AGardenThatGoesLetsTheSessionsSpritesGo)
{
    GardenScene* scene = makeScene();
    scene->setContent(makeContent(TreeSpecies::oak));
    const QImage first = scene->grab().toImage();
    // A session's worth of pieces: sprites of many sizes beyond what the caches keep at rest.
    const auto square = [](QPainter& p) { p.fillRect(QRectF(0, 0, 100, 100), Qt::green); };
    QImage canvas(400, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (int size = 0; size < 64; ++size) {
        SpriteCache::shared().paint(painter, QRectF(0, 0, 100, 100), SpriteKey(99).add(size), square);
        DeviceSpriteCache::forThisThread().paint(painter, QRectF(0, 0, 100, 100), SpriteKey(99).add(size), square);
        painter.scale(1.02, 1.02);
    }
    painter.end();
    ASSERT_GT(SpriteCache::shared().bytes(), ArtCaches::restingBytes);
    ASSERT_GT(DeviceSpriteCache::forThisThread().bytes(), ArtCaches::restingBytes);
    m_scenes.clear();
    EXPECT_LE(SpriteCache::shared().bytes(), ArtCaches::restingBytes);
    EXPECT_LE(DeviceSpriteCache::forThisThread().bytes(), ArtCaches::restingBytes);

    GardenScene* next = makeScene();
    next->setContent(makeContent(TreeSpecies::oak));
    EXPECT_EQ(next->grab().toImage(), first);
}
