/*
 * Turns time, sky, plant data and pointer movement into positions, colours and scroll offsets. A
 * date passes through clockHour and arcPosition to bodyCentre, which places the sun or moon.
 * Plants, medals and the card measure from groundY plus the plant's depth, while the two ground
 * bands measure from the bottom edge.
 */
#include "Features/Focus/Trophy/TrophyGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren::TrophyGeometry {

double clockHour(Instant instant, const Calendar& calendar)
{
    const DateComponents parts = calendar.components(instant);
    // Dividing by 60.0 keeps the fraction, so 18:30 gives 18.5.
    return parts.hour + parts.minute / 60.0;
}

double arcPosition(double hour)
{
    // An hour that is not finite counts as noon, which puts the sun at 5.5 / 12.5 = 0.44.
    const double h = std::isfinite(hour) ? hour : 12.0;
    if (h >= 6.5 && h < 19)
        return (h - 6.5) / 12.5;
    if (h >= 19)
        return (h - 19) / 11.5;
    // Hours after midnight continue the evening's arc: 24 - 19 and 0 + 5 both give 5 / 11.5, so
    // the moon does not jump at midnight.
    return (h + 5) / 11.5;
}

QPointF bodyCentre(double arcPosition, const QSizeF& size)
{
    return {60 + arcPosition * (size.width() - 120),
            size.height() * (0.36 - 0.2 * std::sin(std::numbers::pi * arcPosition))};
}

bool showsMoon(const SkyModel::Sky& sky)
{
    return sky.sunAltitude < 0;
}

bool showsStars(const SkyModel::Sky& sky)
{
    return sky.stars > 0.15;
}

double bodyOpacity(double cover)
{
    return 1 - 0.85 * std::clamp(std::isfinite(cover) ? cover : 0.0, 0.0, 1.0);
}

Rgb cloudTint(const SkyModel::Sky& sky, double intensity)
{
    const double t = std::clamp((sky.sunAltitude + 0.25) / 0.65, 0.0, 1.0);
    // Eases the blend at both ends. An altitude of -0.25 gives 0, 0.075 gives 0.5 and 0.4 gives 1.
    const double d = t * t * (3 - 2 * t);
    const double m = 1 - 0.32 * intensity;
    return {m * (0.3 + 0.7 * d), m * (0.33 + 0.67 * d), m * (0.46 + 0.54 * d), 1};
}

double precipitationDaylight(const SkyModel::Sky& sky)
{
    return std::max(sky.sunAltitude, 0.2);
}

double groundY(double height)
{
    return height - groundInset;
}

double groundDim(double night)
{
    return 1 - 0.5 * night;
}

Rgb lightBandColor(double night)
{
    const double dim = groundDim(night);
    return {0.55 * dim, 0.76 * dim, 0.45 * dim, 1};
}

Rgb darkBandColor(double night)
{
    const double dim = groundDim(night);
    return {0.42 * dim, 0.62 * dim, 0.34 * dim, 1};
}

QRectF lightBand(double width, double height)
{
    return {0, height - darkBandHeight - lightBandHeight, width, lightBandHeight};
}

QRectF darkBand(double width, double height)
{
    return {0, height - darkBandHeight, width, darkBandHeight};
}

double plantDrawScale(const TrophyForest::Plant& plant, bool animal)
{
    return plant.scale * plantShrink * (animal ? animalShrink : 1.0);
}

QRectF plantStageRect(const TrophyForest::Plant& plant, bool animal, double height)
{
    const double s = plantDrawScale(plant, animal);
    const QPointF foot(plant.x, groundY(height) + plant.depth);
    // Unscaled, the stage's bottom lies (200 − 170) / 2 below the frame's.
    const double overflow = (plantStage - plantFrame) / 2;
    // At scale 1 a plant that is no animal has s = 0.85: the stage is 170 wide, its top lies
    // 157.25 above the foot and its bottom 12.75 below it.
    return {foot.x() - plantStage / 2 * s, foot.y() + (overflow - plantStage) * s, plantStage * s, plantStage * s};
}

MedalStack medalStack(const QList<TrophyBadges::Record>& records,
                      const QList<TrophyAchievements::Achievement>& achievements)
{
    MedalStack stack;
    stack.records = records.size() >= 3 ? records.first(2) : records;
    for (const TrophyAchievements::Achievement& achievement : achievements) {
        if (achievement.isMedal()) {
            // List order decides: the first achievement drawn as a medal wins, so a stack holds at
            // most three medals.
            stack.featured = achievement;
            break;
        }
    }
    return stack;
}

double medalCentreY(double depth, int count, double height)
{
    // At height 330 and depth 0, one medal is centred at 256 + 22 = 278. Three at depth 30 would
    // be at 328, so the bottom limit moves them to 294.
    return std::min(groundY(height) + depth + 12 + 10.0 * count, height - 6 - 10.0 * count);
}

double cardCentreY(const TrophyForest::Plant& plant, double height)
{
    // A plant of scale 1.15 and depth 0 at height 330 gives about 55.8, which the limit raises to
    // 90.
    return std::max(groundY(height) + plant.depth - plantFrame * plantShrink * plant.scale - 34, cardTopLimit);
}

std::optional<double> wheelOffset(QPoint angleDelta, QPoint pixelDelta, double scrollX)
{
    if (std::abs(angleDelta.x()) >= std::abs(angleDelta.y()))
        return std::nullopt;
    // One notch of 120 moves 12 points and a positive delta lowers the offset, so 5 becomes 0
    // rather than -7. No upper limit is applied here.
    const double delta = !pixelDelta.isNull() ? pixelDelta.y() : angleDelta.y() / 120.0 * wheelLine;
    return std::max(scrollX - delta, 0.0);
}

double dragOffset(double dragStart, double dx)
{
    return std::max(dragStart - dx, 0.0);
}

} // namespace wren::TrophyGeometry
