#include "Platform/AppPaths.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace wren {

const QString AppPaths::overrideVariable = QStringLiteral("WRENFOLD_DATA_DIR");

namespace {

/// The home folder of the named user, or of the current one for an empty name; empty when unknown.
QString homeOf(const QString& user)
{
    passwd entry{};
    passwd* found = nullptr;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    int error = 0;
    if (user.isEmpty())
        error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
    else
        error = getpwnam_r(QFile::encodeName(user).constData(), &entry, buffer.data(), buffer.size(), &found);
    if (error != 0 || !found || !found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

QString home(const QProcessEnvironment& environment)
{
    const QString fromEnvironment = environment.value(QStringLiteral("HOME"));
    if (QDir::isAbsolutePath(fromEnvironment))
        return fromEnvironment;
    const QString fromUsers = homeOf({});
    return fromUsers.isEmpty() ? QStringLiteral("/") : fromUsers;
}

/// "~" and "~/…" take the home folder, "~name" and "~name/…" that user's; an unknown user leaves the path as it is.
QString expandTilde(const QString& path, const QProcessEnvironment& environment)
{
    if (!path.startsWith(QLatin1Char('~')))
        return path;
    qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        slash = path.size();
    const QString user = path.mid(1, slash - 1);
    const QString base = user.isEmpty() ? home(environment) : homeOf(user);
    if (base.isEmpty())
        return path;
    return base + path.mid(slash);
}

} // namespace

AppPaths AppPaths::standard(const QProcessEnvironment& environment)
{
    const QString override = environment.value(overrideVariable);
    if (!override.isEmpty()) {
        const QString expanded = expandTilde(override, environment);
        return AppPaths(QDir::cleanPath(QDir::current().absoluteFilePath(expanded)));
    }
    // The XDG base-directory rules ignore a relative $XDG_DATA_HOME.
    QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = home(environment) + QStringLiteral("/.local/share");
    return AppPaths(QDir::cleanPath(dataHome + QStringLiteral("/Wrenfold")));
}

QString AppPaths::database() const
{
    return QDir(m_root).filePath(QStringLiteral("Wrenfold.sqlite"));
}

QString AppPaths::backups() const
{
    return QDir(m_root).filePath(QStringLiteral("Backups"));
}

QString AppPaths::calendars() const
{
    return QDir(m_root).filePath(QStringLiteral("Calendars"));
}

} // namespace wren
