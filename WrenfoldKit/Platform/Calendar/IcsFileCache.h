#pragma once

#include "Platform/Calendar/IcsCalendarReader.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

struct stat;

namespace wren {

/// Parsed calendar files keyed by path, size, modification and change time and inode, so an unchanged file is
/// parsed once and a changed or replaced one is read again. Beside each version of a file it keeps which of its
/// events could not be worked out within their steps, and for which range: a skip holds for that range and every
/// range around it (a wider range never takes fewer steps), never for a narrower or another one, where the event is
/// tried again. A changed file tries them all again. The parsed files are kept in memory only; the skips also in
/// the skips file when one is set, keyed by the SHA-256 of the file's bytes, so the next start skips them at once
/// too. Used by one thread.
class IcsFileCache
{
public:
    explicit IcsFileCache(Calendar local) : m_local(std::move(local)) {}

    /// Reads the skips remembered in `path` (a missing or unreadable file remembers nothing) and keeps them
    /// there from now on. Something there that is not a regular file of ours (a link, a pipe, a folder) is
    /// never opened, followed or replaced (OwnFile): it is logged, and the skips are kept in memory only. Set before the first file is read.
    void setSkipsFile(const QString& path);

    /// Nothing when the file cannot be read or parsed; the reason is logged once per version of the file.
    std::shared_ptr<const IcsCalendarReader::File> file(const QString& path);
    /// Remembers the event at `index` of the version of `path` read last as one to skip in [from, to) and every
    /// range around it.
    void skipEvent(const QString& path, qsizetype index, Instant from, Instant to);
    bool isSkipped(const QString& path, qsizetype index, Instant from, Instant to) const;
    /// Writes the skips made since the last call to the skips file, once for a whole read.
    void keepSkips();
    /// The range the calendar shows, which the counts of skipped events are for; kept in the skips file, so the
    /// first list after a start counts for the range shown last.
    void setShownRange(Instant from, Instant to);
    std::optional<std::pair<Instant, Instant>> shownRange() const { return m_shownRange; }
    /// How many events of the version of `path` read last are skipped in `range` (also by skips remembered from an
    /// earlier start): a skip of a wider range does not count for a narrower one, where the event shows. Without a
    /// range, those skipped in any. 0 for a file not read.
    int skippedEventCount(const QString& path, std::optional<std::pair<Instant, Instant>> range) const;
    /// In the range shown.
    int skippedEventCount(const QString& path) const { return skippedEventCount(path, m_shownRange); }
    /// The SHA-256 of the bytes of the version of `path` read last; empty without a skips file or for a file not
    /// read.
    QByteArray contentHash(const QString& path) const { return m_files.value(path).contentHash; }
    /// Forgets every file not in `paths`.
    void retainOnly(const QSet<QString>& paths);

private:
    /// Ranges kept per skipped event: the views a student switches between, with room to spare.
    static constexpr qsizetype maxSkipRanges = 8;

    struct Signature
    {
        qint64 size = -1;
        qint64 modified = 0; // nanoseconds
        qint64 changed = 0;  // nanoseconds
        quint64 inode = 0;
        bool operator==(const Signature&) const = default;
    };
    struct SkipRange
    {
        Instant from;
        Instant to;
        bool covers(Instant readFrom, Instant readTo) const { return readFrom <= from && to <= readTo; }
    };
    /// The ranges each skipped event is skipped in, by index into the file's events; none of them holds another.
    using Skips = QHash<qsizetype, QList<SkipRange>>;
    struct Cached
    {
        Signature signature;
        std::shared_ptr<const IcsCalendarReader::File> file;
        Skips skips;
        QByteArray contentHash; // SHA-256 of the bytes parsed; empty without a skips file
    };

    void saveSkips();

    Calendar m_local;
    QHash<QString, Cached> m_files;
    QString m_skipsFile;
    QHash<QByteArray, Skips> m_remembered; // by content hash, as read from the skips file
    std::optional<std::pair<Instant, Instant>> m_shownRange;
    bool m_unsaved = false;
};

} // namespace wren
