#pragma once

#include <QFont>
#include <QRectF>

namespace wren {

/// The sizes of the task list's rows, worked out once from the text styles of the application font, so the
/// list sizes thousands of rows without measuring any text.
class ItemRowGeometry
{
public:
    static constexpr double leadingInset = 12;
    static constexpr double trailingInset = 14;
    static constexpr double partGap = 10;      // toggle, text column, due label
    static constexpr double verticalPadding = 7; // 3 of the row's own plus the list's row inset
    static constexpr double lineGap = 3;       // title line to badge line
    static constexpr double titleGap = 4;      // "!" to the title
    static constexpr double badgeGap = 8;

    /// From `base`, normally the application font.
    explicit ItemRowGeometry(const QFont& base);
    /// From the application font.
    ItemRowGeometry();

    int itemHeight() const { return m_itemHeight; }
    int headerHeight() const { return m_headerHeight; }
    double titleLineHeight() const { return m_titleLine; }
    double badgeLineHeight() const { return m_badgeLine; }
    double toggleSide() const { return m_toggleSide; }

    /// The done toggle's square in an item row's rectangle; a click there ticks the item off or on.
    QRectF toggleRect(const QRectF& row) const;
    /// The title line's band; the due label shares it.
    QRectF titleLine(const QRectF& row, bool hasBadges) const;
    QRectF badgeLine(const QRectF& row) const;

private:
    double m_titleLine = 0;
    double m_badgeLine = 0;
    double m_toggleSide = 0;
    int m_itemHeight = 0;
    int m_headerHeight = 0;
};

} // namespace wren
