/*
 * Turns a named text size into a font by scaling a base font in proportion, so texts keep their
 * ratios whatever the desktop font. `font()` and `apply` both go through `font(base)`, which
 * scales first and then sets the weight. `apply` also hands the widget and its style to the shared
 * `AppliedTextStyles`.
 */
#include "Features/Shared/TextStyle.h"

#include "Features/Shared/AppliedTextStyles.h"

#include <QGuiApplication>
#include <QWidget>

#include <array>
#include <cmath>

namespace wren {

namespace {

constexpr double kApplicationFontPixels = 13.0;

struct TextStyleRow
{
    double pixels;
    QFont::Weight weight;
};

// Indexed by `TextStyle::Size`, so the rows must stay in the enum's order.
constexpr std::array<TextStyleRow, 10> kTextStyleRows{{
    {26, QFont::Bold},     // largeTitle
    {22, QFont::Normal},   // title
    {17, QFont::Normal},   // title2
    {15, QFont::Normal},   // title3
    {13, QFont::DemiBold}, // headline
    {13, QFont::Normal},   // body
    {12, QFont::Normal},   // callout
    {11, QFont::Normal},   // subheadline
    {10, QFont::Normal},   // caption
    {10, QFont::Normal},   // caption2
}};

} // namespace

double TextStyle::nominalPixels() const
{
    return kTextStyleRows[m_size].pixels;
}

QFont::Weight TextStyle::weight() const
{
    return m_weight.value_or(kTextStyleRows[m_size].weight);
}

QFont TextStyle::font() const
{
    return font(QGuiApplication::font());
}

QFont TextStyle::font(const QFont& base) const
{
    QFont result = scaled(base, nominalPixels());
    result.setWeight(weight());
    return result;
}

void TextStyle::apply(QWidget& widget) const
{
    widget.setFont(font(QGuiApplication::font()));
    AppliedTextStyles::shared().keep(widget, *this);
}

QFont TextStyle::scaled(const QFont& base, double nominalPixels)
{
    QFont result = base;
    const double factor = nominalPixels / kApplicationFontPixels;
    // A font set in points reports a pixel size of -1, so the unit the base uses is the one
    // scaled: a title over a 10 pt base gets 10 * 22 / 13, about 16.9 pt.
    if (base.pixelSize() > 0)
        result.setPixelSize(std::max(1, static_cast<int>(std::lround(base.pixelSize() * factor))));
    else
        result.setPointSizeF(std::max(1.0, base.pointSizeF() * factor));
    return result;
}

} // namespace wren
