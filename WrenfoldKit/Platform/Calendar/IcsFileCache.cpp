#include "Platform/Calendar/IcsFileCache.h"

#include "Platform/Calendar/CalendarLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    QString problem;
    QByteArray contentHash;
    if (std::optional<IcsCalendarReader::File> read =
            IcsCalendarReader::read(path, m_local, &problem, m_skipsFile.isEmpty() ? nullptr : &contentHash))
        parsed = std::make_shared<const IcsCalendarReader::File>(std::move(*read));
    else
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Skipped \"%1\": %2.").arg(QDir::toNativeSeparators(path), problem);
    QSet<qsizetype> skipped;
    if (parsed && !contentHash.isEmpty()) {
        // Only indexes the file has: a hash that collides with a shorter file's skips nothing it lacks.
        for (qsizetype index : m_remembered.value(contentHash)) {
            if (index >= 0 && index < parsed->events.size())
                skipped.insert(index);
        }
    }
    m_files.insert(path, Cached{signature, parsed, skipped, 0, contentHash});
    return parsed;
}

void IcsFileCache::skipEvent(const QString& path, qsizetype index)
{
    const auto cached = m_files.find(path);
    if (cached == m_files.end())
        return;
    cached->skippedEvents.insert(index);
    if (!cached->contentHash.isEmpty()) {
        m_remembered.insert(cached->contentHash, cached->skippedEvents);
        saveSkips();
    }
}

void IcsFileCache::setSkipsFile(const QString& path)
{
    m_skipsFile.clear();
    m_remembered.clear();
    if (path.isEmpty())
        return;
    const QByteArray name = QFile::encodeName(path);
    struct stat info{};
    if (::stat(name.constData(), &info) != 0) {
        // None yet (or out of reach): nothing remembered, and the first skip makes it.
        m_skipsFile = path;
        return;
    }
    if (!isOurKind(info, path))
        return;
    m_skipsFile = path;
    // Opened without waiting, and looked at again once open: a pipe swapped in meanwhile must not hold the reader.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return;
    }
    // A small file of our own; anything larger is not ours to read.
    if (::fstat(descriptor, &info) != 0 || !isOurKind(info, path) || info.st_size > 1024 * 1024)
        return;
    const QJsonObject files = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("files")).toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QByteArray hash = QByteArray::fromHex(it.key().toLatin1());
        if (hash.size() != 32)
            continue;
        QSet<qsizetype> indexes;
        for (const QJsonValue& value : it.value().toArray()) {
            if (value.isDouble() && value.toDouble() >= 0 && value.toDouble() <= 1e9)
                indexes.insert(qsizetype(value.toDouble()));
        }
        if (!indexes.isEmpty())
            m_remembered.insert(hash, indexes);
    }
}

bool IcsFileCache::isOurKind(const struct stat& info, const QString& path)
{
    if (S_ISREG(info.st_mode))
        return true;
    qCWarning(calendarLog).noquote()
        << QStringLiteral("Ignored \"%1\": it is not a regular file. Skipped events are kept until the program quits.")
               .arg(QDir::toNativeSeparators(path));
    return false;
}

void IcsFileCache::saveSkips()
{
    if (m_skipsFile.isEmpty())
        return;
    // Versions not read in this run are kept too: the folder may be elsewhere for a while. Few files have an
    // event this slow, so the list stays short.
    QJsonObject files;
    for (auto it = m_remembered.cbegin(); it != m_remembered.cend(); ++it) {
        QList<qsizetype> indexes(it.value().begin(), it.value().end());
        std::sort(indexes.begin(), indexes.end());
        QJsonArray array;
        for (qsizetype index : std::as_const(indexes))
            array.append(double(index));
        files.insert(QString::fromLatin1(it.key().toHex()), array);
    }
    // Something other than a file put there since: left alone, and the skips kept in memory from now on.
    struct stat info{};
    if (::stat(QFile::encodeName(m_skipsFile).constData(), &info) == 0 && !isOurKind(info, m_skipsFile)) {
        m_skipsFile.clear();
        return;
    }
    QDir().mkpath(QFileInfo(m_skipsFile).absolutePath());
    QSaveFile file(m_skipsFile);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("files"), files}}).toJson(QJsonDocument::Compact)) < 0 ||
        !file.commit())
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Could not keep the skipped events in \"%1\".").arg(QDir::toNativeSeparators(m_skipsFile));
}

bool IcsFileCache::isSkipped(const QString& path, qsizetype index) const
{
    const auto cached = m_files.constFind(path);
    return cached != m_files.cend() && cached->skippedEvents.contains(index);
}

void IcsFileCache::setPostponedEventCount(const QString& path, int count)
{
    const auto cached = m_files.find(path);
    if (cached != m_files.end())
        cached->postponedEvents = count;
}

int IcsFileCache::skippedEventCount(const QString& path) const
{
    const auto cached = m_files.constFind(path);
    return cached == m_files.cend() ? 0 : int(cached->skippedEvents.size()) + cached->postponedEvents;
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
