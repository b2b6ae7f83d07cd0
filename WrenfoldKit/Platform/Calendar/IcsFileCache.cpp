#include "Platform/Calendar/IcsFileCache.h"

#include "Platform/Calendar/CalendarLog.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace wren {

std::shared_ptr<const IcsCalendarReader::File> IcsFileCache::file(const QString& path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        m_files.remove(path);
        return nullptr;
    }
    const Signature signature{static_cast<qint64>(info.st_size),
                              static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                              static_cast<qint64>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec,
                              static_cast<quint64>(info.st_ino)};
    const auto cached = m_files.constFind(path);
    if (cached != m_files.cend() && cached->signature == signature)
        return cached->file;

    std::shared_ptr<const IcsCalendarReader::File> parsed;
    QString problem;
    if (std::optional<IcsCalendarReader::File> read = IcsCalendarReader::read(path, m_local, &problem))
        parsed = std::make_shared<const IcsCalendarReader::File>(std::move(*read));
    else
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Skipped \"%1\": %2.").arg(QDir::toNativeSeparators(path), problem);
    m_files.insert(path, Cached{signature, parsed, {}});
    return parsed;
}

void IcsFileCache::skipEvent(const QString& path, qsizetype index)
{
    const auto cached = m_files.find(path);
    if (cached != m_files.end())
        cached->skippedEvents.insert(index);
}

bool IcsFileCache::isSkipped(const QString& path, qsizetype index) const
{
    const auto cached = m_files.constFind(path);
    return cached != m_files.cend() && cached->skippedEvents.contains(index);
}

int IcsFileCache::skippedEventCount(const QString& path) const
{
    const auto cached = m_files.constFind(path);
    return cached == m_files.cend() ? 0 : int(cached->skippedEvents.size());
}

void IcsFileCache::retainOnly(const QSet<QString>& paths)
{
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (paths.contains(it.key()))
            ++it;
        else
            it = m_files.erase(it);
    }
}

} // namespace wren
