#pragma once

#include "Features/Shared/TextStyle.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace wren {

class ArtEnvironment;
class CoinIcon;
class NumericText;

/// Every display of coins: the coin badge followed by the amount ("+25", "25", "-5": plain digits, never grouped),
/// 0.4 × the badge's size apart, at its ideal size plus the badge's shadow margin. The number is a `NumericText`
/// in the caller's colour whose digits roll when the amount changes (a change of the plus sign alone does not).
/// One accessible element: "<n> coins", without the plus sign.
class CoinAmount final : public QWidget
{
    Q_OBJECT

public:
    /// `environment` (for reduced motion) outlives the widget, or is null.
    CoinAmount(qint64 amount, bool showsPlus, double iconSize, TextStyle style, ArtEnvironment* environment = nullptr,
               QWidget* parent = nullptr);

    /// The gold of coin texts and accents: sRGB (0.93, 0.65, 0.1).
    static QColor gold();

    qint64 amount() const { return m_amount; }
    void setAmount(qint64 amount);
    bool showsPlus() const { return m_showsPlus; }
    void setShowsPlus(bool showsPlus);
    /// The number's colour; none follows the palette's text.
    void setColor(const std::optional<QColor>& color);

    /// The text shown.
    QString text() const;
    CoinIcon& icon() const { return *m_icon; }
    NumericText& number() const { return *m_number; }

private:
    void refresh(bool roll);

    qint64 m_amount;
    bool m_showsPlus;
    CoinIcon* m_icon;
    NumericText* m_number;
};

} // namespace wren
