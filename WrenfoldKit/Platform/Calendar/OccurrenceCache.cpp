/*
 * Keeps the occurrences worked out for an event in a time range, in memory and, once a path is
 * set, in one checksummed file. Entries are found by a key of calendar version, event index and
 * range, while a second index lists the ranges held for each event, so a lookup can also use a
 * wider or an earlier range. Lookups and inserts note what was needed; `keep` turns those notes
 * into the order of importance, drops what exceeds the byte limit and writes the file. `setFile`
 * empties the cache, so it belongs before the first insert.
 */
#include "Platform/Calendar/OccurrenceCache.h"

#include "Platform/Calendar/CalendarLog.h"
#include "Platform/Calendar/OwnFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <utility>

namespace wren {

namespace {

constexpr quint32 magic = 0x57464f43; // "WFOC"
constexpr quint32 formatVersion = 2; // 1 keyed calendar versions without their zones
constexpr qsizetype versionSize = 32; // SHA-256
// Version, event index, range start and range end: 32 + 8 + 8 + 8 = 56 bytes. The fixed layout
// lets `add` and `remove` cut a key apart by offset.
constexpr qsizetype keySize = versionSize + 8 + 8 + 8;
constexpr qsizetype occurrenceSize = 8 + 8 + 4;
/// The most occurrences one entry holds: an event keeps no more in one range.
constexpr quint32 maxOccurrencesPerEntry = 100'000;

void logOccurrencesFileNotOurs(const QString& path)
{
    qCWarning(calendarLog).noquote()
        << QStringLiteral("Ignored \"%1\" and left it alone: it is not a regular file of ours. Costly events are "
                          "worked out again after each start.")
               .arg(QDir::toNativeSeparators(path));
}

} // namespace

// The first 40 bytes of each full key, and by themselves the key into `m_rangesOf`.
QByteArray OccurrenceCache::eventKey(const QByteArray& version, qsizetype event)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out.writeRawData(version.constData(), int(version.size()));
    out << qint64(event);
    return key;
}

// Appends the range as two doubles in seconds, so an exact hit needs exactly the same bounds.
QByteArray OccurrenceCache::keyOf(const QByteArray& eventKey, Instant from, Instant to)
{
    QByteArray key = eventKey;
    QDataStream out(&key, QIODevice::WriteOnly | QIODevice::Append);
    out << from.unixSeconds() << to.unixSeconds();
    return key;
}

// The bytes an entry takes in the file's body: key, limit flag, count and 20 per occurrence. Three
// occurrences make 56 + 1 + 4 + 60 = 121.
qsizetype OccurrenceCache::sizeOf(const Entry& entry)
{
    return keySize + 1 + 4 + entry.occurrences.size() * occurrenceSize;
}

// Finds a kept range that covers the beginning of the one asked for, and returns where it ends
// with its whole entry, unfiltered, so occurrences before `from` may be in it. Of several, the one
// reaching furthest wins: for [10, 30) with [0, 20) and [5, 25) kept, the result ends at 25.
// Entries that reached the limit are passed over, since they may lack occurrences.
std::optional<std::pair<Instant, OccurrenceCache::Entry>>
OccurrenceCache::findEarlier(const QByteArray& version, qsizetype event, Instant from, Instant to)
{
    if (version.size() != versionSize)
        return std::nullopt;
    const Range* latest = nullptr;
    const QList<Range> ranges = m_rangesOf.value(eventKey(version, event));
    for (const Range& range : ranges) {
        if (range.from > from || range.to <= from || range.to >= to || m_entries.value(range.key).reachedLimit)
            continue;
        if (!latest || range.to > latest->to)
            latest = &range;
    }
    if (!latest)
        return std::nullopt;
    used(latest->key);
    return std::pair{latest->to, m_entries.value(latest->key)};
}

// Tries the exact range first, where an entry that reached its limit is returned with that flag,
// then any complete range around it, filtered down.
std::optional<OccurrenceCache::Entry> OccurrenceCache::find(const QByteArray& version, qsizetype event, Instant from,
                                                            Instant to)
{
    if (version.size() != versionSize)
        return std::nullopt;
    const QByteArray ofEvent = eventKey(version, event);
    const QByteArray exact = keyOf(ofEvent, from, to);
    if (const auto found = m_entries.constFind(exact); found != m_entries.cend()) {
        Entry entry = *found;
        used(exact);
        return entry;
    }
    // A range around this one that holds all its occurrences holds all of this one's: those inside it, by the
    // same rule as a walk of this range keeps them.
    for (const Range& range : m_rangesOf.value(ofEvent)) {
        if (range.from > from || range.to < to)
            continue;
        const Entry& around = m_entries[range.key];
        if (around.reachedLimit)
            continue;
        Entry entry;
        // Ranges are half-open. For [100, 200), an occurrence from 50 to 100 is out and one from
        // 50 to 101 is in; one without length is in at 100 but out at 200.
        for (const Occurrence& occurrence : around.occurrences) {
            const bool inside = occurrence.end == occurrence.start ? (from <= occurrence.start && occurrence.start < to)
                                                                   : (occurrence.start < to && occurrence.end > from);
            if (inside)
                entry.occurrences.append(occurrence);
        }
        // The wider entry is what served the read, so it is the one marked; the filtered result is
        // not stored.
        used(range.key);
        return entry;
    }
    return std::nullopt;
}

// The byte limit is not applied here: memory may exceed it until the next `keep`. An entry with
// too many occurrences is dropped, as `read` would reject the whole file for it.
void OccurrenceCache::insert(const QByteArray& version, qsizetype event, Instant from, Instant to, Entry entry)
{
    if (version.size() != versionSize || entry.occurrences.size() > qsizetype(maxOccurrencesPerEntry))
        return;
    const QByteArray key = keyOf(eventKey(version, event), from, to);
    add(key, std::move(entry));
    used(key);
    m_unsaved = true;
}

// The list holds the order of first use and the set makes the repeat check quick; both must change
// together.
void OccurrenceCache::used(const QByteArray& key)
{
    if (!m_usedNowSet.contains(key)) {
        m_usedNowSet.insert(key);
        m_usedNow.append(key);
    }
}

void OccurrenceCache::add(const QByteArray& key, Entry entry)
{
    // Replacing takes the old entry out first, or its bytes would count twice and its range be
    // listed twice. `remove` leaves `m_order` alone, so that is done here.
    if (m_entries.contains(key)) {
        remove(key);
        m_order.removeOne(key);
    }
    m_bytes += sizeOf(entry);
    m_entries.insert(key, std::move(entry));
    m_order.append(key);
    // The range is read back from the key's last 16 bytes, so entries loaded from the file are
    // indexed just like inserted ones.
    QDataStream in(key.sliced(versionSize + 8));
    double from = 0;
    double to = 0;
    in >> from >> to;
    m_rangesOf[key.first(versionSize + 8)].append({key, Instant(from), Instant(to)});
}

// Takes an entry out of the map, the byte total and the range index. Callers must take the key out
// of `m_order` themselves.
void OccurrenceCache::remove(const QByteArray& key)
{
    const auto old = m_entries.constFind(key);
    if (old == m_entries.cend())
        return;
    m_bytes -= sizeOf(*old);
    m_entries.erase(old);
    const QByteArray ofEvent = key.first(versionSize + 8);
    QList<Range>& ranges = m_rangesOf[ofEvent];
    ranges.removeIf([&key](const Range& range) { return range.key == key; });
    if (ranges.isEmpty())
        m_rangesOf.remove(ofEvent);
}

void OccurrenceCache::setFile(const QString& path)
{
    m_path.clear();
    m_entries.clear();
    m_rangesOf.clear();
    m_order.clear();
    m_usedNow.clear();
    m_usedNowSet.clear();
    m_bytes = 0;
    if (path.isEmpty())
        return;
    // What a write cut short by a kill left behind: each would stay for good.
    OwnFile::removeLeftovers(path);
    // The entries, their header and checksum: anything larger is not ours.
    const OwnFile::Read file = OwnFile::read(path, std::max(m_maxBytes, defaultMaxBytes) + 1024);
    if (file.state == OwnFile::State::missing) {
        m_path = path; // none yet: the first costly event worked out makes it
        return;
    }
    if (file.state == OwnFile::State::foreign) {
        logOccurrencesFileNotOurs(path);
        return;
    }
    // The path is set even if reading fails, so a later `keep` replaces the contents.
    m_path = path;
    // `read` adds entries as it goes, so a failure halfway leaves some behind that must be
    // cleared.
    if (file.tooLarge || file.failed || !read(file.bytes)) {
        m_entries.clear();
        m_rangesOf.clear();
        m_order.clear();
        m_bytes = 0;
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Ignored \"%1\": it holds no occurrences this version can read. Costly events are "
                              "worked out again and kept there anew.")
                   .arg(QDir::toNativeSeparators(path));
    }
}

// Checks header and checksum before decoding any entry. False means the contents are unusable, and
// the caller discards what was added.
bool OccurrenceCache::read(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 readMagic = 0;
    quint32 readVersion = 0;
    QByteArray body;
    QByteArray checksum;
    in >> readMagic >> readVersion >> body >> checksum;
    if (in.status() != QDataStream::Ok || !in.atEnd() || readMagic != magic || readVersion != formatVersion ||
        checksum != QCryptographicHash::hash(body, QCryptographicHash::Sha256))
        return false;
    QDataStream entries(body);
    entries.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    entries >> count;
    // The stream's status also ends the loop, so a count larger than the data does not keep it
    // running.
    for (quint32 index = 0; index < count && entries.status() == QDataStream::Ok; ++index) {
        QByteArray key(keySize, Qt::Uninitialized);
        if (entries.readRawData(key.data(), int(keySize)) != keySize)
            return false;
        Entry entry;
        quint32 occurrences = 0;
        entries >> entry.reachedLimit >> occurrences;
        // The count is checked before `reserve` allocates memory for it.
        if (entries.status() != QDataStream::Ok || occurrences > maxOccurrencesPerEntry)
            return false;
        entry.occurrences.reserve(occurrences);
        for (quint32 occurrence = 0; occurrence < occurrences; ++occurrence) {
            double start = 0;
            double end = 0;
            qint32 source = 0;
            entries >> start >> end >> source;
            // NaN would pass `start > end`, as comparisons with it are false, hence the finite
            // checks.
            if (entries.status() != QDataStream::Ok || !std::isfinite(start) || !std::isfinite(end) ||
                start > end || source < 0)
                return false;
            entry.occurrences.append({Instant(start), Instant(end), source});
        }
        // The file holds them most needed first: past a smaller cap than it was written with, the rest go.
        add(key, std::move(entry));
        // `add` has just put this key last, so `takeLast` drops the entry that went over the
        // limit. Stopping early still counts as success.
        if (m_bytes > m_maxBytes) {
            remove(m_order.takeLast());
            return true;
        }
    }
    return entries.status() == QDataStream::Ok && entries.atEnd();
}

void OccurrenceCache::keep()
{
    // What the reads since the last call needed comes first, in the order they needed it; the rest after it as
    // before. Past the bytes allowed, the least needed go.
    QList<QByteArray> order = m_usedNow;
    for (const QByteArray& key : std::as_const(m_order)) {
        if (!m_usedNowSet.contains(key))
            order.append(key);
    }
    // A changed order alone is worth saving, because it decides which entries go first once space
    // runs out.
    m_unsaved = m_unsaved || order != m_order;
    m_order = std::move(order);
    m_usedNow.clear();
    m_usedNowSet.clear();
    while (m_bytes > m_maxBytes && !m_order.isEmpty())
        remove(m_order.takeLast());
    if (!std::exchange(m_unsaved, false) || m_path.isEmpty())
        return;
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        // `m_order` and `m_entries` hold the same keys by now, so this count matches the entries
        // that follow.
        out << quint32(m_order.size());
        for (const QByteArray& key : std::as_const(m_order)) {
            const Entry& entry = m_entries[key];
            out.writeRawData(key.constData(), int(key.size()));
            out << entry.reachedLimit << quint32(entry.occurrences.size());
            for (const Occurrence& occurrence : entry.occurrences)
                out << occurrence.start.unixSeconds() << occurrence.end.unixSeconds() << occurrence.source;
        }
    }
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << magic << formatVersion << body << QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    }
    // Something not ours put there since is left alone, and the entries kept in memory from now on.
    const OwnFile::Written written = OwnFile::write(m_path, bytes);
    if (written == OwnFile::Written::foreign) {
        logOccurrencesFileNotOurs(m_path);
        // Without a path, later calls still reorder and trim but write nothing.
        m_path.clear();
    } else if (written == OwnFile::Written::failed) {
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Could not keep the worked-out occurrences in \"%1\".")
                   .arg(QDir::toNativeSeparators(m_path));
    }
}

} // namespace wren
