#pragma once

#include <QList>
#include <QtGlobal>

namespace wren {

/// The shop grid's columns.
inline constexpr int shopColumns = 4;

/// The lengths of the grid's rows for `count` cards: full rows of four in order, the last one shorter when the
/// count leaves a rest; none for no cards. 10 gives 4, 4, 2.
QList<int> shopRows(qsizetype count);

} // namespace wren
