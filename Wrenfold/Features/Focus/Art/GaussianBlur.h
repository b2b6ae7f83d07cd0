#pragma once

#include <cstdint>
#include <vector>

class QImage;

namespace wren::GaussianBlur {

/// Every blur and shadow radius of the drawings is a Gaussian of this many sigmas per point of radius.
inline constexpr double sigmaPerRadius = 0.5;

/// σ of a blur or shadow `radius`; 0 for a radius that is not positive.
double sigmaForRadius(double radius);
/// How many pixels the kernel of `sigma` reaches to each side: ceil(3σ), 0 for no blur.
int reach(double sigma);
/// The one-dimensional kernel of `sigma`: 2·reach + 1 integer weights that sum to exactly 65536.
std::vector<std::uint32_t> kernel(double sigma);

/// Blurs a Format_Alpha8 mask in place, once across and once down, rounding only once at the end so that the
/// blurred mask keeps its total. Pixels beyond the edges count as 0: leave a margin of `reach` for the spread.
void blurMask(QImage& mask, double sigma);

} // namespace wren::GaussianBlur
