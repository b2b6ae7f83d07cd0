#include "Features/Shared/AlertWidth.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace wren::AlertWidth {

void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // Title bars draw the title in a bold face of about the window's font.
    QFont font = box.font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + titleBarExtra;
    // The box sizes itself to its layout's minimum when shown; a spacer across all columns raises that minimum.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  qMax(1, grid->columnCount()));
}

} // namespace wren::AlertWidth
