/*
 * Turns a blur radius into a Gaussian and applies it to an alpha mask. blurMask takes its span and
 * integer weights from one sigma, filters the rows into a separate 32-bit buffer, then filters
 * that buffer's columns back into the mask. Because the second pass reads the buffer and not the
 * mask, the mask can be overwritten row by row.
 */
#include "Features/Focus/Art/GaussianBlur.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wren::GaussianBlur {

double sigmaForRadius(double radius)
{
    // NaN fails the comparison, so it ends as 0 like a negative radius.
    return radius > 0 && std::isfinite(radius) ? radius * sigmaPerRadius : 0.0;
}

int reach(double sigma)
{
    if (!(sigma > 0) || !std::isfinite(sigma))
        return 0;
    // Far beyond any shadow of the drawings; keeps a wild value from allocating without end.
    return static_cast<int>(std::ceil(3 * std::min(sigma, 256.0)));
}

std::vector<std::uint32_t> kernel(double sigma)
{
    const int r = reach(sigma);
    if (r == 0)
        return {65536};
    std::vector<double> exact(static_cast<size_t>(2 * r + 1));
    for (int i = -r; i <= r; ++i)
        exact[static_cast<size_t>(i + r)] = std::exp(-0.5 * (i / sigma) * (i / sigma));
    const double total = std::accumulate(exact.begin(), exact.end(), 0.0);
    std::vector<std::uint32_t> weights(exact.size());
    // If rounding overshoots 65536, the later subtraction wraps, and adding it to the centre
    // weight wraps back to the right value.
    std::uint32_t sum = 0;
    for (size_t i = 0; i < exact.size(); ++i) {
        weights[i] = static_cast<std::uint32_t>(std::lround(exact[i] / total * 65536.0));
        sum += weights[i];
    }
    // Rounding leaves the sum a few units off; the centre takes the difference so that a flat mask stays flat.
    weights[static_cast<size_t>(r)] += 65536u - sum;
    return weights;
}

void blurMask(QImage& mask, double sigma)
{
    Q_ASSERT(mask.format() == QImage::Format_Alpha8);
    const int r = reach(sigma);
    if (r == 0 || mask.isNull())
        return;
    const std::vector<std::uint32_t> weights = kernel(sigma);
    const int width = mask.width();
    const int height = mask.height();

    // Across, kept at full precision (values times 65536).
    std::vector<std::uint32_t> across(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = mask.constScanLine(y);
        std::uint32_t* out = across.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            std::uint32_t sum = 0;
            // Clips the kernel so that x + k stays inside the row: at x = 1 with r = 6, k starts
            // at -1.
            const int from = std::max(-r, -x);
            const int to = std::min(r, width - 1 - x);
            for (int k = from; k <= to; ++k)
                sum += weights[static_cast<size_t>(k + r)] * line[x + k];
            out[x] = sum;
        }
    }
    // Down, then the one rounding back to 8 bits.
    for (int y = 0; y < height; ++y) {
        uchar* line = mask.scanLine(y);
        const int from = std::max(-r, -y);
        const int to = std::min(r, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // Needs 64 bits: a fully opaque area reaches 255 · 65536 · 65536, while the first pass
            // peaks at 255 · 65536.
            std::uint64_t sum = 0;
            for (int k = from; k <= to; ++k)
                sum += std::uint64_t(weights[static_cast<size_t>(k + r)]) *
                       across[static_cast<size_t>(y + k) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            // Both passes scaled by 65536, hence the shift by 32; adding half of 2^32 first rounds
            // to nearest.
            line[x] = static_cast<uchar>(std::min<std::uint64_t>((sum + (1ull << 31)) >> 32, 255));
        }
    }
}

} // namespace wren::GaussianBlur
