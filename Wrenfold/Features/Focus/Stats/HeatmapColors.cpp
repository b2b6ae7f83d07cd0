#include "Features/Focus/Stats/HeatmapColors.h"

#include "Features/Shared/CoursePalette.h"

#include <algorithm>
#include <array>

namespace wren::HeatmapColors {

namespace {

using HeatmapLevelColors = std::array<QColor, maximumLevel>;

/// Parsed once; index level − 1.
const HeatmapLevelColors& heatmapLevelColors(bool dark)
{
    static const auto parse = [](std::array<const char16_t*, maximumLevel> hex) {
        HeatmapLevelColors colors;
        std::transform(hex.begin(), hex.end(), colors.begin(),
                       [](const char16_t* text) { return CoursePalette::fromHex(QStringView(text)); });
        return colors;
    };
    static const HeatmapLevelColors light = parse({u"#9ec5f4", u"#6da7ec", u"#2a78d6", u"#184f95"});
    // The dark scale runs the other way: its faintest blue is the light scale's strongest.
    static const HeatmapLevelColors darkColors = parse({u"#184f95", u"#256abf", u"#3987e5", u"#86b6ef"});
    return dark ? darkColors : light;
}

QColor heatmapTextAtOpacity(const QColor& primary, double opacity)
{
    QColor color = primary;
    color.setAlphaF(static_cast<float>(primary.alphaF() * opacity));
    return color;
}

} // namespace

QColor color(qint64 level, bool dark, const QColor& primary)
{
    // The grid computes levels 0…4; anything else is clamped rather than read past the table.
    const qint64 clamped = std::clamp<qint64>(level, 0, maximumLevel);
    if (clamped == 0)
        return heatmapTextAtOpacity(primary, 0.08);
    return heatmapLevelColors(dark)[static_cast<size_t>(clamped - 1)];
}

QColor future(const QColor& primary)
{
    return heatmapTextAtOpacity(primary, 0.02);
}

QColor todayOutline(const QColor& primary)
{
    return heatmapTextAtOpacity(primary, 0.7);
}

} // namespace wren::HeatmapColors
