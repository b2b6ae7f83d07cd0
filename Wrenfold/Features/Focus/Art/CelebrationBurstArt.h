#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QPointF>
#include <QRectF>

#include <array>
#include <cstddef>
#include <optional>
#include <span>

class QPainter;

namespace wren {

/// One of the eighteen particles that fly out of a plant whose session succeeded.
struct CelebrationBurstSpec
{
    /// Degrees clockwise from the right: i/18 · 360 + 8 for even i, − 6 for odd i.
    double angle = 0;
    /// Points it flies: 70 + (37 i mod 45).
    double distance = 0;
    /// 11 for a leaf (drawn 17.6 × 11), 7 for a sparkle (drawn in an 11-point square).
    double size = 0;
    /// Every third particle, from particle 0, is a sparkle.
    bool isLeaf = false;
};

/// Where a burst particle is at a moment.
struct CelebrationBurstState
{
    /// The particle's offset before its scale; its visible centre is the burst centre + scale × offset.
    QPointF offset;
    /// Degrees clockwise about the particle's centre.
    double rotation = 0;
    /// About the particle's own centre, applied after the offset.
    double scale = 0.2;
    double opacity = 1;

    /// The particle's visible centre relative to the burst centre.
    QPointF visibleOffset() const { return offset * scale; }
};

namespace CelebrationBurstArt {

inline constexpr int particleCount = 18;
/// The burst waits this long, then runs on an ease-out curve for `burstSeconds`.
inline constexpr double delaySeconds = 0.15;
inline constexpr double burstSeconds = 1.4;
inline constexpr double durationSeconds = delaySeconds + burstSeconds;
/// The burst centre in the 200 × 200 frame: centred, 80 points below the top (the stack is moved 20 up).
inline constexpr QPointF centre{100, 80};
/// The sparkle's colour.
inline constexpr Rgb sparkleColor{1, 0.86, 0.4};
/// The sparkle's square (a bold glyph of size 7 + 4).
inline constexpr double sparkleSide = 11;

/// The eighteen particles, in order.
const std::array<CelebrationBurstSpec, particleCount>& particles();

/// Which of `colorCount` colours particle `index` takes: index mod count, the particle's index rather than a
/// count of leaves. None for a sparkle or when there are no colours.
std::optional<std::size_t> leafColorIndex(int index, std::size_t colorCount);

} // namespace CelebrationBurstArt

/// Particle `index` (0...17) `elapsed` seconds after the effect started (before 0, or NaN, reads 0): from a small
/// cluster at the centre (scale 0.2, its start angle, opaque) to its full distance, full size, half a turn further
/// round and transparent, on one ease-out fraction.
CelebrationBurstState burstState(int index, double elapsed);

/// The burst over the 200 × 200 frame scaled into `box` (bottom centre on bottom centre), unclipped. A leaf takes
/// `colors[i mod count]` (so with three colours the first is never drawn); with no colours the leaves are left out
/// and the sparkles still draw.
void paintCelebrationBurst(QPainter& painter, const QRectF& box, std::span<const Rgb> colors, double elapsed);

} // namespace wren
