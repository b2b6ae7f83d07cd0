#pragma once

#include "Platform/DesktopAppIndex.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace wren {

/// How the allowed-apps list shows one application id.
struct AppRowLook
{
    /// The entry's Icon (a theme name or an absolute path); absent when the row shows `symbol` instead.
    std::optional<QString> icon;
    /// The symbol drawn when there is no icon: "questionmark.app" for an id with no application entry, the
    /// generic "checkmark.app" for an installed application without an Icon.
    QString symbol;
    /// The entry's localized Name with ".app" removed, or the id itself when nothing is installed under it.
    QString title;
    /// True when `title` is the bare id, shown in the secondary style.
    bool secondary = false;

    /// Pure: reads only `index` and `locale`.
    static AppRowLook of(const QString& id, const DesktopAppIndex& index, const QLocale& locale);

    bool operator==(const AppRowLook&) const = default;
};

} // namespace wren
