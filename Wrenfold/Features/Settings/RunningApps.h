#pragma once

#include "Platform/DesktopAppIndex.h"
#include "Platform/WindowFacts.h"
#include "WrenCore/Focus/AllowedApps.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

namespace wren::RunningApps {

struct Entry
{
    QString id;
    QString name;
    bool operator==(const Entry&) const = default;
};

/// The "Add Running App" menu: one entry per application id among `windows` (the first window of each counts),
/// leaving out windows `resolve` gives no id and ids `allowed` already allows; named by the index's localized
/// Name, else the id; sorted by name ignoring case under `locale`, keeping the windows' order among equals.
QList<Entry> entries(const QList<WindowFacts>& windows,
                     const std::function<std::optional<QString>(const WindowFacts&)>& resolve,
                     const AllowedApps& allowed, const DesktopAppIndex& index, const QLocale& locale);

} // namespace wren::RunningApps
