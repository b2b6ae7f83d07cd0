/*
 * Paints a finished row look, or a section header, into a rectangle given by the caller. An item
 * row is laid out from both ends: the toggle fixes the left edge, the due label takes its share
 * from the right, and the title gets what remains between them. The badges then run left to right
 * on their own line. Each text goes through one helper that elides it and answers where it ended,
 * and that edge places the next part.
 */
#include "Features/Tasks/ItemRowPainter.h"

#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Features/Tasks/ItemRowGeometry.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace wren {

namespace {

/// The font rows scale from: the widget's when painting one, else the application's.
QFont itemRowBaseFont(const QPainter& painter)
{
    // A painter can also draw on an image or pixmap, which has no widget font to offer.
    if (const auto* widget = dynamic_cast<const QWidget*>(painter.device()))
        return widget->font();
    return QGuiApplication::font();
}

QFont itemRowFont(TextStyle style, const QPainter& painter)
{
    return style.font(itemRowBaseFont(painter));
}

/// Draws `text` left-aligned from `x` in the band `line`, elided to `width`; answers its right edge.
double drawItemRowText(QPainter& painter, const QString& text, double x, const QRectF& line, double width,
                       const QFont& font, const QColor& color)
{
    // With no room left nothing is drawn and `x` comes back unchanged; callers still add their gap
    // to it.
    if (width <= 0)
        return x;
    const QFontMetricsF metrics(font);
    // Breaks show as spaces: eliding would otherwise drop everything after a U+2028.
    const QString shown = metrics.elidedText(oneLine(text), Qt::ElideRight, width);
    // Capped, so the answered edge never lies beyond `x + width`.
    const double advance = std::min(width, metrics.horizontalAdvance(shown));
    painter.setFont(font);
    painter.setPen(color);
    // The extra unit gives the last glyph some slack against rounding; the answered edge leaves it
    // out.
    painter.drawText(QRectF(x, line.top(), advance + 1, line.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     shown);
    return x + advance;
}

} // namespace

QColor itemRowColor(ItemRowTone tone, const QPalette& palette)
{
    switch (tone) {
    case ItemRowTone::primary:
        return palette.color(QPalette::Text);
    case ItemRowTone::secondary:
        return UiColor::secondary(palette);
    case ItemRowTone::accent:
        return UiColor::accent(palette);
    case ItemRowTone::red:
        return UiColor::red().resolve(palette);
    }
    // Reached only by a value outside the enumerators.
    return palette.color(QPalette::Text);
}

void paintItemRow(QPainter& painter, const QRectF& rect, const ItemRowLook& look)
{
    const auto* widget = dynamic_cast<const QWidget*>(painter.device());
    paintItemRow(painter, rect, look, widget ? widget->palette() : QGuiApplication::palette());
}

void paintItemRow(QPainter& painter, const QRectF& rect, const ItemRowLook& look, const QPalette& palette)
{
    // Built from the same base font as the texts below, so the bands fit the glyphs drawn in them.
    const ItemRowGeometry geometry(itemRowBaseFont(painter));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF toggle = geometry.toggleRect(rect);
    SymbolIcon::paint(painter, toggle, look.toggleSymbol, itemRowColor(look.toggleTone, palette));

    const double left = toggle.right() + ItemRowGeometry::partGap;
    double right = rect.right() - ItemRowGeometry::trailingInset;
    const QRectF titleLine = geometry.titleLine(rect, look.hasBadges());

    if (look.due) {
        const QFont dueFont = itemRowFont(TextStyle::callout, painter);
        // The label gets at most half the space, so a long one can't push the title out. With
        // `left` 50 and `right` 350, a label of 200 is cut to 150, and the title then ends at 350
        // - 150 - 10 = 190.
        const double width = std::min(QFontMetricsF(dueFont).horizontalAdvance(*look.due), (right - left) / 2);
        drawItemRowText(painter, *look.due, right - width, titleLine, width, dueFont,
                        itemRowColor(look.dueTone, palette));
        right -= width + ItemRowGeometry::partGap;
    }

    double x = left;
    QFont titleFont = itemRowFont(TextStyle::body, painter);
    if (look.highPriority) {
        // Bold goes on a copy, so the title itself keeps its normal weight.
        QFont bold = titleFont;
        bold.setBold(true);
        x = drawItemRowText(painter, QStringLiteral("!"), x, titleLine, right - x, bold,
                            itemRowColor(ItemRowTone::red, palette)) +
            ItemRowGeometry::titleGap;
    }
    // Set only after the "!" is drawn, so a done item's mark isn't struck through.
    titleFont.setStrikeOut(look.struck);
    drawItemRowText(painter, look.title, x, titleLine, right - x, titleFont, itemRowColor(look.titleTone, palette));

    if (look.hasBadges()) {
        const QRectF line = geometry.badgeLine(rect);
        const QColor secondary = itemRowColor(ItemRowTone::secondary, palette);
        const QFont caption = itemRowFont(TextStyle::caption, painter);
        // Measured afresh rather than taken from `right`, which the due label has already reduced:
        // that label sits in the title band only, so badges may run beneath it.
        const double end = rect.right() - ItemRowGeometry::trailingInset;
        x = left;
        // Each badge starts only while `x` is short of `end`, so on a narrow row the later ones
        // drop out first.
        if (look.kindBadge && x < end) {
            const QFont badgeFont = itemRowFont(TextStyle(TextStyle::caption2, QFont::DemiBold), painter);
            const QFontMetricsF metrics(badgeFont);
            // The 10 is 5 of padding at each end: a text of 40 makes a capsule of 50. If less room
            // remains the capsule shrinks to it and the text is elided to the capsule's width less
            // 10.
            const double width = std::min(metrics.horizontalAdvance(*look.kindBadge) + 10, end - x);
            const double height = metrics.height() + 2;
            const QRectF capsule(x, line.center().y() - height / 2, width, height);
            // The capsule has no outline; the text helper sets its own pen afterwards.
            painter.setPen(Qt::NoPen);
            painter.setBrush(UiColor::quaternary(palette));
            painter.drawRoundedRect(capsule, height / 2, height / 2);
            drawItemRowText(painter, *look.kindBadge, x + 5, capsule, width - 10, badgeFont, secondary);
            x = capsule.right() + ItemRowGeometry::badgeGap;
        }
        if (look.courseName && x < end) {
            const double dot = CourseLabel::dotSize;
            paintCourseDot(painter, QRectF(x, line.center().y() - dot / 2, dot, dot), look.courseColor);
            x += dot + CourseLabel::spacing;
            // The dot has already moved `x`, so the width left for the name can be zero or less;
            // the helper then draws no text.
            x = drawItemRowText(painter, *look.courseName, x, line, end - x, caption, secondary) +
                ItemRowGeometry::badgeGap;
        }
        if (look.weight && x < end)
            x = drawItemRowText(painter, *look.weight, x, line, end - x, caption, secondary) + ItemRowGeometry::badgeGap;
        if (look.place && x < end) {
            // The pin is a square as high as the caption font, so it scales with the text beside
            // it.
            const double side = QFontMetricsF(caption).height();
            SymbolIcon::paint(painter, QRectF(x, line.center().y() - side / 2, side, side), u"mappin", secondary);
            x += side + 3;
            drawItemRowText(painter, *look.place, x, line, end - x, caption, secondary);
        }
    }
    painter.restore();
}

void paintItemSectionHeader(QPainter& painter, const QRectF& rect, const QString& header, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = itemRowFont(TextStyle::headline, painter);
    const double height = QFontMetricsF(font).height();
    // Placed from the bottom edge, 4 above it, so that spare height falls above the text and the
    // header stands closer to its own items than to the section before.
    const QRectF line(rect.left(), rect.bottom() - 4 - height, rect.width(), height);
    drawItemRowText(painter, header, rect.left() + ItemRowGeometry::leadingInset, line,
                    rect.width() - ItemRowGeometry::leadingInset - ItemRowGeometry::trailingInset, font,
                    UiColor::secondary(palette));
    painter.restore();
}

} // namespace wren
