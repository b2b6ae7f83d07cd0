#include "Features/Focus/Art/AnimalFill.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace wren::AnimalFill {

namespace {

/// Entries of a gradient's colour table: enough that neighbouring entries differ by about one level even where a
/// radial table, spaced by the squared radius, is coarsest (next to the centre).
constexpr int animalGradientTableSize = 4096;

/// a · b / 255, rounded, for 0...255 operands.
inline unsigned animalMul255(unsigned a, unsigned b)
{
    const unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

bool animalFillIsOpaqueColour(const QPainter& painter, const QBrush& brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255 && painter.opacity() >= 1;
}

/// The premultiplied colour table of a gradient's stops across `animalGradientTableSize` entries: evenly in the
/// parameter t, or for a radial gradient evenly in t², which its pixels are looked up by.
void animalBuildGradientTable(const QGradientStops& stops, bool bySquare,
                              std::array<QRgb, animalGradientTableSize>& table)
{
    // Premultiplied first, then mixed: a fade to transparency keeps its colour, as Qt's gradients do.
    struct PremultipliedStop
    {
        double at;
        double r, g, b, a;
    };
    std::vector<PremultipliedStop> premultiplied;
    premultiplied.reserve(size_t(stops.size()));
    for (const QGradientStop& stop : stops) {
        const QColor c = stop.second.toRgb();
        const double a = c.alphaF();
        premultiplied.push_back({stop.first, c.redF() * a, c.greenF() * a, c.blueF() * a, a});
    }
    size_t next = 0;
    for (int i = 0; i < animalGradientTableSize; ++i) {
        const double position = double(i) / (animalGradientTableSize - 1);
        const double t = bySquare ? std::sqrt(position) : position;
        while (next < premultiplied.size() && premultiplied[next].at < t)
            ++next;
        const PremultipliedStop& to = premultiplied[std::min(next, premultiplied.size() - 1)];
        const PremultipliedStop& from = premultiplied[next == 0 ? 0 : std::min(next, premultiplied.size()) - 1];
        const double span = to.at - from.at;
        const double f = span > 0 ? std::clamp((t - from.at) / span, 0.0, 1.0) : 1.0;
        const auto level = [f](double x, double y) { return int((x + (y - x) * f) * 255 + 0.5); };
        table[size_t(i)] = qRgba(level(from.r, to.r), level(from.g, to.g), level(from.b, to.b), level(from.a, to.a));
    }
}

using AnimalGradientColours = std::array<QRgb, animalGradientTableSize>;

bool animalGradientIsOpaque(const QGradientStops& stops)
{
    return std::all_of(stops.begin(), stops.end(), [](const QGradientStop& s) { return s.second.alpha() == 255; });
}

/// The table of `stops`, from a small per-thread cache: an animal fills with the same few gradients every frame.
const AnimalGradientColours& animalGradientTable(const QGradientStops& stops, bool bySquare)
{
    struct Entry
    {
        QGradientStops stops;
        bool bySquare = false;
        std::unique_ptr<AnimalGradientColours> colours;
    };
    constexpr size_t capacity = 32;
    thread_local std::vector<Entry> cache;
    thread_local size_t nextToReplace = 0;
    for (const Entry& entry : cache) {
        if (entry.bySquare == bySquare && entry.stops == stops)
            return *entry.colours;
    }
    Entry entry{stops, bySquare, std::make_unique<AnimalGradientColours>()};
    animalBuildGradientTable(stops, bySquare, *entry.colours);
    if (cache.size() < capacity) {
        cache.push_back(std::move(entry));
        return *cache.back().colours;
    }
    Entry& replaced = cache[nextToReplace];
    nextToReplace = (nextToReplace + 1) % capacity;
    replaced = std::move(entry);
    return *replaced.colours;
}

/// Where device pixel centres lie along the brush's gradient, 0...1 (padded), stepped along a row without a
/// transform per pixel.
class AnimalGradientParameter
{
public:
    AnimalGradientParameter(const QBrush& brush, const QTransform& deviceToBrush) : m_toBrush(deviceToBrush)
    {
        if (brush.style() == Qt::RadialGradientPattern) {
            const auto* radial = static_cast<const QRadialGradient*>(brush.gradient());
            m_radial = true;
            m_origin = radial->center();
            m_scale = radial->radius() > 0 ? 1 / radial->radius() : 0;
        } else {
            const auto* linear = static_cast<const QLinearGradient*>(brush.gradient());
            m_origin = linear->start();
            m_direction = linear->finalStop() - linear->start();
            const double length2 = QPointF::dotProduct(m_direction, m_direction);
            m_scale = length2 > 0 ? 1 / length2 : 0;
        }
        const QTransform& m = m_toBrush;
        m_valid = m_scale > 0 && std::isfinite(m_scale) && std::isfinite(m_origin.x()) && std::isfinite(m_origin.y()) &&
                  std::isfinite(m_direction.x()) && std::isfinite(m_direction.y()) && std::isfinite(m.m11()) &&
                  std::isfinite(m.m12()) && std::isfinite(m.m21()) && std::isfinite(m.m22()) && std::isfinite(m.dx()) &&
                  std::isfinite(m.dy());
    }

    /// False for a gradient with a zero or non-finite size or place; Qt draws those.
    bool isValid() const { return m_valid; }

    /// Along a device row, the table position of pixel i is value + i·step + i(i−1)/2·stepChange: a quadratic
    /// for a radial gradient (indexed by the squared parameter, which needs no square root), a line for a linear
    /// one. Stepping it by forward differences costs two additions a pixel.
    struct Row
    {
        double value = 0;
        double step = 0;
        double stepChange = 0;
    };
    Row row(int x, int y) const
    {
        const QPointF p = m_toBrush.map(QPointF(x + 0.5, y + 0.5)) - m_origin;
        const QPointF d(m_toBrush.m11(), m_toBrush.m12());
        if (m_radial) {
            const double s2 = m_scale * m_scale;
            const double dd = QPointF::dotProduct(d, d);
            return {QPointF::dotProduct(p, p) * s2, (2 * QPointF::dotProduct(p, d) + dd) * s2, 2 * dd * s2};
        }
        return {QPointF::dotProduct(p, m_direction) * m_scale, QPointF::dotProduct(d, m_direction) * m_scale, 0};
    }

private:
    QTransform m_toBrush;
    bool m_radial = false;
    QPointF m_origin;
    QPointF m_direction;
    double m_scale = 0;
    bool m_valid = false;
};

bool animalFillHandlesBrush(const QBrush& brush)
{
    switch (brush.style()) {
    case Qt::SolidPattern:
        return true;
    case Qt::LinearGradientPattern:
    case Qt::RadialGradientPattern: {
        const QGradient* gradient = brush.gradient();
        if (gradient->spread() != QGradient::PadSpread || gradient->coordinateMode() != QGradient::LogicalMode ||
            gradient->stops().isEmpty())
            return false;
        if (brush.style() == Qt::RadialGradientPattern) {
            const auto* radial = static_cast<const QRadialGradient*>(gradient);
            return radial->focalPoint() == radial->center() && radial->focalRadius() == 0;
        }
        return true;
    }
    default:
        return false;
    }
}

/// How one fill colours its pixels: a colour or a gradient's table and parameter, at an opacity.
struct AnimalShading
{
    /// Every colour it can give is opaque and it is drawn at full opacity: covered pixels are simply replaced.
    bool opaque = false;
    unsigned opacity = 255;
    QRgb solidColour = 0;
    const AnimalGradientColours* table = nullptr;
    std::optional<AnimalGradientParameter> parameter;
};

/// The shading of `brush` at the painter's opacity; none when Qt should draw it (a degenerate gradient).
std::optional<AnimalShading> animalShading(const QPainter& painter, const QBrush& brush)
{
    AnimalShading shading;
    shading.opacity = unsigned(std::lround(std::clamp(painter.opacity(), 0.0, 1.0) * 255));
    if (brush.style() == Qt::SolidPattern) {
        shading.solidColour = qPremultiply(brush.color().rgba());
        shading.opaque = shading.opacity == 255 && brush.color().alpha() == 255;
        return shading;
    }
    const QTransform brushToDevice = brush.transform() * painter.deviceTransform();
    if (!brushToDevice.isInvertible())
        return std::nullopt;
    shading.parameter.emplace(brush, brushToDevice.inverted());
    if (!shading.parameter->isValid())
        return std::nullopt;
    shading.table = &animalGradientTable(brush.gradient()->stops(), brush.style() == Qt::RadialGradientPattern);
    shading.opaque = shading.opacity == 255 && animalGradientIsOpaque(brush.gradient()->stops());
    return shading;
}

/// Shades device row `y` from column `x0` to `x1` (exclusive) of `image` source-over, each pixel at the coverage
/// `coverageAt(x)` (0...255).
template <class Coverage>
void animalShadeRow(const AnimalShading& shading, QImage& image, int y, int x0, int x1, Coverage coverageAt)
{
    constexpr double lastEntry = animalGradientTableSize - 1;
    const bool opaqueLayer = shading.opacity == 255;
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
    AnimalGradientParameter::Row along;
    if (shading.parameter)
        along = shading.parameter->row(x0, y);
    for (int x = x0; x < x1; ++x) {
        const double position = along.value;
        along.value += along.step;
        along.step += along.stepChange;
        const unsigned coverage = coverageAt(x);
        if (coverage == 0)
            continue;
        QRgb source = shading.solidColour;
        if (shading.table) {
            // Written so that NaN lands on the first entry.
            const int index = position >= 1 ? int(lastEntry) : position > 0 ? int(position * lastEntry + 0.5) : 0;
            source = (*shading.table)[size_t(index)];
        }
        if (coverage == 255 && opaqueLayer && qAlpha(source) == 255) {
            target[x] = source; // the inside of an opaque part
            continue;
        }
        const unsigned f = animalMul255(coverage, shading.opacity);
        const unsigned sa = animalMul255(qAlpha(source), f);
        if (sa == 0)
            continue;
        const unsigned sr = animalMul255(qRed(source), f);
        const unsigned sg = animalMul255(qGreen(source), f);
        const unsigned sb = animalMul255(qBlue(source), f);
        const QRgb d = target[x];
        const unsigned keep = 255 - sa;
        target[x] = qRgba(int(sr + animalMul255(qRed(d), keep)), int(sg + animalMul255(qGreen(d), keep)),
                          int(sb + animalMul255(qBlue(d), keep)), int(sa + animalMul255(qAlpha(d), keep)));
    }
}

/// Shades device row `y` from `x0` to `x1` (exclusive), every pixel fully covered.
void animalShadeCoveredSpan(const AnimalShading& shading, QImage& image, int y, int x0, int x1)
{
    if (x1 <= x0)
        return;
    if (!shading.opaque) {
        animalShadeRow(shading, image, y, x0, x1, [](int) { return 255u; });
        return;
    }
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (!shading.table) {
        std::fill(target + x0, target + x1, shading.solidColour);
        return;
    }
    constexpr double lastEntry = animalGradientTableSize - 1;
    AnimalGradientParameter::Row along = shading.parameter->row(x0, y);
    const AnimalGradientColours& table = *shading.table;
    for (int x = x0; x < x1; ++x) {
        const double position = along.value;
        along.value += along.step;
        along.step += along.stepChange;
        target[x] = table[size_t(position >= 1 ? int(lastEntry) : position > 0 ? int(position * lastEntry + 0.5) : 0)];
    }
}

/// Fills `path` on `image` (Format_ARGB32_Premultiplied, the painter's device) by a coverage mask that Qt
/// rasterises opaque, then shading; false when the fill is left to Qt.
bool animalFillPathOnImage(QPainter& painter, QImage& image, const QPainterPath& path, const QBrush& brush)
{
    const QTransform device = painter.deviceTransform();
    const QRectF mapped = device.map(path).boundingRect();
    if (!std::isfinite(mapped.left()) || !std::isfinite(mapped.right()) || !std::isfinite(mapped.top()) ||
        !std::isfinite(mapped.bottom()))
        return true; // nothing sensible to draw
    const QRect pixels = mapped.toAlignedRect().adjusted(-1, -1, 1, 1) & image.rect();
    if (pixels.isEmpty())
        return true;
    const std::optional<AnimalShading> shading = animalShading(painter, brush);
    if (!shading)
        return false;
    if (shading->opacity == 0)
        return true;

    thread_local QImage mask;
    if (mask.width() < pixels.width() || mask.height() < pixels.height())
        mask = QImage(std::max(mask.width(), pixels.width()), std::max(mask.height(), pixels.height()),
                      QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull())
        return false;
    for (int y = 0; y < pixels.height(); ++y)
        std::memset(mask.scanLine(y), 0, size_t(pixels.width()) * sizeof(QRgb));
    {
        QPainter coverage(&mask);
        coverage.setRenderHints(painter.renderHints());
        coverage.setClipRect(QRect(QPoint(0, 0), pixels.size()));
        coverage.setTransform(device * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
        coverage.fillPath(path, Qt::black);
    }
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* cover = reinterpret_cast<const QRgb*>(mask.constScanLine(y - pixels.top())) - pixels.left();
        animalShadeRow(*shading, image, y, pixels.left(), pixels.right() + 1,
                       [cover](int x) { return unsigned(qAlpha(cover[x])); });
    }
    return true;
}

/// Fills an ellipse on `image` with its coverage worked out per pixel from the distance to the outline (a
/// one-pixel ramp, like an antialiased edge), for any turn, stretch or shear the painter puts on it; false when it
/// would be thinner than a few pixels or the fill is left to Qt.
bool animalFillEllipseOnImage(QPainter& painter, QImage& image, const QRectF& box, const QBrush& brush)
{
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxShear)
        return false;
    // The ellipse is the unit circle under p = A·u + c; F(p) = |A⁻¹(p − c)|² − 1 is negative inside, and along a
    // row it is a quadratic in x, so each row's span follows from its roots.
    const double a11 = device.m11() * box.width() / 2;
    const double a12 = device.m21() * box.height() / 2;
    const double a21 = device.m12() * box.width() / 2;
    const double a22 = device.m22() * box.height() / 2;
    const double det = a11 * a22 - a12 * a21;
    const QPointF c = device.map(box.center());
    // The ellipse's smaller semi-axis in pixels: the smaller singular value of A.
    const double trace = a11 * a11 + a12 * a12 + a21 * a21 + a22 * a22;
    const double minorAxis =
        std::sqrt(std::max(0.0, (trace - std::sqrt(std::max(0.0, trace * trace - 4 * det * det))) / 2));
    if (!(minorAxis >= 2) || !std::isfinite(trace) || !std::isfinite(c.x()) || !std::isfinite(c.y()))
        return false;
    const std::optional<AnimalShading> shading = animalShading(painter, brush);
    if (!shading)
        return false;
    if (shading->opacity == 0)
        return true;

    // Q = (A⁻¹)ᵀ·A⁻¹, so F = q11·dx² + 2·q12·dx·dy + q22·dy² − 1 for d = p − c.
    const double n11 = a22 / det;
    const double n12 = -a12 / det;
    const double n21 = -a21 / det;
    const double n22 = a11 / det;
    const double q11 = n11 * n11 + n21 * n21;
    const double q12 = n11 * n12 + n21 * n22;
    const double q22 = n12 * n12 + n22 * n22;
    // The level sets of F are the ellipse scaled about its centre; these lie about a pixel and a half outside and
    // inside the outline everywhere.
    const double outerScale = 1 + 1.5 / minorAxis;
    const double innerScale = 1 - 1.5 / minorAxis;
    const double outerLevel = outerScale * outerScale - 1;
    const double innerLevel = innerScale * innerScale - 1;
    const double halfHeight = std::sqrt(a21 * a21 + a22 * a22) * outerScale;
    const int top = std::max(0, int(std::floor(c.y() - halfHeight)));
    const int bottom = std::min(image.height() - 1, int(std::ceil(c.y() + halfHeight)));
    // The x offsets from c where F equals `level` on the row at dy; false when the row misses that level set.
    const auto crossings = [&](double dy, double level, double& left, double& right) {
        const double half = q12 * dy;
        const double disc = half * half - q11 * (q22 * dy * dy - 1 - level);
        if (!(disc > 0))
            return false;
        const double root = std::sqrt(disc);
        left = (-half - root) / q11;
        right = (-half + root) / q11;
        return true;
    };
    for (int y = top; y <= bottom; ++y) {
        const double dy = y + 0.5 - c.y();
        double outerLeft = 0;
        double outerRight = 0;
        if (!crossings(dy, outerLevel, outerLeft, outerRight))
            continue;
        const int x0 = std::max(0, int(std::floor(c.x() + outerLeft)));
        const int x1 = std::min(image.width(), int(std::ceil(c.x() + outerRight)) + 1);
        // The pixels well inside are shaded as one covered span; only the edge bands work out coverage.
        int inside0 = x1;
        int inside1 = x1;
        double innerLeft = 0;
        double innerRight = 0;
        if (innerScale > 0 && crossings(dy, innerLevel, innerLeft, innerRight)) {
            inside0 = std::clamp(int(std::ceil(c.x() + innerLeft - 0.5)), x0, x1);
            inside1 = std::clamp(int(std::floor(c.x() + innerRight - 0.5)) + 1, inside0, x1);
        }
        const auto edgeCoverage = [&](int x) -> unsigned {
            const double dx = x + 0.5 - c.x();
            const double f = q11 * dx * dx + 2 * q12 * dx * dy + q22 * dy * dy - 1;
            const double gx = q11 * dx + q12 * dy;
            const double gy = q12 * dx + q22 * dy;
            const double gradient = 2 * std::sqrt(gx * gx + gy * gy);
            if (!(gradient > 0))
                return f < 0 ? 255 : 0;
            const double coverage = 0.5 - f / gradient; // f / gradient: the signed distance in pixels
            return coverage >= 1 ? 255u : coverage > 0 ? unsigned(coverage * 255 + 0.5) : 0u;
        };
        animalShadeRow(*shading, image, y, x0, inside0, edgeCoverage);
        animalShadeCoveredSpan(*shading, image, y, inside0, inside1);
        animalShadeRow(*shading, image, y, inside1, x1, edgeCoverage);
    }
    return true;
}

/// Whether `AnimalFill` may draw this fill itself.
QImage* animalFillTarget(QPainter& painter, const QBrush& brush)
{
    if (animalFillIsOpaqueColour(painter, brush) || !animalFillHandlesBrush(brush) || painter.hasClipping() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || !painter.device() ||
        painter.device()->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(painter.device());
    return image->format() == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

} // namespace

void fill(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return;
    if (QImage* image = animalFillTarget(painter, brush); image && animalFillPathOnImage(painter, *image, path, brush))
        return;
    painter.fillPath(path, brush);
}

void fillEllipse(QPainter& painter, const QRectF& box, const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return;
    if (QImage* image = animalFillTarget(painter, brush);
        image && animalFillEllipseOnImage(painter, *image, box, brush))
        return;
    QPainterPath path;
    path.addEllipse(box);
    fill(painter, path, brush);
}

void stroke(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    QPainterPathStroker stroker(pen);
    fill(painter, stroker.createStroke(path), pen.brush());
}

} // namespace wren::AnimalFill
