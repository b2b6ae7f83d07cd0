/*
 * Paints the button from cached values and keeps those values current. `refresh` copies the
 * selected species and the computed balance into members when sessions, unlocks or the selection
 * change, then asks for a new layout and a repaint. `sizeHint` and `paintEvent` build the same row
 * from the same fonts, spacings and coin parameters, so a change to one needs the same change in
 * the other. `setOpen` drives the chevron separately: it sets or animates `m_angle`, which only
 * painting reads.
 */
#include "Features/Focus/Shop/TreeShopButton.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/Coins/CoinPainting.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/Wallet.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

const QString kShopButtonDot = QStringLiteral("\u00b7");

QFont shopButtonNameFont(const QFont& base)
{
    return TextStyle(TextStyle::callout, QFont::DemiBold).font(base);
}

double shopButtonChevronSize(const QFont& base)
{
    // Taken from the caption's line height so the chevron grows with the font: a 15 px line gives
    // 12 px.
    return QFontMetricsF(TextStyle(TextStyle::caption, QFont::Bold).font(base)).height() * 0.8;
}

// Shared by measuring and painting, so the width reserved for the coins is the width drawn.
CoinAmountParams shopButtonCoins(qint64 balance)
{
    CoinAmountParams params;
    params.amount = balance;
    params.iconSize = TreeShopButton::coinSize;
    params.style = TextStyle(TextStyle::callout, QFont::DemiBold);
    params.color = coinGold();
    return params;
}

} // namespace

TreeShopButton::TreeShopButton(FocusModel& focus, ArtEnvironment* environment, QWidget* parent)
    : QAbstractButton(parent), m_focus(focus), m_environment(environment)
{
    setObjectName(QStringLiteral("treeShopButton"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button but a click does not focus it, so a mouse user does not get the focus
    // ring.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(QStringLiteral("Choose or buy what to grow"));

    m_turn.setDuration(turnDurationMs);
    m_turn.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        update();
    });

    // The balance is computed from both sessions and unlocks, so either signal can change it.
    connect(&focus, &FocusModel::sessionsChanged, this, &TreeShopButton::refresh);
    connect(&focus, &FocusModel::unlocksChanged, this, &TreeShopButton::refresh);
    connect(&focus.controller(), &SessionController::selectedSpeciesChanged, this, &TreeShopButton::refresh);
    refresh();
}

void TreeShopButton::setOpen(bool open)
{
    // A repeated call must not restart a turn that is already under way.
    if (open == m_open)
        return;
    m_open = open;
    const double target = open ? 180.0 : 0.0;
    // Stopped before the branch below, or a running turn would overwrite the angle set there.
    m_turn.stop();
    if (m_environment && m_environment->reduceMotion()) {
        m_angle = target;
        update();
        return;
    }
    // Starts from the angle shown now, so a reversal does not jump: closing at 120 degrees turns
    // from 120 to 0, over the full duration.
    m_turn.setStartValue(m_angle);
    m_turn.setEndValue(target);
    m_turn.start();
}

void TreeShopButton::refresh()
{
    m_species = m_focus.controller().selectedSpecies();
    m_balance = Wallet::balance(m_focus.sessions(), m_focus.unlocks());
    // Plain digits, never grouped.
    setAccessibleName(QStringLiteral("Choose what to grow. Growing ") + speciesName(m_species) +
                      QStringLiteral(". ") + QString::number(m_balance) + QStringLiteral(" coins."));
    // The name and the number of digits change the width, so a repaint alone would draw into the
    // old size.
    updateGeometry();
    update();
}

QSize TreeShopButton::sizeHint() const
{
    const QFont base = font();
    const QFontMetricsF name(shopButtonNameFont(base));
    const QSizeF coins = coinAmountSize(shopButtonCoins(m_balance), base);
    const double chevron = shopButtonChevronSize(base);
    // Four parts with three gaps: with a name of 30, a dot of 4, coins of 40 and a chevron of 12,
    // the width is 32 + 30 + 10 + 4 + 10 + 40 + 10 + 12 = 148.
    const double width = 2 * horizontalPadding + name.horizontalAdvance(speciesName(m_species)) + spacing +
                         name.horizontalAdvance(kShopButtonDot) + spacing + coins.width() + spacing + chevron;
    const double height = 2 * verticalPadding + std::max({name.height(), coins.height(), chevron});
    // Rounded up so a fractional width does not cut into the last part: 148.2 becomes 149.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void TreeShopButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void TreeShopButton::paintCapsule(QPainter& painter, const QRectF& box, const QPalette& colors, bool down,
                                  bool focused)
{
    QColor fill = UiColor::quaternary(colors);
    // Scales the colour's own alpha instead of replacing it: 0.10 stays 0.10 while pressed and
    // becomes 0.06 otherwise.
    fill.setAlphaF(fill.alphaF() * (down ? 1.0f : 0.6f));
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, fill);
    if (focused) {
        // The accent pen stays set on the painter, so a caller sets its own before drawing text.
        painter.setPen(QPen(UiColor::accent(colors), 1.5));
        painter.drawPath(capsule);
    }
}

void TreeShopButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QPalette& colors = palette();

    paintCapsule(painter, box, colors, isDown(), hasFocus());

    const QFont base = font();
    const QFont nameFont = shopButtonNameFont(base);
    const QFontMetricsF name(nameFont);
    // `x` advances by the same widths and gaps that `sizeHint` adds up.
    double x = horizontalPadding;
    const QString species = speciesName(m_species);
    painter.setFont(nameFont);
    painter.setPen(colors.color(QPalette::WindowText));
    painter.drawText(QRectF(x, 0, name.horizontalAdvance(species), box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     species);
    x += name.horizontalAdvance(species) + spacing;

    painter.setPen(UiColor::secondary(colors));
    painter.drawText(QRectF(x, 0, name.horizontalAdvance(kShopButtonDot), box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, kShopButtonDot);
    x += name.horizontalAdvance(kShopButtonDot) + spacing;

    const CoinAmountParams coins = shopButtonCoins(m_balance);
    const QSizeF coinsSize = coinAmountSize(coins, base);
    paintCoinAmount(painter, QRectF(x, 0, coinsSize.width(), box.height()), coins, base);
    x += coinsSize.width() + spacing;

    const double chevron = shopButtonChevronSize(base);
    painter.save();
    // The origin moves to the chevron's centre so the rotation turns it in place, not around the
    // widget's corner.
    painter.translate(x + chevron / 2, box.height() / 2);
    painter.rotate(m_angle);
    SymbolIcon::paint(painter, QRectF(-chevron / 2, -chevron / 2, chevron, chevron), u"chevron.up",
                      UiColor::secondary(colors));
    painter.restore();
}

} // namespace wren
