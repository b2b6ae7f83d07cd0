#pragma once

#include "Features/Focus/Art/Rgb.h"
#include "Features/Focus/Art/SkyModel.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/TrophyAchievements.h"
#include "WrenCore/Focus/TrophyBadges.h"
#include "WrenCore/Focus/TrophyForest.h"
#include "WrenCore/Instant.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

/// Where the trophy room puts things: the sky body on its arc, the ground bands, each plant, its medals and the
/// session card, and how wheel and drag move the forest. Pure: every input is a parameter.
namespace wren::TrophyGeometry {

/// Space between the ground line and the strip's bottom edge.
inline constexpr double groundInset = 74;
inline constexpr double lightBandHeight = 56;
inline constexpr double darkBandHeight = 84;
/// The plant's frame, and the 200-point stage it holds, centred and overflowing it by 15 on each side.
inline constexpr double plantFrame = 170;
inline constexpr double plantStage = 200;
inline constexpr double plantShrink = 0.85;
inline constexpr double animalShrink = 0.68;
/// The scale the strip's plant pictures are made at: the largest plant scale times the shrink.
inline constexpr double pictureScale = 1.15 * plantShrink;
inline constexpr double hoverReach = 42;
inline constexpr double rangeBuffer = 200;
/// A drag starts after this many points of movement.
inline constexpr double dragThreshold = 4;
/// A mouse wheel's line (120 eighths of a degree) moves the forest this far.
inline constexpr double wheelLine = 12;
inline constexpr double cardTopLimit = 90;

/// The hour of `instant` on the calendar's wall clock, with its minutes as a fraction.
double clockHour(Instant instant, const Calendar& calendar);
/// Position on the body's arc, 0 at its left end: the sun's from 06:30 to 19:00, the moon's from 19:00 to 06:30.
double arcPosition(double hour);
/// The body's centre in a sky of `size`: 60 in from either side, from 36 % of the height at the ends to 16 % at
/// the middle.
QPointF bodyCentre(double arcPosition, const QSizeF& size);
/// The moon shows while the sun is below the horizon.
bool showsMoon(const SkyModel::Sky& sky);
/// Stars show above a visibility of 0.15.
bool showsStars(const SkyModel::Sky& sky);
/// The body's opacity under `cover`: 1 clear, 0.15 overcast.
double bodyOpacity(double cover);

/// White clouds by day, dark slate by night, darker in heavier weather.
Rgb cloudTint(const SkyModel::Sky& sky, double intensity);
/// What the rain is lit by: the sun's altitude, never below 0.2.
double precipitationDaylight(const SkyModel::Sky& sky);

/// The ground line: where the foot of a plant of depth 0 rests.
double groundY(double height);
/// 1 by day, 0.5 at full night.
double groundDim(double night);
Rgb lightBandColor(double night);
Rgb darkBandColor(double night);
QRectF lightBand(double width, double height);
QRectF darkBand(double width, double height);

/// The factor a plant is drawn at: its scale times 0.85, and 0.68 of that for an animal.
double plantDrawScale(const TrophyForest::Plant& plant, bool animal);
/// The plant's 200-point stage as drawn: the stage centred in the 170-point frame whose bottom centre is the
/// plant's foot (x, groundY + depth), scaled by `plantDrawScale` about that foot.
QRectF plantStageRect(const TrophyForest::Plant& plant, bool animal, double height);

/// The medals under one plant: the first two records when it holds three or more, then the first achievement
/// that is drawn as a medal.
struct MedalStack
{
    QList<TrophyBadges::Record> records;
    std::optional<TrophyAchievements::Achievement> featured;

    int count() const { return static_cast<int>(records.size()) + (featured ? 1 : 0); }
    bool operator==(const MedalStack&) const = default;
};
MedalStack medalStack(const QList<TrophyBadges::Record>& records,
                      const QList<TrophyAchievements::Achievement>& achievements);
/// The vertical centre of a stack of `count` medals under a plant of `depth`: just below the foot, lifted clear
/// of the bottom edge.
double medalCentreY(double depth, int count, double height);
/// The card's vertical centre: 34 above the scaled plant frame's top, never above 90.
double cardCentreY(const TrophyForest::Plant& plant, double height);

/// The scroll offset after a wheel event, or none when the event is sideways (|x| ≥ |y|) and belongs to the
/// scroll bar. Pixel deltas count one for one; a wheel's angle in lines of 12 points.
std::optional<double> wheelOffset(QPoint angleDelta, QPoint pixelDelta, double scrollX);
/// The offset a drag asks for: the landscape follows the hand, never left of 0.
double dragOffset(double dragStart, double dx);

} // namespace wren::TrophyGeometry
