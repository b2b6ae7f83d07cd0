/*
 * Answers questions about a process from its entries under /proc, and about this process from Qt.
 * Each lookup refuses pids of zero or below, and a process that has ended or may not be read gives
 * nothing rather than an error.
 */
#include "Platform/ProcessInfo.h"

#include "Platform/DesktopEntry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace wren {

namespace {

QString procPath(qint64 pid, const char* below)
{
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(below));
}

} // namespace

qint64 ProcessInfo::ownPid() const
{
    return QCoreApplication::applicationPid();
}

std::optional<QString> ProcessInfo::flatpakAppID(qint64 pid) const
{
    if (pid <= 0)
        return std::nullopt;
    // The "root" link leads to the file system as that process sees it, so the sandbox's own file
    // is opened, not one of the host's.
    QFile file(procPath(pid, "root/.flatpak-info"));
    // The file is a few hundred bytes; a larger one is not what we look for.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QString> name =
        DesktopEntry::parse(file.read(64 * 1024)).value(QStringLiteral("name"), QStringLiteral("Application"));
    if (!name || name->trimmed().isEmpty())
        return std::nullopt;
    return name->trimmed();
}

std::optional<QString> ProcessInfo::executablePath(qint64 pid) const
{
    if (pid <= 0)
        return std::nullopt;
    const QString target = QFileInfo(procPath(pid, "exe")).symLinkTarget();
    if (target.isEmpty())
        return std::nullopt;
    return target;
}

} // namespace wren
