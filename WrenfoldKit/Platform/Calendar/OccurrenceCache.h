#pragma once

#include "WrenCore/Instant.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace wren {

/// The occurrences of events worked out at a cost (costly events, and ordinary ones past a small threshold), kept
/// in a file across starts so that a restart pays nothing for a calendar version already worked out. Each entry is
/// keyed by the calendar's version (a hash of its files' SHA-256 and of the zones that place its times), the
/// event's place among the calendar's events and the range it was worked out over; it holds what that range showed
/// of the event, and serves that range and every range inside it once it holds all of them.
///
/// The file is bounded in bytes. When more is worked out than it holds, the entries kept are those the reads
/// needed, in the order they needed them: the last read's first, so that what each start needs first is what it
/// finds. A file that is damaged, of another kind or not a regular file of ours is ignored (logged) and, when it
/// is ours, replaced at the next save; a link or anything else not ours is left alone (OwnFile). Used by one
/// thread.
class OccurrenceCache
{
public:
    /// Bytes the kept entries may take together by default: 16 MB, 800,000 occurrences, some eighty events of
    /// 10,000 each. Read whole at start, in well under a tenth of a second.
    static constexpr qsizetype defaultMaxBytes = 16 * 1024 * 1024;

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

    /// Reads what `path` keeps (nothing when it is missing), removing the temporaries earlier writes left, and
    /// keeps entries there from now on; an empty path keeps them in memory only.
    void setFile(const QString& path);
    /// The bytes the entries may take; what is over goes at the next `keep()`.
    void setMaxBytes(qsizetype bytes) { m_maxBytes = bytes; }

    /// What the event showed in [from, to): from an entry of that range, or from a whole one of a range around it.
    std::optional<Entry> find(const QByteArray& version, qsizetype event, Instant from, Instant to);
    /// The whole entry (all its occurrences) of a range from `from` or before it that ends inside (from, to), the
    /// latest such end first, with that end: a read of [from, to) need only walk on from there.
    std::optional<std::pair<Instant, Entry>> findEarlier(const QByteArray& version, qsizetype event, Instant from,
                                                         Instant to);
    void insert(const QByteArray& version, qsizetype event, Instant from, Instant to, Entry entry);
    /// Keeps within the bytes allowed, the entries the reads since the last call needed first, and writes them to
    /// the file when anything changed: once for a whole read.
    void keep();

private:
    struct Range
    {
        QByteArray key;
        Instant from;
        Instant to;
    };

    static QByteArray eventKey(const QByteArray& version, qsizetype event);
    static QByteArray keyOf(const QByteArray& eventKey, Instant from, Instant to);
    static qsizetype sizeOf(const Entry& entry);
    bool read(const QByteArray& bytes);
    void add(const QByteArray& key, Entry entry);
    void remove(const QByteArray& key);
    void used(const QByteArray& key);

    QString m_path;
    qsizetype m_maxBytes = defaultMaxBytes;
    QHash<QByteArray, Entry> m_entries;
    QHash<QByteArray, QList<Range>> m_rangesOf; // an event's entries, by `eventKey`
    QList<QByteArray> m_order;                       // most needed first
    QList<QByteArray> m_usedNow;                     // needed since the last `keep()`, in that order
    QSet<QByteArray> m_usedNowSet;
    qsizetype m_bytes = 0;
    bool m_unsaved = false;
};

} // namespace wren
