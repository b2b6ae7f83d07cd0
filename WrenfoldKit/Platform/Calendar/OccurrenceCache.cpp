#include "Platform/Calendar/OccurrenceCache.h"

#include "Platform/Calendar/CalendarLog.h"
#include "WrenCore/RegularFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <cmath>
#include <utility>

namespace wren {

namespace {

constexpr quint32 magic = 0x57464f43; // "WFOC"
constexpr quint32 formatVersion = 1;
constexpr qsizetype versionSize = 32; // SHA-256
constexpr qsizetype keySize = versionSize + 8 + 8 + 8;
constexpr qsizetype occurrenceSize = 8 + 8 + 4;
/// The most occurrences one entry holds: an event keeps no more in one range.
constexpr quint32 maxOccurrencesPerEntry = 100'000;

void logNotRegular(const QString& path)
{
    qCWarning(calendarLog).noquote()
        << QStringLiteral("Ignored \"%1\": it is not a regular file. Costly events are worked out again after "
                          "each start.")
               .arg(QDir::toNativeSeparators(path));
}

} // namespace

QByteArray OccurrenceCache::keyOf(const QByteArray& version, qsizetype event, Instant from, Instant to)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out.writeRawData(version.constData(), int(version.size()));
    out << qint64(event) << from.unixSeconds() << to.unixSeconds();
    return key;
}

qsizetype OccurrenceCache::sizeOf(const QByteArray& key, const Entry& entry)
{
    return key.size() + 1 + 4 + entry.occurrences.size() * occurrenceSize;
}

std::optional<OccurrenceCache::Entry> OccurrenceCache::find(const QByteArray& version, qsizetype event,
                                                            Instant from, Instant to) const
{
    if (version.size() != versionSize)
        return std::nullopt;
    const auto found = m_entries.constFind(keyOf(version, event, from, to));
    if (found == m_entries.cend())
        return std::nullopt;
    return *found;
}

void OccurrenceCache::insert(const QByteArray& version, qsizetype event, Instant from, Instant to, Entry entry)
{
    if (version.size() != versionSize || entry.occurrences.size() > qsizetype(maxOccurrencesPerEntry))
        return;
    add(keyOf(version, event, from, to), std::move(entry));
    m_unsaved = true;
}

void OccurrenceCache::add(const QByteArray& key, Entry entry)
{
    const qsizetype size = sizeOf(key, entry);
    if (size > maxBytes)
        return;
    if (const auto old = m_entries.constFind(key); old != m_entries.cend()) {
        m_bytes -= sizeOf(key, *old);
        m_order.removeOne(key);
    }
    m_entries.insert(key, std::move(entry));
    m_order.append(key);
    m_bytes += size;
    while (m_bytes > maxBytes && !m_order.isEmpty()) {
        const QByteArray oldest = m_order.takeFirst();
        m_bytes -= sizeOf(oldest, m_entries.value(oldest));
        m_entries.remove(oldest);
    }
}

void OccurrenceCache::setFile(const QString& path)
{
    m_path.clear();
    m_entries.clear();
    m_order.clear();
    m_bytes = 0;
    if (path.isEmpty())
        return;
    // The entries, their header and checksum: anything larger is not ours.
    const RegularFile::Read file = RegularFile::read(path, maxBytes + 1024);
    if (file.failure == RegularFile::Failure::missing) {
        m_path = path; // none yet: the first costly event worked out makes it
        return;
    }
    if (file.failure == RegularFile::Failure::notRegular) {
        logNotRegular(path);
        return;
    }
    m_path = path;
    if (file.failure || !read(file.bytes)) {
        m_entries.clear();
        m_order.clear();
        m_bytes = 0;
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Ignored \"%1\": it holds no occurrences this version can read. Costly events are "
                              "worked out again and kept there anew.")
                   .arg(QDir::toNativeSeparators(path));
    }
}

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
    for (quint32 index = 0; index < count && entries.status() == QDataStream::Ok; ++index) {
        QByteArray key(keySize, Qt::Uninitialized);
        if (entries.readRawData(key.data(), int(keySize)) != keySize)
            return false;
        Entry entry;
        quint32 occurrences = 0;
        entries >> entry.reachedLimit >> occurrences;
        if (entries.status() != QDataStream::Ok || occurrences > maxOccurrencesPerEntry)
            return false;
        entry.occurrences.reserve(occurrences);
        for (quint32 occurrence = 0; occurrence < occurrences; ++occurrence) {
            double start = 0;
            double end = 0;
            qint32 source = 0;
            entries >> start >> end >> source;
            if (entries.status() != QDataStream::Ok || !std::isfinite(start) || !std::isfinite(end) ||
                start > end || source < 0)
                return false;
            entry.occurrences.append({Instant(start), Instant(end), source});
        }
        add(key, std::move(entry));
    }
    return entries.status() == QDataStream::Ok && entries.atEnd();
}

void OccurrenceCache::keep()
{
    if (!std::exchange(m_unsaved, false) || m_path.isEmpty())
        return;
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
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
    // Something other than a file put there since: left alone, and the entries kept in memory from now on.
    if (RegularFile::check(m_path) == RegularFile::Failure::notRegular) {
        logNotRegular(m_path);
        m_path.clear();
        return;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Could not keep the worked-out occurrences in \"%1\".")
                   .arg(QDir::toNativeSeparators(m_path));
}

} // namespace wren
