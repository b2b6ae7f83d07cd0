#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace wren {

/// The report that the feedback form shows, copies and attaches to a mail. The app's gatherer fills it with
/// the labels it chooses; only `text` gives it a form.
struct Diagnostics
{
    QString appVersion;
    QString build;
    /// The operating system as the gatherer names it, e.g. "Debian GNU/Linux 12 (bookworm)".
    QString osName;
    /// Applied database migrations, in order.
    QStringList databaseVersions;
    /// Row counts (label, number), in display order.
    QList<std::pair<QString, qint64>> counts;
    /// States (label, value), in display order. Written as given: keep home paths out of the values.
    QList<std::pair<QString, QString>> states;
    /// Error messages recently shown to the user, in the order given.
    QStringList recentErrors;

    /// The report as lines joined by "\n". A non-empty `homePath` becomes "~" in the error lines only.
    QString text(const QString& homePath) const;

    /// Reports are equal when they read the same; there is no field-by-field comparison.
    bool operator==(const Diagnostics& other) const { return text(QString()) == other.text(QString()); }
};

} // namespace wren
