#include "Platform/Calendar/IcsFileCache.h"

#include "Platform/Calendar/CalendarLog.h"
#include "Platform/Calendar/OwnFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wren {

namespace {

/// The skips file's one key: the files by content hash, each with its skipped events and their ranges.
const QString skipsKey = QStringLiteral("skippedEvents");
/// The range the counts of skipped events were for at the last save, as [from, to].
const QString shownRangeKey = QStringLiteral("shownRange");

void logSkipsFileNotOurs(const QString& path)
{
    qCWarning(calendarLog).noquote()
        << QStringLiteral("Ignored \"%1\" and left it alone: it is not a regular file of ours. Skipped events are "
                          "kept until the program quits.")
               .arg(QDir::toNativeSeparators(path));
}

} // namespace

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
    QByteArray contentHash;
    if (std::optional<IcsCalendarReader::File> read =
            IcsCalendarReader::read(path, m_local, &problem, m_skipsFile.isEmpty() ? nullptr : &contentHash))
        parsed = std::make_shared<const IcsCalendarReader::File>(std::move(*read));
    else
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Skipped \"%1\": %2.").arg(QDir::toNativeSeparators(path), problem);
    Skips skips;
    if (parsed && !contentHash.isEmpty()) {
        // Only indexes the file has: a hash that collides with a shorter file's skips nothing it lacks.
        const Skips remembered = m_remembered.value(contentHash);
        for (auto it = remembered.cbegin(); it != remembered.cend(); ++it) {
            if (it.key() >= 0 && it.key() < parsed->events.size())
                skips.insert(it.key(), it.value());
        }
    }
    m_files.insert(path, Cached{signature, parsed, skips, contentHash});
    return parsed;
}

void IcsFileCache::skipEvent(const QString& path, qsizetype index, Instant from, Instant to)
{
    const auto cached = m_files.find(path);
    if (cached == m_files.end() || isSkipped(path, index, from, to))
        return;
    // A range this one lies in is skipped through it from now on.
    QList<SkipRange>& ranges = cached->skips[index];
    ranges.removeIf([from, to](const SkipRange& kept) { return SkipRange{from, to}.covers(kept.from, kept.to); });
    // A few ranges an event is skipped in are plenty: the oldest goes first.
    if (ranges.size() >= maxSkipRanges)
        ranges.removeFirst();
    ranges.append({from, to});
    if (!cached->contentHash.isEmpty()) {
        m_remembered.insert(cached->contentHash, cached->skips);
        m_unsaved = true;
    }
}

void IcsFileCache::keepSkips()
{
    if (std::exchange(m_unsaved, false))
        saveSkips();
}

void IcsFileCache::setSkipsFile(const QString& path)
{
    m_skipsFile.clear();
    m_remembered.clear();
    m_shownRange.reset();
    if (path.isEmpty())
        return;
    // What a write cut short by a kill left behind: each would stay for good.
    OwnFile::removeLeftovers(path);
    // A small file of our own; anything larger is not ours to read.
    const OwnFile::Read file = OwnFile::read(path, 1024 * 1024);
    if (file.state == OwnFile::State::foreign) {
        logSkipsFileNotOurs(path);
        return;
    }
    // None yet (or out of reach): nothing remembered, and the first skip makes it.
    m_skipsFile = path;
    if (file.state == OwnFile::State::missing || file.tooLarge || file.failed)
        return;
    // Skips of an earlier kind (without their ranges) are not read: their events are tried once more.
    const QJsonObject kept = QJsonDocument::fromJson(file.bytes).object();
    const QJsonArray shown = kept.value(shownRangeKey).toArray();
    const double shownFrom = shown.at(0).toDouble(qQNaN());
    const double shownTo = shown.at(1).toDouble(qQNaN());
    if (shown.size() == 2 && std::isfinite(shownFrom) && std::isfinite(shownTo) && shownFrom <= shownTo)
        m_shownRange = std::pair{Instant(shownFrom), Instant(shownTo)};
    const QJsonObject files = kept.value(skipsKey).toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QByteArray hash = QByteArray::fromHex(it.key().toLatin1());
        if (hash.size() != 32)
            continue;
        Skips skips;
        const QJsonObject events = it.value().toObject();
        for (auto event = events.begin(); event != events.end(); ++event) {
            bool isIndex = false;
            const qsizetype index = event.key().toLongLong(&isIndex);
            if (!isIndex || index < 0 || index > 1'000'000'000)
                continue;
            QList<SkipRange> ranges;
            for (const QJsonValue& value : event.value().toArray()) {
                const QJsonArray pair = value.toArray();
                const double from = pair.at(0).toDouble(qQNaN());
                const double to = pair.at(1).toDouble(qQNaN());
                if (pair.size() == 2 && std::isfinite(from) && std::isfinite(to) && from <= to &&
                    ranges.size() < maxSkipRanges)
                    ranges.append({Instant(from), Instant(to)});
            }
            if (!ranges.isEmpty())
                skips.insert(index, ranges);
        }
        if (!skips.isEmpty())
            m_remembered.insert(hash, skips);
    }
}

void IcsFileCache::saveSkips()
{
    if (m_skipsFile.isEmpty())
        return;
    // Versions not read in this run are kept too: the folder may be elsewhere for a while. Few files have an
    // event this slow, so the list stays short.
    QJsonObject files;
    for (auto it = m_remembered.cbegin(); it != m_remembered.cend(); ++it) {
        QJsonObject events;
        for (auto event = it.value().cbegin(); event != it.value().cend(); ++event) {
            QJsonArray ranges;
            for (const SkipRange& range : event.value())
                ranges.append(QJsonArray{range.from.unixSeconds(), range.to.unixSeconds()});
            events.insert(QString::number(event.key()), ranges);
        }
        files.insert(QString::fromLatin1(it.key().toHex()), events);
    }
    // Something not ours put there since is left alone, and the skips kept in memory from now on.
    QJsonObject kept{{skipsKey, files}};
    if (m_shownRange)
        kept.insert(shownRangeKey, QJsonArray{m_shownRange->first.unixSeconds(), m_shownRange->second.unixSeconds()});
    const OwnFile::Written written = OwnFile::write(m_skipsFile, QJsonDocument(kept).toJson(QJsonDocument::Compact));
    if (written == OwnFile::Written::foreign) {
        logSkipsFileNotOurs(m_skipsFile);
        m_skipsFile.clear();
    } else if (written == OwnFile::Written::failed) {
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Could not keep the skipped events in \"%1\".").arg(QDir::toNativeSeparators(m_skipsFile));
    }
}

bool IcsFileCache::isSkipped(const QString& path, qsizetype index, Instant from, Instant to) const
{
    const auto cached = m_files.constFind(path);
    if (cached == m_files.cend())
        return false;
    const QList<SkipRange> ranges = cached->skips.value(index);
    return std::any_of(ranges.begin(), ranges.end(), [from, to](const SkipRange& kept) { return kept.covers(from, to); });
}

int IcsFileCache::skippedEventCount(const QString& path, std::optional<std::pair<Instant, Instant>> range) const
{
    const auto cached = m_files.constFind(path);
    if (cached == m_files.cend())
        return 0;
    if (!range)
        return int(cached->skips.size());
    return int(std::count_if(cached->skips.cbegin(), cached->skips.cend(), [&range](const QList<SkipRange>& ranges) {
        return std::any_of(ranges.begin(), ranges.end(),
                           [&range](const SkipRange& kept) { return kept.covers(range->first, range->second); });
    }));
}

void IcsFileCache::setShownRange(Instant from, Instant to)
{
    if (m_shownRange == std::pair{from, to})
        return;
    m_shownRange = std::pair{from, to};
    // Only worth keeping where something is skipped at all.
    if (!m_remembered.isEmpty())
        m_unsaved = true;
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
