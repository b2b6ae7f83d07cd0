/*
 * Builds the plain-text report line by line and joins the lines at the end. The version, database
 * and counts lines are written even when their values are empty, while the error block appears
 * only when there are errors. Equality of two reports also runs through this text, so a change of
 * wording or order affects both.
 */
#include "WrenCore/Diagnostics.h"

namespace wren {

QString Diagnostics::text(const QString& homePath) const
{
    QStringList lines;
    lines << QStringLiteral("Wrenfold ") + appVersion + QStringLiteral(" (") + build + QStringLiteral(") on ") + osName;
    lines << QStringLiteral("Database: ") + databaseVersions.join(QStringLiteral(", "));

    QStringList countTexts;
    for (const auto& [label, count] : counts)
        countTexts << QString::number(count) + QLatin1Char(' ') + label;
    lines << QStringLiteral("Counts: ") + countTexts.join(QStringLiteral(", "));

    for (const auto& [label, value] : states)
        lines << label + QStringLiteral(": ") + value;

    if (!recentErrors.isEmpty()) {
        lines << QStringLiteral("Recent errors:");
        // Taken by value because the replacement edits the string in place and the stored errors
        // must stay as they are.
        for (QString error : recentErrors) {
            // Error texts often name files under the home folder, which carries the user's name.
            if (!homePath.isEmpty())
                error.replace(homePath, QStringLiteral("~"));
            lines << QStringLiteral("- ") + error;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace wren
