/*
 * Looks an application id up in the index and settles the row's icon, symbol and title, with a
 * fallback for each.
 */
#include "Features/Settings/AppRowLook.h"

namespace wren {

AppRowLook AppRowLook::of(const QString& id, const DesktopAppIndex& index, const QLocale& locale)
{
    const DesktopAppIndex::App* app = index.app(id);
    if (!app || !app->isApplication())
        return {std::nullopt, QStringLiteral("questionmark.app"), id, true};
    QString title = app->localizedName(locale);
    title.remove(QStringLiteral(".app"), Qt::CaseSensitive);
    // A name that is only ".app" ends up empty here, and the id keeps the row readable.
    if (title.trimmed().isEmpty())
        title = id;
    AppRowLook look{app->icon, {}, title, false};
    if (!look.icon)
        look.symbol = QStringLiteral("checkmark.app");
    return look;
}

} // namespace wren
