/*
 * Climbs from a widget through its parents to the nearest window, dropping cached layout sizes and
 * reporting changed geometry on the way.
 */
#include "Features/Shared/Remeasure.h"

#include <QLayout>
#include <QWidget>

namespace wren::Remeasure {

void upToWindow(QWidget& widget)
{
    for (QWidget* current = &widget; current; current = current->parentWidget()) {
        if (QLayout* layout = current->layout())
            layout->invalidate();
        current->updateGeometry();
        if (current->isWindow())
            break;
    }
}

} // namespace wren::Remeasure
