#include "Features/Focus/Stats/StudyBalanceLegend.h"

#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wren {

namespace {

double studyBalanceLegendFixedWidth(qsizetype count)
{
    if (count == 0)
        return 0;
    return static_cast<double>(count) * (StudyBalanceLegend::dotSize + StudyBalanceLegend::dotSpacing) +
           static_cast<double>(count - 1) * StudyBalanceLegend::itemSpacing;
}

QList<double> studyBalanceLegendNaturalWidths(const StudyBalanceLegendParams& params)
{
    const QFontMetricsF metrics(params.font);
    QList<double> widths;
    for (const StudyBalanceLegendParams::Item& item : params.items)
        widths.append(std::ceil(metrics.horizontalAdvance(item.text())));
    return widths;
}

/// Each item's name and time as drawn in `room` (the width left after the dots and gaps): the times keep their
/// width and the names share the rest.
QList<std::pair<QString, double>> studyBalanceLegendLayout(const StudyBalanceLegendParams& params, double room)
{
    const QFontMetricsF metrics(params.font);
    QList<double> names;
    double times = 0;
    for (const StudyBalanceLegendParams::Item& item : params.items) {
        names.append(std::ceil(metrics.horizontalAdvance(item.name)));
        times += std::ceil(metrics.horizontalAdvance(u' ' + item.time));
    }
    const QList<double> widths = studyBalanceLegendTextWidths(names, room - times);
    QList<std::pair<QString, double>> result;
    for (qsizetype index = 0; index < params.items.size(); ++index) {
        const StudyBalanceLegendParams::Item& item = params.items.at(index);
        QString name = widths.at(index) >= names.at(index)
                           ? item.name
                           : metrics.elidedText(item.name, Qt::ElideRight, widths.at(index));
        // Too narrow even for an ellipsis: still one, so the time never reads as a name.
        if (name.isEmpty() && !item.name.isEmpty())
            name = QString(QChar(0x2026));
        const QString text = name + u' ' + item.time;
        result.append({text, std::ceil(metrics.horizontalAdvance(text))});
    }
    return result;
}


/// The narrowest a name gets on a shared line before the legend takes another line: its first three characters
/// and "…" (the whole name when that is shorter).
double studyBalanceLegendShortestName(const QFontMetricsF& metrics, const QString& name)
{
    if (name.size() <= 3)
        return std::ceil(metrics.horizontalAdvance(name));
    return std::min(std::ceil(metrics.horizontalAdvance(name)),
                    std::ceil(metrics.horizontalAdvance(name.left(3) + QChar(0x2026))));
}

/// One shown item: its index, its text as drawn and that text's width.
struct StudyBalanceLegendPiece
{
    qsizetype index;
    QString text;
    double width;
};

/// The items line by line in `width`. One line while every name keeps at least its first three characters (the
/// names share the room left by the dots and the times); otherwise as many whole items on a line as fit, an item
/// wider than a line alone eliding its name. Times are never cut.
QList<QList<StudyBalanceLegendPiece>> studyBalanceLegendLines(const StudyBalanceLegendParams& params, double width)
{
    const QFontMetricsF metrics(params.font);
    QList<double> names;
    double times = 0;
    bool fitsOneLine = true;
    for (const StudyBalanceLegendParams::Item& item : params.items) {
        names.append(std::ceil(metrics.horizontalAdvance(item.name)));
        times += std::ceil(metrics.horizontalAdvance(u' ' + item.time));
    }
    const QList<double> shared =
        studyBalanceLegendTextWidths(names, width - studyBalanceLegendFixedWidth(params.items.size()) - times);
    for (qsizetype index = 0; index < params.items.size(); ++index)
        fitsOneLine = fitsOneLine && shared.at(index) >= studyBalanceLegendShortestName(metrics, params.items.at(index).name);
    QList<QList<StudyBalanceLegendPiece>> lines;
    if (fitsOneLine || params.items.size() < 2) {
        const QList<std::pair<QString, double>> layout =
            studyBalanceLegendLayout(params, width - studyBalanceLegendFixedWidth(params.items.size()));
        QList<StudyBalanceLegendPiece> line;
        for (qsizetype index = 0; index < layout.size(); ++index)
            line.append({index, layout.at(index).first, layout.at(index).second});
        if (!line.isEmpty())
            lines.append(line);
        return lines;
    }
    const double dot = StudyBalanceLegend::dotSize + StudyBalanceLegend::dotSpacing;
    double x = 0;
    for (qsizetype index = 0; index < params.items.size(); ++index) {
        const StudyBalanceLegendParams::Item& item = params.items.at(index);
        QString text = item.text();
        double textWidth = std::ceil(metrics.horizontalAdvance(text));
        if (dot + textWidth > width) {
            // Alone on its line and still too wide: the name gives way, never the time.
            const double time = std::ceil(metrics.horizontalAdvance(u' ' + item.time));
            QString name = metrics.elidedText(item.name, Qt::ElideRight, std::max(0.0, width - dot - time));
            if (name.isEmpty())
                name = QString(QChar(0x2026));
            text = name + u' ' + item.time;
            textWidth = std::ceil(metrics.horizontalAdvance(text));
        }
        if (lines.isEmpty() || x + StudyBalanceLegend::itemSpacing + dot + textWidth > width) {
            lines.append(QList<StudyBalanceLegendPiece>());
            x = -StudyBalanceLegend::itemSpacing;
        }
        lines.last().append({index, text, textWidth});
        x += StudyBalanceLegend::itemSpacing + dot + textWidth;
    }
    return lines;
}

} // namespace

QList<double> studyBalanceLegendTextWidths(const QList<double>& natural, double room)
{
    room = std::max(0.0, room);
    if (std::accumulate(natural.begin(), natural.end(), 0.0) <= room)
        return natural;
    // The shortest texts keep their width while they fit within an equal share of what is left.
    QList<double> sorted = natural;
    std::sort(sorted.begin(), sorted.end());
    double left = room;
    qsizetype count = sorted.size();
    double cap = 0;
    for (const double width : sorted) {
        cap = left / static_cast<double>(count);
        if (width > cap)
            break;
        left -= width;
        --count;
    }
    QList<double> result;
    for (const double width : natural)
        result.append(std::min(width, cap));
    return result;
}

QStringList studyBalanceLegendShownTexts(const StudyBalanceLegendParams& params, double width)
{
    QStringList texts;
    for (const QList<StudyBalanceLegendPiece>& line : studyBalanceLegendLines(params, width)) {
        for (const StudyBalanceLegendPiece& piece : line)
            texts.append(piece.text);
    }
    return texts;
}

qsizetype studyBalanceLegendLineCount(const StudyBalanceLegendParams& params, double width)
{
    return studyBalanceLegendLines(params, width).size();
}

double studyBalanceLegendLineHeight(const QFont& font)
{
    return std::max(StudyBalanceLegend::dotSize, std::ceil(QFontMetricsF(font).height()));
}

void paintStudyBalanceLegend(QPainter& painter, const QRectF& rect, const StudyBalanceLegendParams& params)
{
    const double lineHeight = studyBalanceLegendLineHeight(params.font);
    painter.save();
    painter.setFont(params.font);
    double top = rect.top();
    for (const QList<StudyBalanceLegendPiece>& line : studyBalanceLegendLines(params, rect.width())) {
        double x = rect.left();
        for (const StudyBalanceLegendPiece& piece : line) {
            const StudyBalanceLegendParams::Item& item = params.items.at(piece.index);
            const double dotTop = top + (lineHeight - StudyBalanceLegend::dotSize) / 2;
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(item.color.resolveOn(params.palette, params.palette.color(QPalette::AlternateBase)));
            painter.drawEllipse(QRectF(x, dotTop, StudyBalanceLegend::dotSize, StudyBalanceLegend::dotSize));
            painter.restore();
            x += StudyBalanceLegend::dotSize + StudyBalanceLegend::dotSpacing;
            painter.setPen(UiColor::secondary(params.palette));
            painter.drawText(QRectF(x, top, piece.width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, piece.text);
            x += piece.width + StudyBalanceLegend::itemSpacing;
        }
        top += lineHeight + StudyBalanceLegend::lineSpacing;
    }
    painter.restore();
}

StudyBalanceLegend::StudyBalanceLegend(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    TextStyle(TextStyle::caption).apply(*this);
}

void StudyBalanceLegend::setItems(const QList<StudyBalanceLegendParams::Item>& items)
{
    m_items = items;
    updateGeometry();
    update();
}

QStringList StudyBalanceLegend::texts() const
{
    QStringList result;
    for (const StudyBalanceLegendParams::Item& item : m_items)
        result.append(item.text());
    return result;
}

QSize StudyBalanceLegend::sizeHint() const
{
    StudyBalanceLegendParams params{m_items, font(), palette()};
    const QList<double> natural = studyBalanceLegendNaturalWidths(params);
    const double width = studyBalanceLegendFixedWidth(m_items.size()) +
                         std::accumulate(natural.begin(), natural.end(), 0.0);
    // As tall as the lines at the width it has: layouts that do not ask for a height for each width (the home
    // page's cards) still make room for a second line.
    return {static_cast<int>(std::ceil(width)), this->width() > 0 ? heightForWidth(this->width())
                                                                   : static_cast<int>(studyBalanceLegendLineHeight(font()))};
}

QSize StudyBalanceLegend::minimumSizeHint() const
{
    // Items take further lines and names elide, so the legend never forces the card wider than one item with a
    // short name and its whole time.
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const StudyBalanceLegendParams::Item& item : m_items)
        widest = std::max(widest, studyBalanceLegendShortestName(metrics, item.name) +
                                      std::ceil(metrics.horizontalAdvance(u' ' + item.time)));
    return {static_cast<int>(std::ceil(m_items.isEmpty() ? 0 : dotSize + dotSpacing + widest)), sizeHint().height()};
}

int StudyBalanceLegend::heightForWidth(int width) const
{
    const qsizetype lines =
        std::max<qsizetype>(1, studyBalanceLegendLineCount(StudyBalanceLegendParams{m_items, font(), palette()}, width));
    const double lineHeight = studyBalanceLegendLineHeight(font());
    return static_cast<int>(std::ceil(static_cast<double>(lines) * lineHeight +
                                      static_cast<double>(lines - 1) * lineSpacing));
}

void StudyBalanceLegend::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int height = heightForWidth(width());
    if (height != m_shownHeight) {
        m_shownHeight = height;
        updateGeometry();
    }
}

void StudyBalanceLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintStudyBalanceLegend(painter, QRectF(rect()), StudyBalanceLegendParams{m_items, font(), palette()});
}

void StudyBalanceLegend::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace wren
