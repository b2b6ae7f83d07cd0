/*
 * Splits a card count into grid row lengths by stepping through it one full row at a time.
 */
#include "Features/Focus/Shop/ShopRows.h"

#include <algorithm>

namespace wren {

QList<int> shopRows(qsizetype count)
{
    QList<int> rows;
    for (qsizetype start = 0; start < count; start += shopColumns)
        rows.append(static_cast<int>(std::min<qsizetype>(shopColumns, count - start)));
    return rows;
}

} // namespace wren
