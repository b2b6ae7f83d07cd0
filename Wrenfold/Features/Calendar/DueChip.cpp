/*
 * Draws an outlined chip with a symbol for the item's kind and its title cut to fit. The drawing
 * is a free function that takes its colours and text as parameters, so it works with any painter;
 * the widget adds size hints, help text and accessibility, and supplies the parameters from its
 * item, course and palette.
 */
#include "Features/Calendar/DueChip.h"

#include "Features/Shared/BidiIsolate.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/PlainToolTip.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace wren {

namespace {

constexpr double dueChipSymbolSize = 8;
constexpr double dueChipSpacing = 3;

} // namespace

void paintDueChip(QPainter& painter, const QRectF& rect, const DueChipParams& params)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // A 1 px pen is centred on its path, so the path is moved in by half a pixel to keep the whole
    // line inside the rect.
    outline.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(QPen(params.outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    const QRectF content = rect.adjusted(4, 1, -4, -1);
    const QRectF symbol(content.left(), content.center().y() - dueChipSymbolSize / 2, dueChipSymbolSize,
                        dueChipSymbolSize);
    SymbolIcon::paint(painter, symbol, DueChip::symbol(params.kind), params.textColor);
    // Derived from the painter's current font, so the caller sets its own font first.
    const QFont font = TextStyle(TextStyle::caption).font(painter.font());
    painter.setFont(font);
    painter.setPen(params.textColor);
    const QRectF text = content.adjusted(dueChipSymbolSize + dueChipSpacing, 0, 0, 0);
    // In a very narrow rect the text width drops below zero, so it is held at 0 for eliding.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(oneLine(params.title), Qt::ElideRight, std::max(text.width(), 0.0)));
    painter.restore();
}

DueChip::DueChip(const Item& item, const std::optional<ItemGroup>& course, QWidget* parent)
    : QWidget(parent), m_item(item), m_course(course), m_help(helpText(item.kind, course))
{
    TextStyle(TextStyle::caption).apply(*this);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    PlainToolTip::set(*this, m_help);
    setAccessibleName(item.title);
    // The isolates order the drawn tooltip; a reader would spell them out.
    setAccessibleDescription(BidiIsolate::withoutDirectionMarks(m_help));
}

QString DueChip::symbol(Item::Kind kind)
{
    switch (kind) {
    case Item::Kind::assignment:
        return QStringLiteral("doc.text.fill");
    case Item::Kind::exam:
        return QStringLiteral("graduationcap.fill");
    case Item::Kind::task:
        break;
    }
    return QStringLiteral("circle");
}

// An exam in a course named Biology gives "Exam due · Biology", and without a course just "Exam
// due". The name is isolated so that a right-to-left one does not reorder the text around it.
QString DueChip::helpText(Item::Kind kind, const std::optional<ItemGroup>& course)
{
    QString text;
    switch (kind) {
    case Item::Kind::task:
        text = QStringLiteral("Task");
        break;
    case Item::Kind::assignment:
        text = QStringLiteral("Assignment");
        break;
    case Item::Kind::exam:
        text = QStringLiteral("Exam");
        break;
    }
    text += QStringLiteral(" due");
    if (course)
        text += QStringLiteral(" · ") + BidiIsolate::isolated(course->name);
    return text;
}

QSize DueChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Matches the insets in paintDueChip(): 4 px at each side, 11 for symbol and gap, 1 above and
    // below. A title 60 px wide asks for 79.
    return {metrics.horizontalAdvance(oneLine(m_item.title)) + 8 + static_cast<int>(dueChipSymbolSize + dueChipSpacing),
            metrics.height() + 2};
}

QSize DueChip::minimumSizeHint() const
{
    // The width may shrink far below the title, which is then elided; the height may not.
    return {8, sizeHint().height()};
}

void DueChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    // Resolved against the palette at each paint, so the outline follows a palette change.
    const ThemeColor outline = m_course ? CoursePalette::color(m_course->colorSlot) : CoursePalette::none();
    paintDueChip(painter, QRectF(rect()),
                 DueChipParams{m_item.title, m_item.kind, outline.resolve(palette()),
                               palette().color(QPalette::WindowText)});
}

} // namespace wren
