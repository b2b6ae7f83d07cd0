#include "Features/Focus/Art/WeatherLayers.h"

#include "Features/Focus/Art/CloudImage.h"
#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/DeviceLayer.h"
#include "Features/Focus/Art/EdgeClipSwitch.h"
#include "Features/Focus/Art/WeatherMotion.h"
#include "WrenCore/Focus/StableHash.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace wren::WeatherLayers {

namespace {

/// Clouds leave 130 points beyond the right edge and come back 130 points before the left one.
constexpr double cloudWrapMargin = 130;

/// Where one cloud lies at a time: its sprite's index and scale, its opacity and its frame in points.
struct CloudPlacement
{
    int index = 0;
    double scale = 1;
    double opacity = 1;
    QRectF frame;
};

std::vector<CloudPlacement> cloudPlacements(const QRectF& rect, const WeatherState& weather, double t)
{
    const int count = WeatherMotion::cloudCount(weather);
    std::vector<CloudPlacement> clouds;
    clouds.reserve(static_cast<std::size_t>(count));
    const double width = rect.width();
    const double height = rect.height();
    const double baseOpacity = std::min(weather.cloudCover + 0.15, 1.0);
    const double lap = width + 2 * cloudWrapMargin;
    for (int index = 0; index < count; ++index) {
        const std::int64_t i = index;
        const double scale = 0.8 + 0.9 * StableHash::unit(5 * i + 4);
        const double speed = (3 + 7 * StableHash::unit(3 * i + 1)) * (weather.windScale + 0.5);
        double travelled = std::fmod(StableHash::unit(3 * i + 2) * lap + t * speed, lap);
        if (travelled < 0)
            travelled += lap;
        const QPointF centre(rect.left() + travelled - cloudWrapMargin,
                             rect.top() + (0.08 + 0.34 * StableHash::unit(3 * i + 3)) * height);
        const QSizeF size(140 * scale, 60 * scale);
        clouds.push_back({index, scale, baseOpacity * (0.35 + 0.4 * StableHash::unit(5 * i + 5)),
                          QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size)});
    }
    return clouds;
}

/// Sprites suit a plain scale and shift; anything else draws the picture transformed.
bool cloudPlainScale(const QTransform& device)
{
    return device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() > 0;
}

/// A cloud's sprite size in device pixels at the device scale `deviceScale`.
QSize cloudSpriteSize(double scale, double deviceScale)
{
    return {std::max(1, static_cast<int>(std::lround(140 * scale * deviceScale))),
            std::max(1, static_cast<int>(std::lround(60 * scale * deviceScale)))};
}

/// Where a cloud's sprite lies on the device: centred on the cloud, on whole device pixels.
QRect cloudSpriteRect(const CloudPlacement& cloud, const QTransform& device)
{
    const QSize pixels = cloudSpriteSize(cloud.scale, device.m11());
    const QPointF at = device.map(cloud.frame.center()) - QPointF(pixels.width() / 2.0, pixels.height() / 2.0);
    return {QPoint(static_cast<int>(std::round(at.x())), static_cast<int>(std::round(at.y()))), pixels};
}

/// The clouds tinted and scaled to their device size, kept while the tint and the pixel scale stay: a cloud is
/// then blended without resampling each frame. Clouds drift several points between two frames, so placing them on
/// whole device pixels shows no step.
struct CloudSpriteCache
{
    QRgb tint = 0;
    double deviceScale = 0;
    std::vector<QImage> sprites;
};

thread_local CloudSpriteCache cloudSprites;

const QImage& cloudSprite(int index, double scale, const Rgb& tint, double deviceScale)
{
    CloudSpriteCache& cache = cloudSprites;
    const QRgb tintKey = tint.withOpacity(1).toQColor().rgba();
    if (cache.tint != tintKey || cache.deviceScale != deviceScale) {
        cache.tint = tintKey;
        cache.deviceScale = deviceScale;
        cache.sprites.clear();
    }
    if (cache.sprites.size() <= static_cast<std::size_t>(index))
        cache.sprites.resize(index + 1);
    QImage& sprite = cache.sprites[index];
    if (sprite.isNull()) {
        const QSize pixels = cloudSpriteSize(scale, deviceScale);
        sprite = CloudImage::image().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Drawn pixel for pixel on the device.
        sprite.setDevicePixelRatio(1);
        QPainter painter(&sprite);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(sprite.rect(), QColor::fromRgba(tintKey));
    }
    return sprite;
}

/// One rain streak as an image at device resolution: the flat-capped line from the image's anchor, `slant`·length
/// right and length down.
struct RainStreakSprite
{
    QImage image;
    /// The streak's start in the image, in device pixels.
    QPoint anchor;
};

/// The streaks of a rain, kept while it and the pixel scale stay: a streak keeps its length, slant, width and
/// colour as it falls, so each frame only copies it to where it is now, at whole device pixels (it falls tens of
/// points between two frames, so the rounding shows no step). Stroked afresh, the streaks were most of a rainy
/// frame, in good part spent waiting for Qt's raster engine's worker threads.
struct RainStreakCache
{
    double intensity = -1;
    double slant = 0;
    QRgb color = 0;
    double deviceScale = 0;
    std::vector<RainStreakSprite> sprites;
};

thread_local RainStreakCache rainStreaks;

const RainStreakSprite& rainStreakSprite(int index, double length, const QPen& pen, double slant, double intensity,
                                         double deviceScale)
{
    RainStreakCache& cache = rainStreaks;
    const QRgb color = pen.color().rgba();
    if (cache.intensity != intensity || cache.slant != slant || cache.color != color ||
        cache.deviceScale != deviceScale) {
        cache.intensity = intensity;
        cache.slant = slant;
        cache.color = color;
        cache.deviceScale = deviceScale;
        cache.sprites.clear();
    }
    if (cache.sprites.size() <= static_cast<std::size_t>(index))
        cache.sprites.resize(index + 1);
    RainStreakSprite& sprite = cache.sprites[index];
    if (sprite.image.isNull()) {
        // Room for the pen's half width and the antialiasing on every side.
        const int pad = static_cast<int>(std::ceil((pen.widthF() + 1) * deviceScale));
        const QSizeF reach(std::abs(slant) * length * deviceScale, length * deviceScale);
        const int startX = slant < 0 ? pad + static_cast<int>(std::ceil(reach.width())) : pad;
        sprite.image =
            QImage(static_cast<int>(std::ceil(reach.width())) + 2 * pad,
                   static_cast<int>(std::ceil(reach.height())) + 2 * pad, QImage::Format_ARGB32_Premultiplied);
        sprite.image.fill(Qt::transparent);
        sprite.anchor = QPoint(startX, pad);
        QPainter painter(&sprite.image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(sprite.anchor);
        painter.scale(deviceScale, deviceScale);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, 0), QPointF(slant * length, length));
    }
    return sprite;
}

/// Quarters of a device pixel a snowflake's copy is placed in: it drifts a few points a frame, so whole pixels
/// would show as a jitter of its path.
constexpr int snowFlakeSteps = 4;

/// The flakes of a snowfall as images at device resolution, one for each flake and quarter-pixel phase, kept while
/// the pixel scale stays: a flake keeps its size as it falls, so each frame only copies it. Filled afresh as one
/// path over the whole card, the flakes were most of a snowy frame, in good part spent waiting for Qt's raster
/// engine's worker threads.
struct SnowFlakeCache
{
    double deviceScale = 0;
    std::vector<QImage> sprites;
};

/// The flake of `radius` points centred `phase` quarters of a pixel right and down of the image's `anchor` pixel.
thread_local SnowFlakeCache snowFlakes;

const QImage& snowFlakeSprite(int index, double radius, QPoint phase, double deviceScale, QPoint& anchor)
{
    SnowFlakeCache& cache = snowFlakes;
    if (cache.deviceScale != deviceScale) {
        cache.deviceScale = deviceScale;
        cache.sprites.clear();
    }
    const std::size_t slot =
        std::size_t(index) * snowFlakeSteps * snowFlakeSteps + std::size_t(phase.y() * snowFlakeSteps + phase.x());
    if (cache.sprites.size() <= slot)
        cache.sprites.resize(slot + 1);
    // Room for the antialiasing on every side.
    const int pad = static_cast<int>(std::ceil(radius * deviceScale)) + 1;
    anchor = QPoint(pad, pad);
    QImage& sprite = cache.sprites[slot];
    if (sprite.isNull()) {
        sprite = QImage(2 * pad + 1, 2 * pad + 1, QImage::Format_ARGB32_Premultiplied);
        sprite.fill(Qt::transparent);
        QPainter painter(&sprite);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.85f));
        const QPointF centre(pad + double(phase.x()) / snowFlakeSteps, pad + double(phase.y()) / snowFlakeSteps);
        painter.drawEllipse(centre, radius * deviceScale, radius * deviceScale);
    }
    return sprite;
}

/// Copies drop sprites pixel for pixel onto the device in the order given, with the painter's transform set once
/// for all of them rather than saved and restored for each. With a clip, only the copies reaching beyond its whole
/// pixels are clipped to its outline.
class DropCopies
{
public:
    DropCopies(QPainter& painter, const EdgeClip* clip) : m_painter(painter), m_clip(painter, clip) {}

    /// From here the painter draws in device pixels.
    void begin()
    {
        m_painterTransform = m_painter.worldTransform();
        const QTransform below = m_painterTransform.inverted() * m_painter.deviceTransform();
        m_painter.setWorldTransform(below.inverted());
        // Pixel for pixel there is nothing to smooth, and the hint would keep the raster engine off its direct blend.
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        m_began = true;
    }

    /// Back to the painter's own transform.
    void end()
    {
        if (!m_began)
            return;
        m_painter.setWorldTransform(m_painterTransform);
        m_began = false;
    }

    void copy(const QImage& image, QPoint devicePosition)
    {
        m_clip.clipFor(QRect(devicePosition, image.size()));
        m_painter.drawImage(devicePosition, image);
    }

    /// Everything drawn from here is clipped to the outline.
    void clipAll()
    {
        end();
        m_clip.clipAll();
    }

private:
    QPainter& m_painter;
    EdgeClipSwitch m_clip;
    QTransform m_painterTransform;
    bool m_began = false;
};

} // namespace

void releaseSprites()
{
    cloudSprites = {};
    rainStreaks = {};
    snowFlakes = {};
}

void paintClouds(QPainter& painter, const QRectF& rect, const WeatherState& weather, const Rgb& tint, double t)
{
    const std::vector<CloudPlacement> clouds = cloudPlacements(rect, weather, t);
    if (clouds.empty())
        return;
    const QTransform device = painter.deviceTransform();
    const bool plainScale = cloudPlainScale(device);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double outerOpacity = painter.opacity();
    for (const CloudPlacement& cloud : clouds) {
        painter.setOpacity(outerOpacity * cloud.opacity);
        if (plainScale) {
            const QImage& sprite = cloudSprite(cloud.index, cloud.scale, tint, device.m11());
            DeviceLayer::drawAtDevicePixels(painter, sprite, cloudSpriteRect(cloud, device).topLeft());
        } else {
            painter.drawImage(cloud.frame, cloudSprite(cloud.index, cloud.scale, tint, 1));
        }
    }
    painter.restore();
}

std::vector<QRect> cloudDeviceRects(const QRectF& rect, const WeatherState& weather, double t,
                                    const QTransform& device)
{
    const std::vector<CloudPlacement> clouds = cloudPlacements(rect, weather, t);
    std::vector<QRect> rects;
    rects.reserve(clouds.size());
    const bool plainScale = cloudPlainScale(device);
    for (const CloudPlacement& cloud : clouds) {
        // A transformed picture is smoothed into the pixels around it.
        rects.push_back(plainScale ? cloudSpriteRect(cloud, device)
                                   : device.mapRect(cloud.frame).toAlignedRect().adjusted(-1, -1, 1, 1));
    }
    return rects;
}

QRegion cloudChangeRegion(const QRectF& rect, const WeatherState& weather, double from, double to,
                          const QTransform& device)
{
    const std::vector<QRect> before = cloudDeviceRects(rect, weather, from, device);
    const std::vector<QRect> after = cloudDeviceRects(rect, weather, to, device);
    if (before == after)
        return {};
    QRegion region;
    for (const std::vector<QRect>* rects : {&before, &after})
        for (const QRect& cloud : *rects)
            region += cloud;
    return region;
}

RainDepths rainDepths(const WeatherState& weather)
{
    const int count = WeatherMotion::rainCount(weather);
    RainDepths depths;
    for (int layer = 0; layer < 3; ++layer)
        depths.counts[layer] = count > layer ? (count - layer + 2) / 3 : 0;
    return depths;
}

void paintPrecipitation(QPainter& painter, const QRectF& rect, const WeatherState& weather, double daylight,
                        double t, double saturation, const EdgeClip* clip)
{
    if (!WeatherMotion::precipitates(weather))
        return;
    const double width = rect.width();
    const double height = rect.height();
    painter.save();
    // A clip of the caller's own stays on for every drop, so the outline is simply added to it.
    if (clip && painter.hasClipping()) {
        painter.setClipPath(clip->outline, Qt::IntersectClip);
        clip = nullptr;
    }
    DropCopies copies(painter, clip);
    painter.translate(rect.topLeft());
    // Drops are copied as sprites where the painter only scales evenly and moves; otherwise drawn as paths.
    const QTransform device = painter.deviceTransform();
    const bool sprites = device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() > 0;
    if (weather.isRain()) {
        const double intensity = weather.intensity;
        const int count = WeatherMotion::rainCount(weather);
        const double speedFactor = 0.8 + 0.5 * intensity;
        const double lengthFactor = 0.6 + 0.6 * intensity;
        const double slant = WeatherMotion::rainSlant(weather);
        const Rgb rain = ColorAdjust{saturation, 0, 1}.apply(
            Rgb{0.62 + 0.2 * daylight, 0.72 + 0.16 * daylight, 0.9 + 0.06 * daylight});
        QPen pen(rain.toQColor(), 0.9 + 0.7 * intensity, Qt::SolidLine, Qt::FlatCap);
        painter.setBrush(Qt::NoBrush);
        const double outerOpacity = painter.opacity();
        if (sprites)
            copies.begin();
        for (int layer = 0; layer < 3; ++layer) {
            painter.setOpacity(outerOpacity * (0.22 + 0.16 * layer));
            QPainterPath streaks;
            for (int index = layer; index < count; index += 3) {
                const std::int64_t i = index;
                const double length = 9 + 12 * lengthFactor * StableHash::unit(3 * i + 2);
                const double speed = speedFactor * height * (1.1 + 0.9 * StableHash::unit(3 * i + 1));
                const double phase = StableHash::unit(3 * i + 3) + t * speed / (height + length);
                const double u = phase - std::floor(phase);
                const double y0 = (height + length) * u - length;
                const double x0 = (width + height * slant) * StableHash::unit(7 * i + 4) - height * slant + slant * y0;
                if (sprites) {
                    const RainStreakSprite& sprite =
                        rainStreakSprite(index, length, pen, slant, intensity, device.m11());
                    const QPointF at = device.map(QPointF(x0, y0));
                    copies.copy(sprite.image, QPoint(int(std::round(at.x())) - sprite.anchor.x(),
                                                     int(std::round(at.y())) - sprite.anchor.y()));
                    continue;
                }
                streaks.moveTo(x0, y0);
                streaks.lineTo(x0 + slant * length, y0 + length);
            }
            if (!sprites) {
                copies.clipAll();
                painter.setPen(pen);
                painter.drawPath(streaks);
            }
        }
    } else {
        const int count = WeatherMotion::snowCount(weather);
        QPainterPath flakes;
        if (sprites)
            copies.begin();
        for (int index = 0; index < count; ++index) {
            const WeatherMotion::Flake flake = WeatherMotion::snowflake(index, t, width, height);
            const QPointF at = device.map(QPointF(flake.x, flake.y));
            if (sprites && std::abs(at.x()) < 1e6 && std::abs(at.y()) < 1e6) {
                const auto steps = [](double v) { return static_cast<int>(std::floor(v * snowFlakeSteps + 0.5)); };
                const int sx = steps(at.x());
                const int sy = steps(at.y());
                const QPoint whole(int(std::floor(double(sx) / snowFlakeSteps)),
                                   int(std::floor(double(sy) / snowFlakeSteps)));
                const QPoint phase(sx - whole.x() * snowFlakeSteps, sy - whole.y() * snowFlakeSteps);
                QPoint anchor;
                const QImage& sprite = snowFlakeSprite(index, flake.radius, phase, device.m11(), anchor);
                copies.copy(sprite, whole - anchor);
                continue;
            }
            flakes.addEllipse(QPointF(flake.x, flake.y), flake.radius, flake.radius);
        }
        copies.end();
        if (!flakes.isEmpty()) {
            copies.clipAll();
            flakes.setFillRule(Qt::WindingFill);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.85f));
            painter.drawPath(flakes);
        }
    }
    painter.restore();
}

} // namespace wren::WeatherLayers
