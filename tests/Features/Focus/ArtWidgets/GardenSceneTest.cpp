#include "support/WrenTest.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"

#include <QPainter>
#include <QPalette>
#include <QPointer>

using namespace wren;

namespace {

class GardenSceneTest : public testing::Test
{
protected:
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

WeatherState gardenSceneRain()
{
    WeatherState rain;
    rain.kind = WeatherKind::rain;
    rain.intensity = 0.5;
    rain.cloudCover = 0.6;
    return rain;
}

} // namespace

TEST_F(GardenSceneTest, FollowsTheClockEveryMinuteUnlessItsDateIsFixed)
{
    GardenScene* scene = makeScene();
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
}

TEST_F(GardenSceneTest, HostsItsContentAsALayerWithItsLabelAndItsShowing)
{
    GardenScene* scene = makeScene();
    EXPECT_EQ(scene->cardRect(), QRectF(18, 12, 600, 320));
    QPointer<TreeAnimator> bee = makeContent();
    scene->setContent(bee);
    EXPECT_EQ(bee->parent(), scene);
    EXPECT_TRUE(scene->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(scene->accessibleName(), QStringLiteral("Fully grown Bee"));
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
