#pragma once

#include "Platform/Calendar/IcsCalendarReader.h"
#include "Platform/Calendar/SkippedCalendarFiles.h"
#include "WrenCore/Calendar.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

namespace wren {

/// Parsed calendar files keyed by path, size, modification and change time and inode, so an unchanged file is
/// parsed once and a changed or replaced one is read again. Files that `skipped` remembers are not read until
/// they change. Used by one thread.
class IcsFileCache
{
public:
    explicit IcsFileCache(Calendar local, std::shared_ptr<SkippedCalendarFiles> skipped = nullptr)
        : m_local(std::move(local)), m_skipped(std::move(skipped))
    {
    }

    /// Nothing when the file cannot be read or parsed, or is remembered as skipped; the reason is logged once
    /// per version of the file.
    std::shared_ptr<const IcsCalendarReader::File> file(const QString& path);
    /// Remembers the version of `path` read last as one to skip, and forgets its events.
    void skip(const QString& path);
    /// Forgets every file not in `paths`.
    void retainOnly(const QSet<QString>& paths);

private:
    struct Signature
    {
        qint64 size = -1;
        qint64 modified = 0; // nanoseconds
        qint64 changed = 0;  // nanoseconds
        quint64 inode = 0;
        bool operator==(const Signature&) const = default;
    };
    struct Cached
    {
        Signature signature;
        std::shared_ptr<const IcsCalendarReader::File> file;
    };

    Calendar m_local;
    std::shared_ptr<SkippedCalendarFiles> m_skipped;
    QHash<QString, Cached> m_files;
};

} // namespace wren
