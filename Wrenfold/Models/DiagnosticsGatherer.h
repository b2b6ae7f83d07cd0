#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Diagnostics.h"
#include "WrenCore/Instant.h"

#include <QString>

namespace wren {

class AppModel;

/// Collects the report that the feedback form attaches: versions, the database's migrations and row counts, one
/// state line per area and the recent error texts. Writes nothing and never throws: a source that is missing
/// or fails gives an empty or placeholder value. Main thread only.
class DiagnosticsGatherer
{
public:
    /// What this binary is and where it runs.
    struct Build
    {
        QString appVersion;
        QString build;
        QString osName;
    };

    /// The version and git hash CMake compiled in ("?" when missing) and the running system's name.
    static Build currentBuild();
    /// "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64)".
    static QString osName(const QString& prettyProductName, const QString& kernelVersion);
    /// A backup's creation in the calendar's locale and zone: medium date, short time.
    static QString dateText(Instant instant, const Calendar& calendar);
    /// `text` with the home folder written as "~", so a report carries no user name.
    static QString withoutHome(const QString& text, const QString& homePath);

    /// `homePath` is kept out of the state lines; `calendar` formats dates.
    DiagnosticsGatherer(Build build, QString homePath, Calendar calendar);

    Diagnostics gather(const AppModel& model) const;

private:
    Build m_build;
    QString m_homePath;
    Calendar m_calendar;
};

} // namespace wren
