#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <span>

namespace wren {

/// The five growth stages of a plant, cut from its session's progress (0 just planted, 1 fully grown), with
/// the curves the plant drawings read on every redraw. Everything here is pure and allocates nothing.
class TreeStage
{
public:
    enum Value {
        seed,
        sprout,
        young,
        growing,
        grown,
    };

    /// One point of a piecewise-linear curve.
    struct Knot
    {
        double x;
        double y;
    };

    constexpr TreeStage() = default;
    constexpr TreeStage(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }

    static constexpr std::array<Value, 5> allCases = {seed, sprout, young, growing, grown};
    /// Where each stage starts, in case order.
    static constexpr std::array<double, 5> starts = {0.0, 0.2, 0.4, 0.6, 0.8};

    /// "Seed", "Sprout", "Young plant", "Growing", "Fully grown".
    QString name() const;
    /// Start of the stage.
    constexpr double rangeStart() const { return starts[m_value]; }
    /// Start of the next stage; 1 for grown.
    constexpr double rangeEnd() const { return m_value == grown ? 1.0 : starts[m_value + 1]; }

    /// Seed below 0.2, sprout from 0.2, young from 0.4, growing from 0.6, grown from 0.8. NaN is seed.
    static TreeStage forProgress(double progress);
    /// A progress that shows the whole stage: 0, 0.37, 0.57, 0.77 and 1.
    double representativeProgress() const;
    /// Where `progress` lies inside the stage, 0 to 1.
    double fraction(double progress) const;

    /// Piecewise-linear over `knots` (rising x), flat before the first and after the last. No knots give 0; NaN
    /// gives the last y.
    static double interpolate(double progress, std::span<const Knot> knots);

    static constexpr std::array<Knot, 4> treeScaleKnots = {{{0.4, 0.5}, {0.6, 0.68}, {0.8, 0.86}, {1.0, 1.0}}};
    static constexpr std::array<Knot, 3> trunkThicknessKnots = {{{0.6, 0.6}, {0.8, 0.85}, {1.0, 1.0}}};
    static constexpr std::array<Knot, 2> youngScaleKnots = {{{0.4, 0.7}, {0.6, 1.0}}};
    static constexpr std::array<Knot, 2> sproutScaleKnots = {{{0.2, 0.4}, {0.4, 1.0}}};
    static constexpr std::array<Knot, 4> maturityKnots = {{{0.4, 0.35}, {0.6, 0.45}, {0.8, 0.85}, {1.0, 1.0}}};

    /// Size of the mature tree.
    static double treeScale(double progress) { return interpolate(progress, treeScaleKnots); }
    static double trunkThickness(double progress) { return interpolate(progress, trunkThicknessKnots); }
    /// Size of the young plant.
    static double youngScale(double progress) { return interpolate(progress, youngScaleKnots); }
    static double sproutScale(double progress) { return interpolate(progress, sproutScaleKnots); }
    /// How far the mature canopy has filled in.
    static double maturity(double progress) { return interpolate(progress, maturityKnots); }

    /// Opacity-like weight 0 to 1 of canopy cluster `index` at `maturity`: each cluster after the first starts
    /// after its own repeatable delay (up to 0.5) and fills in over a maturity span of 0.5.
    static double clusterReveal(qint64 index, double maturity);
    /// Extras fade in from maturity 0.7 and are full from 0.95.
    static double extrasOpacity(double maturity);
    /// Blossom from maturity 0.25, full from 0.75 (smoothstep).
    static double bloom(double maturity);

private:
    Value m_value = seed;
};

} // namespace wren
