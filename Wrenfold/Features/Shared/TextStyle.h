#pragma once

#include <QFont>

#include <optional>

class QWidget;

namespace wren {

/// The type scale of every screen, relative to the 13 px application font, so a larger desktop font scales all
/// texts alike: large title 26 bold, title 22, title 2 17, title 3 15, headline 13 semibold, body 13, callout 12,
/// subheadline 11, caption and caption 2 10. A style may carry a weight of its own ("callout semibold").
class TextStyle
{
public:
    enum Size { largeTitle, title, title2, title3, headline, body, callout, subheadline, caption, caption2 };

    /// The size's own weight unless `weight` is given.
    constexpr TextStyle(Size size, std::optional<QFont::Weight> weight = std::nullopt) // NOLINT: implicit on purpose
        : m_size(size), m_weight(weight)
    {
    }

    Size size() const { return m_size; }
    /// The style's nominal size in pixels at a 13 px application font.
    double nominalPixels() const;
    QFont::Weight weight() const;
    /// The same size at `weight`.
    TextStyle weighted(QFont::Weight weight) const { return TextStyle(m_size, weight); }

    /// `base` (the application font unless given) scaled to this style and set to its weight.
    QFont font() const;
    QFont font(const QFont& base) const;
    /// Sets the style's font on `widget`; a new application font sets it again (see `AppliedTextStyles`).
    void apply(QWidget& widget) const;

    /// `base` scaled so that 13 px becomes `nominalPixels` (for the few texts outside the scale).
    static QFont scaled(const QFont& base, double nominalPixels);

    bool operator==(const TextStyle&) const = default;

private:
    Size m_size;
    std::optional<QFont::Weight> m_weight;
};

} // namespace wren
