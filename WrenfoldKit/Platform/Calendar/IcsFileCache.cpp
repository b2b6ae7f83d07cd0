#include "Platform/Calendar/IcsFileCache.h"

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
    if (std::optional<IcsCalendarReader::File> read = IcsCalendarReader::read(path, m_local))
        parsed = std::make_shared<const IcsCalendarReader::File>(std::move(*read));
    m_files.insert(path, Cached{signature, parsed});
    return parsed;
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
