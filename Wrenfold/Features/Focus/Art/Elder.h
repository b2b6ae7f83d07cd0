#pragma once

#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/LeafCluster.h"
#include "Features/Focus/Art/LeafPalette.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <array>
#include <vector>

class QPainter;

namespace wren {

// The legendary elder: an ancient tree on a mound of roots, its flaring trunk carrying glowing moss and five
// pulsing runes, two thick boughs, a crown of nine clusters and fourteen golden motes. The plant view hands it 0.6
// of the common lean and keeps its time running in calm air, so runes and motes pulse while it stands upright.
// When it dies the runes and motes fade out with the death and the crown droops; roots, trunk and moss stay.

struct ElderRune
{
    int index = 0;
    int kind = 0;
    /// The 9 × 14 box with its bottom edge at the rune's height, moved by the lean there.
    QRectF box;
    /// p = 0.8 + 0.2·sin(1.3t + 1.9i).
    double pulse = 0;
    /// The glow's opacity 0.35·p.
    double glowOpacity = 0;
    /// The group's opacity (0.55 + 0.45·p)·(1 − deadness).
    double opacity = 0;
};

struct ElderMote
{
    int index = 0;
    /// The 12 × 12 box with its bottom edge at the mote's height, moved by its sway (size 8, seed i + 30).
    QRectF box;
    /// q = 0.55 + 0.45·sin(2.3i + 1.1t).
    double pulse = 0;
    /// The halo's opacity at its centre, 0.8·q.
    double haloOpacity = 0;
    /// The group's opacity (0.6 + 0.4·q)·(1 − deadness).
    double opacity = 0;
};

struct ElderBough
{
    /// The capsule's box standing on the ground point, before the turn and the move.
    QRectF box;
    /// Degrees clockwise about the box's bottom centre.
    double angle = 0;
    /// Where it springs from: (b ∓ 10, −90 or −92).
    QPointF offset;

    QTransform placement() const;
};

/// Everything `paintElder` draws, in ground coordinates before the crown's wilt.
struct ElderLayout
{
    /// The trunk top's shift b: lean · leanWeight(96).
    double shift = 0;
    /// The root mound's 156 × 28 box, reaching 5 below the ground line.
    QRectF roots;
    /// The trunk's 78 × 104 box.
    QRectF trunk;
    /// The moss patches' ellipses, each with its bottom edge at its height, moved by the lean there.
    std::array<QRectF, 9> moss;
    /// None once the elder is dead.
    std::vector<ElderRune> runes;
    ElderBough leftBough;
    ElderBough rightBough;
    std::array<LeafCluster::Placement, 9> clusters;
    /// None once the elder is dead, and none for a palette without an accent.
    std::vector<ElderMote> motes;
    QTransform crown;
};

namespace Elder {

inline constexpr Rgb runeGlow{0.4, 1, 0.8};
inline constexpr Rgb runeLine{0.62, 1, 0.86};
inline constexpr QSizeF runeBox{9, 14};
inline constexpr double runeGlowWidth = 5.5;
inline constexpr double runeLineWidth = 1.7;
inline constexpr double moteBox = 12;
inline constexpr double moteCore = 3.4;

/// The pulses: p of rune `index` and q of mote `index` at time t. They run whatever the wind's strength.
double runePulse(int index, double t);
double motePulse(int index, double t);

} // namespace Elder

/// The elder in `wind`, `deadness` 0 alive ... 1 dead, in the colours of `palette` (only whether it has an accent
/// matters here).
ElderLayout elderLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context,
                        double deadness);

/// How `paintElder` puts its still parts on the frame: copied from device sprites (what the plant view does), or
/// drawn afresh every time (the same picture, for comparison).
enum class ElderDrawing
{
    sprites,
    direct,
};

/// The builder (see `MatureBuilder`).
void paintElder(QPainter& ground, const IllustratedTreeParams& params);
/// The same in the colours of `palette`. The lower tree follows the lean in steps that move the trunk's top by a
/// quarter of a device pixel, the boughs turn in steps of 1/8 degree about a whole device pixel and the runes and
/// motes stand on whole device pixels, so that their pictures come back from frame to frame.
void paintElder(QPainter& ground, const LeafPalette& palette, const IllustratedTreeParams& params,
                ElderDrawing drawing = ElderDrawing::sprites);

} // namespace wren
