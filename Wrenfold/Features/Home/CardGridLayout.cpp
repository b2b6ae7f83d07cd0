/*
 * Arranges cards in equal columns whose number follows from the width. Heights are measured first,
 * at the column width, and the static `cells` turns them into rectangles; heightForWidth and
 * setGeometry both go through it, so the height asked for matches the placement. Measured heights
 * are kept for a few widths, and adding, taking or invalidating drops them.
 */
#include "Features/Home/CardGridLayout.h"

#include <QWidget>

#include <algorithm>

namespace wren {

namespace {

int cardColumnWidth(int width, int columns)
{
    // 1000 wide with 3 columns gives (1000 - 32) / 3 = 322; the 2 px left over stay at the right.
    // A width smaller than the gaps gives 0, not a negative size.
    return std::max(0, (width - CardGridLayout::gap * (columns - 1)) / columns);
}

} // namespace

CardGridLayout::CardGridLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

CardGridLayout::~CardGridLayout()
{
    // The layout owns its items; takeAt returns null once none are left, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

int CardGridLayout::columns(int width)
{
    // Adding one gap to the width makes up for the last column having none after it: 656 gives 672
    // / 336 = 2, while 655 gives 1.
    return std::max(1, (width + gap) / (minimumColumnWidth + gap));
}

QList<QRect> CardGridLayout::cells(int width, const QList<int>& heights)
{
    const int columnCount = columns(width);
    const int columnWidth = cardColumnWidth(width, columnCount);
    QList<QRect> cells;
    int y = 0;
    for (int rowStart = 0; rowStart < heights.size(); rowStart += columnCount) {
        // The last row may be short.
        const int rowEnd = std::min<int>(rowStart + columnCount, heights.size());
        int rowHeight = 0;
        // The tallest card decides where the next row starts; the cells themselves keep their own
        // heights.
        for (int index = rowStart; index < rowEnd; ++index)
            rowHeight = std::max(rowHeight, heights[index]);
        for (int index = rowStart; index < rowEnd; ++index) {
            const int column = index - rowStart;
            cells.append(QRect(column * (columnWidth + gap), y, columnWidth, heights[index]));
        }
        y += rowHeight + gap;
    }
    return cells;
}

void CardGridLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* CardGridLayout::itemAt(int index) const
{
    // Gives null past the end, which is how Qt's walks over a layout know to stop.
    return m_items.value(index);
}

QLayoutItem* CardGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int CardGridLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QList<int> CardGridLayout::itemHeights(int width) const
{
    // Unused entries have width -1 and so match no real width.
    for (const KeptHeights& kept : m_keptHeights) {
        if (kept.width == width)
            return kept.heights;
    }
    const int columnWidth = cardColumnWidth(width, columns(width));
    QList<int> heights;
    for (QLayoutItem* item : m_items) {
        // An empty item, such as a hidden widget, still gets an entry, so that heights and items
        // share the same indexes in setGeometry.
        if (item->isEmpty()) {
            heights.append(0);
            continue;
        }
        const int height = item->hasHeightForWidth() ? item->heightForWidth(columnWidth) : item->sizeHint().height();
        heights.append(std::max(height, item->minimumSize().height()));
    }
    // The slots are reused in turn: a fourth width overwrites the first.
    m_keptHeights[m_nextKept] = KeptHeights{width, heights};
    m_nextKept = (m_nextKept + 1) % m_keptHeights.size();
    return heights;
}

void CardGridLayout::invalidate()
{
    // Heights kept past this point would place changed cards at their old sizes.
    m_keptHeights = {};
    QLayout::invalidate();
}

int CardGridLayout::heightForWidth(int width) const
{
    const QList<QRect> placed = cells(width, itemHeights(width));
    int bottom = 0;
    // QRect's bottom is y + height - 1, hence the + 1: a card 100 high at 0 gives 100. The gap
    // after the last row is not counted, and no cards give 0.
    for (const QRect& cell : placed)
        bottom = std::max(bottom, cell.bottom() + 1);
    return bottom;
}

QSize CardGridLayout::sizeHint() const
{
    // Three columns at their minimum: 3 × 320 + 2 × 16 = 992.
    const int width = 3 * minimumColumnWidth + 2 * gap;
    return QSize(width, heightForWidth(width));
}

QSize CardGridLayout::minimumSize() const
{
    // Lets the grid become narrower than one minimum column; it then keeps one column and shrinks
    // it.
    return QSize(0, 0);
}

void CardGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<QRect> placed = cells(rect.width(), itemHeights(rect.width()));
    for (int index = 0; index < m_items.size(); ++index)
        m_items[index]->setGeometry(placed[index].translated(rect.topLeft()));
}

} // namespace wren
