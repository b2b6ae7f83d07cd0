#include "Features/Shared/ElidedLabel.h"

#include "Features/Shared/MenuText.h"
#include "Features/Shared/PlainToolTip.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace wren {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent, Qt::TextElideMode mode)
    : QWidget(parent), m_text(text), m_mode(mode)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(text);
}

void ElidedLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    forgetMeasures();
    setAccessibleName(text);
    updateToolTip();
    updateGeometry();
    update();
}

void ElidedLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QString ElidedLabel::shownText() const
{
    const int available = width();
    if (available != m_shownWidth) {
        // A text that fits is shown whole, which eliding finds by the same measure; a text with variants
        // (U+009C) is left to the eliding, which picks among them.
        // Breaks show as spaces: the label is one line, and the eliding would drop what follows one.
        const QString line = oneLine(m_text);
        const bool fits = !line.contains(QChar(0x9c)) && advance() <= available;
        m_shown = fits ? line : fontMetrics().elidedText(line, m_mode, available);
        m_shownWidth = available;
    }
    return m_shown;
}

qreal ElidedLabel::advance() const
{
    if (!m_advance)
        m_advance = QFontMetricsF(font()).horizontalAdvance(oneLine(m_text));
    return *m_advance;
}

void ElidedLabel::forgetMeasures()
{
    m_advance.reset();
    m_shownWidth = -1;
    m_shown.clear();
}

QSize ElidedLabel::sizeHint() const
{
    // Rounded up: advances are fractional, and a width rounded down would cut the text it was sized for.
    return {static_cast<int>(std::ceil(advance())), fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_color.value_or(palette().color(QPalette::WindowText)));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        forgetMeasures();
        updateToolTip();
    }
}

void ElidedLabel::updateToolTip()
{
    PlainToolTip::set(*this, shownText() == m_text ? QString() : m_text);
}

} // namespace wren
