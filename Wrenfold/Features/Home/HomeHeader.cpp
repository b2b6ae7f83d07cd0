/*
 * Stacks three labels that stay blank until `setNow` fills them together from one instant and
 * calendar. Colours take a separate path: they are set at construction and again on each palette
 * change, without touching the texts.
 */
#include "Features/Home/HomeHeader.h"

#include "Features/Home/HomeCard.h"
#include "Features/Home/HomeText.h"
#include "Features/Shared/UiColor.h"
#include "WrenCore/Greeting.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace wren {

HomeHeader::HomeHeader(QWidget* parent)
    : QWidget(parent), m_date(homeLabel(QString(), TextStyle::subheadline, this)),
      m_greeting(homeLabel(QString(), TextStyle(TextStyle::largeTitle, QFont::Bold), this)),
      m_quip(homeLabel(QString(), TextStyle::body, this))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->addWidget(m_date);
    stack->addWidget(m_greeting);
    stack->addWidget(m_quip);
    // Without wrapping, a long quip would set the header's minimum width.
    m_quip->setWordWrap(true);
    applyColors();
}

void HomeHeader::setNow(Instant now, const Calendar& calendar)
{
    m_date->setText(HomeText::dateLine(now, calendar));
    m_greeting->setText(Greeting::phrase(now, calendar));
    m_quip->setText(Greeting::quip(now, calendar));
}

void HomeHeader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void HomeHeader::applyColors()
{
    // The greeting is left out on purpose of contrast: only the date and the quip take the
    // secondary colour.
    const PaletteColor secondary = UiColor::secondary;
    setHomeTextColor(*m_date, secondary);
    setHomeTextColor(*m_quip, secondary);
}

} // namespace wren
