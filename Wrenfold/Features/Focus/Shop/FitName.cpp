#include "Features/Focus/Shop/FitName.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

/// The text wrapped at word boundaries (anywhere inside a word too wide for a line) into lines of `width`.
QStringList wrappedNameLines(const QString& text, const QFont& font, double width)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

QFont shrunkFont(const QFont& font, double factor)
{
    QFont result = font;
    if (font.pixelSize() > 0)
        result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    else
        result.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
    return result;
}

FittedName fitName(const QString& text, const QFont& font, double width, int maxLines)
{
    maxLines = std::max(1, maxLines);
    constexpr int steps = 4; // 0.95, 0.9, 0.85, 0.8
    FittedName fitted;
    for (int step = 0; step <= steps; ++step) {
        fitted.font = shrunkFont(font, 1.0 - 0.05 * step);
        fitted.lines = wrappedNameLines(text, fitted.font, width);
        if (fitted.lines.size() <= maxLines)
            return fitted;
    }
    // Still too long at 0.8: keep the first lines and end the last one with an ellipsis over the rest.
    const QString rest = fitted.lines.mid(maxLines - 1).join(QLatin1Char(' '));
    fitted.lines = fitted.lines.mid(0, maxLines - 1);
    fitted.lines.append(QFontMetricsF(fitted.font).elidedText(rest, Qt::ElideRight, width));
    return fitted;
}

} // namespace wren
