#pragma once

#include <QRectF>

#include <optional>

class QPainter;

namespace wren {

struct SeedParams
{
    /// The position inside the seed stage, 0...1; a shoot shows above 0.5.
    double sprouting = 0;
    /// The shoot's scale about the seed's foot while it grows in or shrinks away (0.1 to 1); 1 when settled.
    double shootScale = 1;
};

/// Where the parts of the seed lie, in points about its foot B (the bottom centre of its layout box) at (0, 0).
struct SeedLayout
{
    /// The layout box: the soil mound's box, 46 × 16, on B.
    static constexpr double width = 46;
    static constexpr double height = 16;

    /// The soil mound, moved 3 down so that it reaches below B.
    QRectF mound;
    /// The seed, moved 5 up.
    QRectF seed;
    /// The shoot, 3 wide and (sprouting − 0.5)·8 + 6 high, its bottom 12 above B, before `shootScale`; only while
    /// sprouting > 0.5 and the scale is positive.
    std::optional<QRectF> shoot;
    double shootScale = 1;
};

SeedLayout seedLayout(const SeedParams& params);

/// The seed in its soil mound, putting out a shoot halfway through its stage, standing on the bottom centre of
/// `box` at its own size.
void paintSeed(QPainter& painter, const QRectF& box, const SeedParams& params);

} // namespace wren
