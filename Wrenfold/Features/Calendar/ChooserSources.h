#pragma once

#include "WrenCore/CalendarInfo.h"

#include <QList>
#include <QString>

namespace wren {

/// The calendars of one source (account) as the chooser lists them.
struct SourceGroup
{
    QString sourceTitle; // exactly as delivered; empty for calendars without a source
    QList<CalendarInfo> calendars;

    bool operator==(const SourceGroup&) const = default;
};

namespace ChooserSources {

/// The calendars grouped by their exact source title, groups ordered by code points (so the empty source comes
/// first and capitals before small letters, whatever the locale), each group in the input's order.
QList<SourceGroup> grouped(const QList<CalendarInfo>& calendars);

/// The section heading of a source: its title, or "Other" when it has none.
QString heading(const QString& sourceTitle);

} // namespace ChooserSources

} // namespace wren
