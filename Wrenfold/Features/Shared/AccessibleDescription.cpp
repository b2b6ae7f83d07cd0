/*
 * Compares before writing, so repeating the same description costs one string comparison and sends
 * no accessibility event.
 */
#include "Features/Shared/AccessibleDescription.h"

#include <QWidget>

namespace wren::AccessibleDescription {

void set(QWidget& widget, const QString& description)
{
    if (widget.accessibleDescription() != description)
        widget.setAccessibleDescription(description);
}

} // namespace wren::AccessibleDescription
