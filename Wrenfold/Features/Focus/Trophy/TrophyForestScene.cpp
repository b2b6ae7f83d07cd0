/*
 * Stacks a scroll area, a weather overlay and a hint over a sky that the widget paints itself.
 * setContent stores the plant data and derives the sky and hour from the date, and paintEvent
 * combines those with the current weather and cloud time. Environment changes refresh both the
 * overlay and the sky, whereas a precipitation tick goes only through weatherChanged and a cloud
 * tick only asks for a repaint. Showing, hiding and each weather update bring the two timers back
 * in line.
 */
#include "Features/Focus/Trophy/TrophyForestScene.h"

#include "Features/Focus/Art/ArtTime.h"
#include "Features/Focus/Art/WeatherMotion.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/WeatherTimers.h"
#include "Features/Focus/Trophy/EmptyForestCapsule.h"
#include "Features/Focus/Trophy/ForestScrollArea.h"
#include "Features/Focus/Trophy/ForestStrip.h"
#include "Features/Focus/Trophy/TrophyGeometry.h"
#include "Features/Focus/Trophy/TrophySky.h"
#include "Features/Focus/Trophy/WeatherOverlay.h"
#include "WrenCore/Clock.h"

#include <QPainter>

namespace wren {

TrophyForestScene::TrophyForestScene(ArtEnvironment& environment, const Clock& clock, QWidget* parent)
    : QWidget(parent), m_environment(environment), m_clock(clock), m_scrollArea(new ForestScrollArea(this)),
      m_weather(new WeatherOverlay(this)), m_capsule(new EmptyForestCapsule(this))
{
    setObjectName(QStringLiteral("trophyForestScene"));
    m_cloudTimer.setInterval(cloudIntervalMs);
    // update has several overloads; the empty qOverload picks the one without arguments.
    connect(&m_cloudTimer, &FrameTimer::timeout, this, qOverload<>(&QWidget::update));
    m_precipitationTimer.setInterval(precipitationIntervalMs);
    connect(&m_precipitationTimer, &FrameTimer::timeout, this, &TrophyForestScene::weatherChanged);
    connect(&m_environment, &ArtEnvironment::changed, this, [this] {
        weatherChanged();
        update();
    });
    m_capsule->hide();
}

// `data` must not be null, since its calendar and plants are read at once. The sky has to be set
// before weatherChanged runs, because the overlay's daylight comes from it.
void TrophyForestScene::setContent(std::shared_ptr<const ForestData> data, Instant date)
{
    m_data = std::move(data);
    m_date = date;
    const Calendar& calendar = m_data->calendar;
    m_sky = SkyModel::skyAt(date, calendar);
    m_hour = TrophyGeometry::clockHour(date, calendar);
    const qint64 count = m_data->plants.size();
    m_scrollArea->strip().setData(m_data);
    m_scrollArea->strip().setNight(m_sky.stars);
    m_scrollArea->setPlantCount(count);
    m_capsule->setVisible(count == 0);
    weatherChanged();
    layoutChildren();
    update();
}

void TrophyForestScene::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const WeatherState weather = m_environment.weather();
    const double now = ArtTime::t(m_clock.now());
    TrophySkyParams params;
    params.sky = m_sky;
    params.hour = m_hour;
    params.weather = weather;
    // The fixed time, reduced motion and window visibility all take part in choosing the cloud
    // time. When no time comes back, the clouds are drawn at time 0.
    params.cloudTime = WeatherMotion::cloudTime(std::nullopt, m_environment.weatherFixedTime(),
                                                m_environment.reduceMotion(), m_environment.windowIsVisible(), now)
                           .t.value_or(0);
    m_skyCache.paint(painter, rect(), params);
}

void TrophyForestScene::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void TrophyForestScene::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The timers depend on isVisible, so they are matched again on every show and hide.
    updateWeatherTimers();
}

void TrophyForestScene::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateWeatherTimers();
}

void TrophyForestScene::layoutChildren()
{
    m_scrollArea->setGeometry(rect());
    m_weather->setGeometry(rect());
    // The order of the two raise calls matters: the overlay goes above the scroll area, then the
    // hint goes above the overlay.
    m_weather->raise();
    const QSize hint = m_capsule->sizeHint();
    // In a scene 330 high, a hint 40 high gets its top at 330 - 150 - 40 = 140, which puts its
    // lower edge at 180.
    m_capsule->setGeometry((width() - hint.width()) / 2, height() - capsuleLift - hint.height(), hint.width(),
                           hint.height());
    m_capsule->raise();
}

void TrophyForestScene::weatherChanged()
{
    const double now = ArtTime::t(m_clock.now());
    const WeatherMotion::LayerTime time =
        WeatherMotion::precipitationTime(std::nullopt, m_environment.weatherFixedTime(), m_environment.reduceMotion(),
                                         m_environment.windowIsVisible(), now);
    // The overlay gets a time only while the weather precipitates; otherwise it gets none,
    // whatever the clock says.
    m_weather->setWeather(m_environment.weather(), TrophyGeometry::precipitationDaylight(m_sky),
                          WeatherMotion::precipitates(m_environment.weather()) ? time.t : std::nullopt);
    updateWeatherTimers();
}

void TrophyForestScene::updateWeatherTimers()
{
    syncWeatherTimers(m_cloudTimer, m_precipitationTimer, m_environment, isVisible(), ArtTime::t(m_clock.now()));
}

} // namespace wren
