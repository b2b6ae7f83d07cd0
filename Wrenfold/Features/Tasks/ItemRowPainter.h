#pragma once

#include "Features/Tasks/ItemRow.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QPalette;

namespace wren {

/// The colour of a tone in `palette`.
QColor itemRowColor(ItemRowTone tone, const QPalette& palette);

/// One item row into `rect`: toggle, "!" and title (elided), badges, due label at the trailing edge. Colours come
/// from `palette`; the three-argument form takes the palette of what the painter draws on.
void paintItemRow(QPainter& painter, const QRectF& rect, const ItemRowLook& look, const QPalette& palette);
void paintItemRow(QPainter& painter, const QRectF& rect, const ItemRowLook& look);

/// A section's header ("Overdue", "Completed" …) into `rect`.
void paintItemSectionHeader(QPainter& painter, const QRectF& rect, const QString& header, const QPalette& palette);

} // namespace wren
