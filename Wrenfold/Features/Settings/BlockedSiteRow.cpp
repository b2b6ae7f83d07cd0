/*
 * Draws one row for a blocked domain and reports a click on its button through removeRequested(),
 * leaving the row itself unchanged. The globe is not a child widget: the constructor reserves
 * empty space for it and paintEvent() fills that space, so both must use the same measures.
 */
#include "Features/Settings/BlockedSiteRow.h"

#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/UiColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace wren {

namespace {

constexpr int kBlockedSiteGlobeSide = 16;

} // namespace

BlockedSiteRow::BlockedSiteRow(const QString& domain, QWidget* parent)
    : QWidget(parent), m_domain(domain), m_remove(new QToolButton(this))
{
    auto* name = new QLabel(domain, this);
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("domain"));
    const QString help = tr("Stop blocking %1").arg(domain);
    m_remove->setObjectName(QStringLiteral("removeSite"));
    m_remove->setIcon(SymbolIcon::icon(QStringLiteral("minus.circle")));
    m_remove->setAutoRaise(true);
    PlainToolTip::set(*m_remove, help);
    m_remove->setAccessibleName(help);
    auto* layout = new QHBoxLayout(this);
    // The left margin is 8 + 16 + 8 = 32 pixels: a gap, the globe and a second gap before the
    // domain.
    layout->setContentsMargins(8 + kBlockedSiteGlobeSide + 8, 2, 6, 2);
    layout->addWidget(name);
    layout->addStretch();
    layout->addWidget(m_remove);
    connect(m_remove, &QToolButton::clicked, this, [this] { Q_EMIT removeRequested(m_domain); });
}

void BlockedSiteRow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // Dividing by 2.0 keeps halves: a row 29 high puts the globe at 6.5.
    const QRectF globe(8, (height() - kBlockedSiteGlobeSide) / 2.0, kBlockedSiteGlobeSide, kBlockedSiteGlobeSide);
    SymbolIcon::paint(painter, globe, u"globe", UiColor::secondary(palette()));
}

} // namespace wren
