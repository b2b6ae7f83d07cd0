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
    if (m_skipped && m_skipped->contains(path, {signature.size, signature.modified})) {
        qCInfo(calendarLog).noquote() << QStringLiteral("Skipping \"%1\" again: its events took too long to read "
                                                        "before, and it has not changed since.")
                                             .arg(QDir::toNativeSeparators(path));
    } else {
        QString problem;
        if (std::optional<IcsCalendarReader::File> read = IcsCalendarReader::read(path, m_local, &problem))
            parsed = std::make_shared<const IcsCalendarReader::File>(std::move(*read));
        else
            qCWarning(calendarLog).noquote()
                << QStringLiteral("Skipped \"%1\": %2.").arg(QDir::toNativeSeparators(path), problem);
    }
    m_files.insert(path, Cached{signature, parsed});
    return parsed;
}

void IcsFileCache::skip(const QString& path)
{
    const auto cached = m_files.find(path);
    if (cached == m_files.end())
        return;
    if (m_skipped)
        m_skipped->remember(path, {cached->signature.size, cached->signature.modified});
    cached->file.reset();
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
