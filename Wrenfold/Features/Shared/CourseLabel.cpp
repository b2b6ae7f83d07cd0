#include "Features/Shared/CourseLabel.h"

#include "Features/Shared/AccessibleRole.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/MenuText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace wren {

void paintCourseDot(QPainter& painter, const QRectF& rect, const ThemeColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color.resolve(painter));
    painter.drawEllipse(rect);
    painter.restore();
}

CourseLabel::CourseLabel(std::optional<ItemGroup> group, QWidget* parent) : QWidget(parent), m_group(std::move(group))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The name is painted: a reader hears it as the text it is.
    AccessibleRole::set(*this, QAccessible::StaticText, AccessibleRole::Children::hidden);
    setAccessibleName(text());
}

void CourseLabel::setGroup(std::optional<ItemGroup> group)
{
    if (m_group == group)
        return;
    m_group = std::move(group);
    setAccessibleName(text());
    updateGeometry();
    update();
}

QString CourseLabel::text() const
{
    // One line: a pasted name may hold a break, which would draw two clipped half-lines.
    return m_group ? oneLine(m_group->name) : QStringLiteral("No course");
}

ThemeColor CourseLabel::dotColor() const
{
    return m_group ? CoursePalette::color(m_group->colorSlot) : CoursePalette::none();
}

QSize CourseLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Rounded up from the fractional advance: the whole-pixel advance can fall short of what the painted text
    // needs, and the paint would then elide a name that fits.
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    return {dotSize + spacing + textWidth, std::max(dotSize, metrics.height())};
}

QSize CourseLabel::minimumSizeHint() const
{
    return {dotSize, std::max(dotSize, fontMetrics().height())};
}

void CourseLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF dot(0, (height() - dotSize) / 2.0, dotSize, dotSize);
    paintCourseDot(painter, dot, dotColor());
    const QRect textRect(dotSize + spacing, 0, std::max(0, width() - dotSize - spacing), height());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

void CourseLabel::changeEvent(QEvent* event)
{
    // A switch of appearance arrives as a palette change: the dot's variant is chosen again.
    if (event->type() == QEvent::PaletteChange)
        update();
    else if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace wren
