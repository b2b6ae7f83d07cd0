/*
 * Frames one statistics card: a row with the title and detail on top, the replaceable content
 * below, and a rounded panel painted behind both. The constructor builds the row once; setDetail
 * and setContent then change the card in place.
 */
#include "Features/Focus/Stats/StatsCard.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace wren {

StatsCard::StatsCard(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title)), m_detail(new QLabel), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(spacing);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    // Plain text keeps Qt from reading markup into a title or detail that happens to contain tags.
    m_title->setTextFormat(Qt::PlainText);
    m_detail->setTextFormat(Qt::PlainText);
    TextStyle(TextStyle::headline).apply(*m_title);
    TextStyle(TextStyle::subheadline).apply(*m_detail);
    AppliedTextColors::shared().keep(*m_detail, UiColor::secondary);
    m_detail->hide();
    titleRow->addWidget(m_title, 0, Qt::AlignBaseline);
    titleRow->addWidget(m_detail, 0, Qt::AlignBaseline);
    titleRow->addStretch(1);
    m_layout->addLayout(titleRow);
    setAccessibleName(title);
}

QString StatsCard::title() const
{
    return m_title->text();
}

void StatsCard::setDetail(const QString& detail)
{
    m_detail->setText(detail);
    m_detail->setVisible(!detail.isEmpty());
}

QString StatsCard::detail() const
{
    // isHidden reports the label's own hidden flag, whereas isVisible would also be false while
    // the card itself is not on screen.
    return m_detail->isHidden() ? QString() : m_detail->text();
}

void StatsCard::setContent(QWidget* content)
{
    // Deleting the widget also takes it out of the layout. It goes before the new one is stored,
    // so `content` must be a different widget; null leaves the title row alone.
    delete m_content;
    m_content = content;
    if (content != nullptr)
        m_layout->addWidget(content);
}

void StatsCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half pixel inset puts the 1 px border on pixel centres, so it stays sharp and is not cut
    // off at the widget's edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(shape, palette().color(QPalette::AlternateBase));
    QColor border = palette().color(QPalette::Text);
    border.setAlphaF(0.1F * 0.5F);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
}

} // namespace wren
