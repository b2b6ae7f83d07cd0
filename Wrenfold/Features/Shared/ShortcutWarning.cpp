/*
 * Chooses between two translated sentences on why a shortcut does nothing, and puts its label in.
 */
#include "Features/Shared/ShortcutWarning.h"

#include <QCoreApplication>

namespace wren::ShortcutWarning {

QString text(const QString& label, bool taken)
{
    // The label goes in after the lookup, because translations are found by the constant text with
    // its %1.
    if (!taken)
        return QCoreApplication::translate("ShortcutWarning",
                                           "%1 doesn't work on this desktop: global shortcuts need an X11 session.")
            .arg(label);
    return QCoreApplication::translate("ShortcutWarning",
                                       "%1 is already used by another app (for example your window manager or a "
                                       "launcher). Pick another shortcut, or turn it off in that app.")
        .arg(label);
}

} // namespace wren::ShortcutWarning
