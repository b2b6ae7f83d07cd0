#pragma once

#include "WrenCore/Instant.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace wren {

/// The occurrences of costly events worked out, kept in a file across starts so that a restart pays nothing for
/// a calendar version already worked out. Each entry is keyed by the calendar's version (a hash of its files'
/// SHA-256), the event's place among the calendar's events and the exact range; it holds what that range showed
/// of the event. The file is bounded in bytes, the oldest entries going first. A file that is damaged, of another
/// kind or not a regular file is ignored (logged) and replaced at the next save; nothing else depends on it. Used
/// by one thread.
class OccurrenceCache
{
public:
    /// Bytes the kept entries may take together: many costly calendars' views, with room to spare.
    static constexpr qsizetype maxBytes = 4 * 1024 * 1024;

    struct Occurrence
    {
        Instant start;
        Instant end;
        qint32 source = 0; // the place of the event it takes its title and place from, as `event`
        bool operator==(const Occurrence&) const = default;
    };
    struct Entry
    {
        QList<Occurrence> occurrences;
        bool reachedLimit = false;
        bool operator==(const Entry&) const = default;
    };

    /// Reads what `path` keeps (nothing when it is missing) and keeps entries there from now on; an empty path
    /// keeps them in memory only.
    void setFile(const QString& path);

    std::optional<Entry> find(const QByteArray& version, qsizetype event, Instant from, Instant to) const;
    void insert(const QByteArray& version, qsizetype event, Instant from, Instant to, Entry entry);
    /// Writes the entries added since the last call to the file, once for a whole read.
    void keep();

private:
    static QByteArray keyOf(const QByteArray& version, qsizetype event, Instant from, Instant to);
    static qsizetype sizeOf(const QByteArray& key, const Entry& entry);
    bool read(const QByteArray& bytes);
    void add(const QByteArray& key, Entry entry);

    QString m_path;
    QHash<QByteArray, Entry> m_entries;
    QList<QByteArray> m_order; // oldest first
    qsizetype m_bytes = 0;
    bool m_unsaved = false;
};

} // namespace wren
