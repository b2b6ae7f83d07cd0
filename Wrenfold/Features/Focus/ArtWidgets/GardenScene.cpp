#include "Features/Focus/ArtWidgets/GardenScene.h"

#include "Features/Focus/Art/ArtCaches.h"
#include "Features/Focus/Art/ArtTime.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/WeatherLayers.h"
#include "Features/Focus/Art/WeatherMotion.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenCardInterior.h"
#include "Features/Focus/ArtWidgets/GardenContent.h"
#include "Features/Focus/ArtWidgets/GardenRenderer.h"
#include "Features/Focus/ArtWidgets/WeatherTimers.h"
#include "Features/Shared/AccessibleRole.h"
#include "Features/Shared/ThemeColor.h"
#include "WrenCore/Clock.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

/// The card's ideal size and the heights the focus screens give it.
constexpr int gardenIdealCardWidth = 600;
constexpr int gardenIdealCardHeight = 320;
constexpr int gardenMinimumCardHeight = 260;

} // namespace

GardenScene::GardenScene(const Clock& clock, ArtEnvironment& environment, std::function<Calendar()> calendar,
                         QWidget* parent)
    : QWidget(parent),
      m_clock(clock),
      m_environment(environment),
      m_calendar(std::move(calendar)),
      m_clockDate(clock.now()),
      m_windLeaves(clock, environment, this),
      m_celebration(clock, environment, this),
      m_renderer(std::make_unique<GardenRenderer>()),
      m_interior(new GardenCardInterior([this](QPainter& painter) { paintScene(painter); }, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A screen reader hears the garden by its plant's name; the card's middle is only a way of painting it.
    AccessibleRole::set(*this, QAccessible::Client, AccessibleRole::Children::namedOnly);
    refreshCalendar();
    refreshPaletteDarkness();
    // The layers fold the dark appearance's desaturation into their colours.
    m_frameParams.windLeaves = [this](QPainter& p, const QRectF& card, const GardenLayout& layout,
                                      const EdgeClip& clip) {
        m_windLeaves.paint(p, card, ColorAdjust{layout.saturation, 0, 1}, &clip);
    };
    m_frameParams.celebration = [this](QPainter& p, const QRectF& card, const GardenLayout& layout) {
        m_celebration.paint(p, card, ColorAdjust{layout.saturation, 0, 1});
    };
    // The hour's redraw counts from now, not from the start of a minute.
    m_minuteTimer.setInterval(minuteIntervalMs);
    connect(&m_minuteTimer, &QTimer::timeout, this, &GardenScene::minuteTick);
    updateMinuteTimer();
    m_cloudTimer.setInterval(cloudIntervalMs);
    connect(&m_cloudTimer, &FrameTimer::timeout, this, &GardenScene::cloudTick);
    m_precipitationTimer.setInterval(precipitationIntervalMs);
    connect(&m_precipitationTimer, &FrameTimer::timeout, this, &GardenScene::precipitationTick);
    connect(&m_windLeaves, &WindLeavesLayer::changed, this, qOverload<>(&GardenScene::update));
    connect(&m_windLeaves, &WindLeavesLayer::moved, this, [this] {
        updatePart((m_windLeaves.movedRegion(cardRect()) & cardRect().toAlignedRect()).boundingRect());
    });
    connect(&m_celebration, &LegendaryCelebrationLayer::changed, this, qOverload<>(&GardenScene::update));
    connect(&m_environment, &ArtEnvironment::changed, this, [this] {
        updateWeatherTimers();
        updateMinuteTimer();
        update();
    });
}

GardenScene::~GardenScene()
{
    // Deleted here rather than among the QObject children: its signals must not reach a half-destroyed scene.
    if (m_content) {
        disconnect(m_content, nullptr, this, nullptr);
        delete m_content;
    }
    // A garden goes when its screen gives way (a session's view to its result, the result to the set-up): the
    // pieces of the plant it showed go with it, and the next garden draws what it needs afresh.
    m_renderer.reset();
    ArtCaches::release();
}

void GardenScene::setContent(GardenContent* content)
{
    if (content == m_content)
        return;
    if (m_content) {
        disconnect(m_content, nullptr, this, nullptr);
        delete m_content;
    }
    m_content = content;
    ++m_contentGeneration;
    if (m_content) {
        m_content->setParent(this);
        connect(m_content, &GardenContent::changed, this, &GardenScene::contentChanged);
        connect(m_content, &QObject::destroyed, this, [this](QObject* gone) {
            if (gone == m_content)
                m_content = nullptr;
        });
        m_content->setShown(isVisible());
    }
    setAccessibleName(m_content ? m_content->label() : QString());
    update();
}

void GardenScene::setContentScale(double scale)
{
    const double sane = std::isfinite(scale) ? std::max(scale, 0.0) : 1.0;
    if (sane == m_contentScale)
        return;
    m_contentScale = sane;
    update();
}

void GardenScene::setContentOpacity(double opacity)
{
    const double sane = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0;
    if (sane == m_contentOpacity)
        return;
    m_contentOpacity = sane;
    update();
}

void GardenScene::setWindSpecies(std::optional<TreeSpecies> species)
{
    if (species == m_windSpecies)
        return;
    m_windSpecies = species;
    m_windLeaves.setSpecies(species);
    update();
}

void GardenScene::setGlowSpecies(std::optional<TreeSpecies> species)
{
    if (species == m_glowSpecies)
        return;
    m_glowSpecies = species;
    update();
}

void GardenScene::setLegendaryCelebration(bool celebrating)
{
    if (celebrating == m_legendaryCelebration)
        return;
    m_legendaryCelebration = celebrating;
    m_celebration.setActive(celebrating);
    update();
}

void GardenScene::setFixedDate(std::optional<Instant> date)
{
    if (date == m_fixedDate)
        return;
    m_fixedDate = date;
    if (!m_fixedDate)
        m_clockDate = m_clock.now();
    updateMinuteTimer();
    refreshCalendar();
    update();
}

Instant GardenScene::sceneDate() const
{
    return m_fixedDate.value_or(m_clockDate);
}

QRectF GardenScene::cardRect() const
{
    return QRectF(rect()).marginsRemoved(cardMargins);
}

QRectF GardenScene::contentBox() const
{
    const QRectF card = cardRect();
    const double pad = 0.08 * card.height();
    return QRectF(card.center().x() - GardenArt::contentSide / 2, card.bottom() - pad - GardenArt::contentSide,
                  GardenArt::contentSide, GardenArt::contentSide);
}

QSize GardenScene::sizeHint() const
{
    return {gardenIdealCardWidth + static_cast<int>(cardMargins.left() + cardMargins.right()),
            gardenIdealCardHeight + static_cast<int>(cardMargins.top() + cardMargins.bottom())};
}

QSize GardenScene::minimumSizeHint() const
{
    return {static_cast<int>(TreeArt::bleedBounds.width() + cardMargins.left() + cardMargins.right()),
            gardenMinimumCardHeight + static_cast<int>(cardMargins.top() + cardMargins.bottom())};
}

const GardenParams& GardenScene::frameParams(double now)
{
    GardenParams& params = m_frameParams;
    if (m_frameCalendarGeneration != m_calendarGeneration) {
        params.calendar = m_calendarValue.value_or(gardenUtcCalendar());
        m_frameCalendarGeneration = m_calendarGeneration;
    }
    params.date = sceneDate();
    params.sunTimes = m_environment.sunTimes();
    params.weather = m_environment.weather();
    params.dark = dark();
    params.glowSpecies = m_glowSpecies;
    params.windSpecies = m_windSpecies;
    params.legendaryCelebration = m_legendaryCelebration;
    params.contentScale = m_contentScale;
    params.contentOpacity = m_contentOpacity;
    const bool reduce = m_environment.reduceMotion();
    const bool visible = m_environment.windowIsVisible();
    const std::optional<double> fixedTime = m_environment.weatherFixedTime();
    const WeatherMotion::LayerTime clouds = WeatherMotion::cloudTime(std::nullopt, fixedTime, reduce, visible, now);
    params.cloudTime = clouds.animates ? m_cloudFrameTime.value_or(now) : clouds.t.value_or(0);
    const WeatherMotion::LayerTime precipitation =
        WeatherMotion::precipitationTime(std::nullopt, fixedTime, reduce, visible, now);
    params.precipitationTime =
        precipitation.animates ? std::optional<double>(m_precipitationFrameTime.value_or(now)) : precipitation.t;
    return params;
}

void GardenScene::refreshCalendar()
{
    if (!m_calendar)
        return;
    Calendar calendar = m_calendar();
    if (m_calendarValue && *m_calendarValue == calendar)
        return;
    m_calendarValue = std::move(calendar);
    ++m_calendarGeneration;
}

bool GardenScene::dark() const
{
    return m_paletteDark ? *m_paletteDark : ThemeColor::isDark(palette());
}

void GardenScene::refreshPaletteDarkness()
{
    const QPalette& colors = palette();
    const auto darkIn = [&](QPalette::ColorGroup group) {
        QPalette one = colors;
        one.setCurrentColorGroup(group);
        return ThemeColor::isDark(one);
    };
    const bool active = darkIn(QPalette::Active);
    m_paletteDark = active == darkIn(QPalette::Inactive) && active == darkIn(QPalette::Disabled)
                        ? std::optional<bool>(active)
                        : std::nullopt;
}

void GardenScene::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintScene(painter);
}

void GardenScene::update()
{
    syncInterior();
    QWidget::update();
    if (!m_interior->isHidden())
        m_interior->update();
}

void GardenScene::update(const QRect& part)
{
    syncInterior();
    QWidget::update(part);
    const QRect inside = part.translated(-m_interior->pos()) & m_interior->rect();
    if (!m_interior->isHidden() && !inside.isEmpty())
        m_interior->update(inside);
}

void GardenScene::syncInterior()
{
    // Moving clouds, rain or snow and blown leaves repaint the card across its width: the scene and the middle
    // would each paint them, the scene's part clipped to two strips. The middle serves frames of the plant alone,
    // also while the wind leaves wait in calm air for a gust (most of a session): without it every frame of the
    // sway would repaint the widgets behind the card too.
    const bool acrossMoves =
        m_cloudTimer.isActive() || m_precipitationTimer.isActive() || m_windLeaves.leavesFly();
    if (m_interior->isHidden() != acrossMoves)
        m_interior->setVisible(!acrossMoves);
}

void GardenScene::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Between the card's rounded corners (and a point for their antialiasing), and a point in from its top and
    // bottom: on a scaled screen (125 %) the card's edge falls inside a device pixel the middle, opaque, would
    // claim whole, and what was painted there before (the Calendar's day header) showed through the edge.
    const int corner = static_cast<int>(std::ceil(GardenArt::cardRadius)) + 1;
    m_interior->setGeometry(cardRect().toAlignedRect().adjusted(corner, 1, -corner, -1));
}

void GardenScene::paintScene(QPainter& painter)
{
    m_pendingPart = QRect();
    const double now = ArtTime::t(m_clock.now());
    if (!m_cloudFrameTime)
        m_cloudFrameTime = now;
    if (!m_precipitationFrameTime)
        m_precipitationFrameTime = now;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    GardenContentPainter content;
    if (m_content)
        content = [this](QPainter& p, const QRectF& box) { m_content->paint(p, box); };
    m_renderer->paint(painter, cardRect(), frameParams(now), content, m_contentGeneration);
}

int GardenScene::backdropRenders() const
{
    return m_renderer->backdropRenders();
}

int GardenScene::contentRenders() const
{
    return m_renderer->contentRenders();
}

void GardenScene::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_shownOnScreen = true;
    if (m_content)
        m_content->setShown(true);
    m_windLeaves.setShown(true);
    m_celebration.setShown(true);
    updateWeatherTimers();
    updateMinuteTimer();
}

void GardenScene::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_shownOnScreen = false;
    if (m_content)
        m_content->setShown(false);
    m_windLeaves.setShown(false);
    m_celebration.setShown(false);
    updateWeatherTimers();
    updateMinuteTimer();
}

void GardenScene::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        refreshPaletteDarkness();
        update();
    }
}

void GardenScene::contentChanged()
{
    ++m_contentGeneration;
    const QString label = m_content ? m_content->label() : QString();
    if (accessibleName() != label)
        setAccessibleName(label);
    // Only the content moved: repaint its reach, not the whole card.
    const QRectF box = contentBox();
    const QPointF foot(box.center().x(), box.bottom());
    const double scale = std::min(cardRect().height() / GardenArt::fullContentHeight, 1.0) * m_contentScale;
    QTransform scaled;
    scaled.translate(foot.x(), foot.y());
    scaled.scale(scale, scale);
    scaled.translate(-foot.x(), -foot.y());
    const QRect reach =
        scaled.mapRect(TreeArt::bleedBounds.translated(box.topLeft())).intersected(cardRect()).toAlignedRect();
    // Within it, only the pixels the new frame changes: drawn now and compared with the frame on screen, so a
    // frame that changes nothing costs no repaint and a swaying plant repaints one rectangle around what moved. In a
    // window nobody can see (minimised, covered) there is no frame on screen to compare with: the growth a running
    // session brings is drawn by whichever paint comes once it shows again.
    if (m_content && isVisible() && m_environment.windowIsVisible()) {
        const GardenContentPainter content = [this](QPainter& p, const QRectF& at) { m_content->paint(p, at); };
        const std::optional<QRect> changed =
            m_renderer->renderContentAhead(cardRect(), frameParams(ArtTime::t(m_clock.now())), content,
                                            m_contentGeneration);
        if (changed) {
            if (!changed->isEmpty())
                updatePart(changed->adjusted(-1, -1, 1, 1) & reach.adjusted(-1, -1, 1, 1));
            return;
        }
    }
    updatePart(reach.adjusted(-1, -1, 1, 1));
}

void GardenScene::minuteTick()
{
    m_clockDate = m_clock.now();
    refreshCalendar();
    update();
}

void GardenScene::cloudTick()
{
    const double now = ArtTime::t(m_clock.now());
    if (!m_cloudFrameTime) {
        update();
        return;
    }
    const QRectF card = cardRect();
    const QTransform device = deviceTransform();
    const QRegion changed =
        WeatherLayers::cloudChangeRegion(card, m_environment.weather(), *m_cloudFrameTime, now, device);
    // No cloud moved by a pixel: the frame on screen stands, and they keep the time it shows.
    if (changed.isEmpty())
        return;
    m_cloudFrameTime = now;
    // Back in points, a point wider for the rounding of a fractional scale.
    const QRect band = device.inverted().mapRect(QRectF(changed.boundingRect())).toAlignedRect().adjusted(-1, -1, 1, 1);
    updatePart(band & card.toAlignedRect());
}

void GardenScene::precipitationTick()
{
    m_precipitationFrameTime = ArtTime::t(m_clock.now());
    // The drops cover the card; the shadow around it stays as it is.
    updatePart(cardRect().toAlignedRect());
}

void GardenScene::updatePart(const QRect& part)
{
    // Qt unites the updates of one pass into a region of many rectangles, and a paint clipped to such a region
    // draws every image through the raster engine's spans, handed to its worker threads and waited for; one
    // rectangle that grows until the paint keeps the clip a rectangle, whose images are blended directly.
    m_pendingPart |= part;
    update(m_pendingPart);
}

QTransform GardenScene::deviceTransform() const
{
    const double ratio = devicePixelRatioF();
    const QPoint offset = window() ? mapTo(window(), QPoint(0, 0)) : QPoint(0, 0);
    QTransform device = QTransform::fromScale(ratio, ratio);
    device.translate(offset.x(), offset.y());
    return device;
}

void GardenScene::updateMinuteTimer()
{
    // The hour's redraw serves only a card someone can see; back in view, it shows the hour of now at once and
    // counts its minutes from there.
    const bool runs = !m_fixedDate && m_shownOnScreen && m_environment.windowIsVisible();
    if (runs == m_minuteTimer.isActive())
        return;
    if (!runs) {
        m_minuteTimer.stop();
        return;
    }
    if (m_clock.now() - m_clockDate >= minuteIntervalMs / 1000.0)
        minuteTick();
    m_minuteTimer.start();
}

void GardenScene::updateWeatherTimers()
{
    const bool cloudsRan = m_cloudTimer.isActive();
    const bool precipitationRan = m_precipitationTimer.isActive();
    syncWeatherTimers(m_cloudTimer, m_precipitationTimer, m_environment, isVisible(), ArtTime::t(m_clock.now()));
    // A layer that starts moving again starts from the clock, not from where it stood when it stopped.
    if (m_cloudTimer.isActive() && !cloudsRan) {
        m_cloudFrameTime.reset();
        update();
    }
    if (m_precipitationTimer.isActive() && !precipitationRan) {
        m_precipitationFrameTime.reset();
        update();
    }
}

} // namespace wren
