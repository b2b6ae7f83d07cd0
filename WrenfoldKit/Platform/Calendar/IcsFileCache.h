#pragma once

#include "Platform/Calendar/IcsCalendarReader.h"
#include "WrenCore/Calendar.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

struct stat;

namespace wren {

/// Parsed calendar files keyed by path, size, modification and change time and inode, so an unchanged file is
/// parsed once and a changed or replaced one is read again. Beside each version of a file it keeps which of its
/// events were too slow to work out, so that later reads skip those at once (and a changed file tries again), and
/// how many the last read left out for now. The parsed files are kept in memory only; the skips also in the skips
/// file when one is set, keyed by the SHA-256 of the file's bytes, so the next start skips them at once too. Used
/// by one thread.
class IcsFileCache
{
public:
    explicit IcsFileCache(Calendar local) : m_local(std::move(local)) {}

    /// Reads the skips remembered in `path` (a missing or unreadable file remembers nothing) and keeps them
    /// there from now on. Something there that is not a regular file (a pipe, a folder) is never opened: it is
    /// logged, and the skips are kept in memory only. Set before the first file is read.
    void setSkipsFile(const QString& path);

    /// Nothing when the file cannot be read or parsed; the reason is logged once per version of the file.
    std::shared_ptr<const IcsCalendarReader::File> file(const QString& path);
    /// Remembers the event at `index` of the version of `path` read last as one to skip.
    void skipEvent(const QString& path, qsizetype index);
    bool isSkipped(const QString& path, qsizetype index) const;
    /// How many events the last read of `path` left out for now (tried again at the next read); not kept.
    void setPostponedEventCount(const QString& path, int count);
    /// How many events of the version of `path` read last are skipped or were left out by its last read; 0 for
    /// a file not read.
    int skippedEventCount(const QString& path) const;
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
        QSet<qsizetype> skippedEvents; // indexes into file->events
        int postponedEvents = 0;
        QByteArray contentHash;        // SHA-256 of the bytes parsed; empty without a skips file
    };

    void saveSkips();
    /// Whether what `info` describes may be read and replaced as the skips file; logs why not.
    static bool isOurKind(const struct stat& info, const QString& path);

    Calendar m_local;
    QHash<QString, Cached> m_files;
    QString m_skipsFile;
    QHash<QByteArray, QSet<qsizetype>> m_remembered; // by content hash, as read from the skips file
};

} // namespace wren
