#include "Features/Focus/Coins/CoinAmount.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/Coins/CoinIcon.h"
#include "Features/Focus/Coins/CoinPainting.h"
#include "Features/Shared/AccessibleRole.h"
#include "Features/Shared/NumericText.h"

#include <QHBoxLayout>

#include <cmath>

namespace wren {

CoinAmount::CoinAmount(qint64 amount, bool showsPlus, double iconSize, TextStyle style, ArtEnvironment* environment,
                       QWidget* parent)
    : QWidget(parent), m_amount(amount), m_showsPlus(showsPlus), m_icon(new CoinIcon(iconSize, this)),
      m_number(new NumericText(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // One element: its name already says the number the text shows.
    AccessibleRole::set(*this, QAccessible::StaticText, AccessibleRole::Children::hidden);
    m_number->setFont(style.font());
    m_number->setEnvironment(environment);
    m_number->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The badge brings its shadow margin on every side; the right edge gets the same, and the gap between the
    // badge and the number is 0.4 × its size in all.
    const int margin = m_icon->shadowMargin();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, margin, 0);
    layout->setSpacing(std::max(0, static_cast<int>(std::lround(iconSize * 0.4)) - margin));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addWidget(m_number, 0, Qt::AlignVCenter);
    refresh(false);
}

QColor CoinAmount::gold()
{
    static const QColor color = coinGold();
    return color;
}

void CoinAmount::setAmount(qint64 amount)
{
    if (amount == m_amount)
        return;
    m_amount = amount;
    refresh(true);
}

void CoinAmount::setShowsPlus(bool showsPlus)
{
    if (showsPlus == m_showsPlus)
        return;
    m_showsPlus = showsPlus;
    refresh(false);
}

void CoinAmount::setColor(const std::optional<QColor>& color)
{
    m_number->setColor(color);
}

QString CoinAmount::text() const
{
    return coinAmountText(m_amount, m_showsPlus);
}

void CoinAmount::refresh(bool roll)
{
    m_number->setText(text(), roll ? NumericText::Change::roll : NumericText::Change::jump);
    setAccessibleName(coinAmountSpokenText(m_amount));
}

} // namespace wren
