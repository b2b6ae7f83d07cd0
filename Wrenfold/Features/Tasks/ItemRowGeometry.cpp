/*
 * Measures the text styles once, at construction, and from then on places the toggle and the two
 * text bands by arithmetic alone. Item rows share one height whether or not they have badges.
 */
#include "Features/Tasks/ItemRowGeometry.h"

#include "Features/Shared/TextStyle.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace wren {

ItemRowGeometry::ItemRowGeometry() : ItemRowGeometry(QGuiApplication::font()) {}

ItemRowGeometry::ItemRowGeometry(const QFont& base)
{
    // The title and the due label share this band in different fonts, so the taller font sets its
    // height.
    m_titleLine = std::max(QFontMetricsF(TextStyle(TextStyle::body).font(base)).height(),
                           QFontMetricsF(TextStyle(TextStyle::callout).font(base)).height());
    m_badgeLine = QFontMetricsF(TextStyle(TextStyle::caption).font(base)).height() + 2; // the kind capsule's 1 + 1
    m_toggleSide = std::round(QFontMetricsF(TextStyle(TextStyle::title3).font(base)).height());
    // With a toggle of 24, a title line of 20 and a badge line of 16, the content is max(24, 20 +
    // 3 + 16) = 39 and the row 14 + 39 = 53.
    const double content = std::max(m_toggleSide, m_titleLine + lineGap + m_badgeLine);
    m_itemHeight = static_cast<int>(std::ceil(2 * verticalPadding + content));
    m_headerHeight =
        static_cast<int>(std::ceil(14 + QFontMetricsF(TextStyle(TextStyle::headline).font(base)).height() + 4));
}

QRectF ItemRowGeometry::titleLine(const QRectF& row, bool hasBadges) const
{
    // Without badges the title is centred alone instead of leaving a gap below it.
    const double block = hasBadges ? m_titleLine + lineGap + m_badgeLine : m_titleLine;
    const double top = row.top() + (row.height() - block) / 2;
    return QRectF(row.left(), top, row.width(), m_titleLine);
}

QRectF ItemRowGeometry::badgeLine(const QRectF& row) const
{
    const QRectF title = titleLine(row, true);
    return QRectF(row.left(), title.bottom() + lineGap, row.width(), m_badgeLine);
}

QRectF ItemRowGeometry::toggleRect(const QRectF& row) const
{
    // Centred on the row: the toggle is the row's largest part, and a centred target is easiest to hit.
    return QRectF(row.left() + leadingInset, row.center().y() - m_toggleSide / 2, m_toggleSide, m_toggleSide);
}

} // namespace wren
