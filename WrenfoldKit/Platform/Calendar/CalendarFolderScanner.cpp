#include "Platform/Calendar/CalendarFolderScanner.h"

#include "WrenCore/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace wren {

namespace {

// Hidden entries are left out because QDir::Hidden is not asked for.
constexpr QDir::Filters visibleEntries = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable;

bool isCalendarFile(const QFileInfo& info)
{
    return info.isFile() && info.fileName().endsWith(QLatin1String(".ics"), Qt::CaseInsensitive);
}

/// The first line of a small text file; nothing when missing, empty, unreadable or no regular file (a FIFO
/// here would otherwise block the reader for good).
std::optional<QString> firstLine(const QString& path)
{
    const RegularFile::Read read = RegularFile::read(path, 64 * 1024);
    if (read.failure)
        return std::nullopt;
    const qsizetype newline = read.bytes.indexOf('\n');
    const QString line = QString::fromUtf8(read.bytes.first(std::min<qsizetype>(
                                               newline < 0 ? read.bytes.size() : newline, 4096)))
                             .trimmed();
    if (line.isEmpty())
        return std::nullopt;
    return line;
}

CalendarFolderScanner::Entry folderCalendar(const QFileInfo& folder, QString id, QString sourceTitle,
                                            const QFileInfoList& contents, QStringList& watchPaths)
{
    CalendarFolderScanner::Entry entry;
    entry.id = std::move(id);
    entry.sourceTitle = std::move(sourceTitle);
    entry.path = folder.absoluteFilePath();
    entry.isFolder = true;
    entry.fallbackTitle = folder.fileName();
    for (const QFileInfo& info : contents) {
        if (isCalendarFile(info))
            entry.files.append(info.absoluteFilePath());
    }
    entry.displayName = firstLine(folder.absoluteFilePath() + QStringLiteral("/displayname"));
    entry.color = firstLine(folder.absoluteFilePath() + QStringLiteral("/color"));
    watchPaths.append(entry.path);
    watchPaths.append(entry.files);
    return entry;
}

QFileInfoList contentsOf(const QString& folder)
{
    return QDir(folder).entryInfoList(visibleEntries, QDir::Name);
}

/// Keeps each calendar file and folder once, by where its links lead: entries reached without a link take theirs
/// first. A folder that is the calendars folder itself, or one kept already, goes; of a folder kept, files kept
/// already go, and the folder too when nothing else was in it.
void dropRepeats(QList<CalendarFolderScanner::Entry>& entries, const QString& root)
{
    const auto canonical = [](const QString& path) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        return resolved.isEmpty() ? path : resolved;
    };
    // Reached without a link: where the links lead is where the calendars folder leads, and the rest of the way.
    const QString base = canonical(root);
    const auto isDirect = [&](const QString& path) { return canonical(path) == base + path.mid(root.size()); };
    QList<qsizetype> order;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (isDirect(entries[index].path))
            order.append(index);
    }
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (!isDirect(entries[index].path))
            order.append(index);
    }
    QSet<QString> seen{base};
    QSet<qsizetype> dropped;
    for (qsizetype index : std::as_const(order)) {
        CalendarFolderScanner::Entry& entry = entries[index];
        if (entry.isFolder) {
            if (seen.contains(canonical(entry.path))) {
                dropped.insert(index);
                continue;
            }
            seen.insert(canonical(entry.path));
        }
        const bool hadFiles = !entry.files.isEmpty();
        entry.files.removeIf([&](const QString& file) {
            const QString resolved = canonical(file);
            if (seen.contains(resolved))
                return true;
            seen.insert(resolved);
            return false;
        });
        if (hadFiles && entry.files.isEmpty())
            dropped.insert(index);
    }
    for (qsizetype index = entries.size() - 1; index >= 0; --index) {
        if (dropped.contains(index))
            entries.removeAt(index);
    }
}

} // namespace

CalendarFolderScanner::Scan CalendarFolderScanner::scan(const QString& folder)
{
    Scan result;
    const QFileInfo root(folder);
    if (!root.isDir())
        return result;
    const QString rootName = root.fileName();
    result.watchPaths.append(root.absoluteFilePath());

    for (const QFileInfo& info : contentsOf(folder)) {
        if (isCalendarFile(info)) {
            Entry entry;
            entry.id = info.fileName();
            entry.sourceTitle = rootName;
            entry.path = info.absoluteFilePath();
            entry.files = {entry.path};
            entry.fallbackTitle = info.fileName().chopped(4);
            result.watchPaths.append(entry.path);
            result.entries.append(std::move(entry));
            continue;
        }
        if (!info.isDir())
            continue;
        const QFileInfoList contents = contentsOf(info.absoluteFilePath());
        const bool holdsCalendarFiles = std::any_of(contents.begin(), contents.end(), isCalendarFile);
        const bool holdsFolders = std::any_of(contents.begin(), contents.end(),
                                              [](const QFileInfo& inner) { return inner.isDir(); });
        if (holdsCalendarFiles || !holdsFolders) {
            result.entries.append(folderCalendar(info, info.fileName(), rootName, contents, result.watchPaths));
            continue;
        }
        // An account: its folders are the calendars, and nothing deeper is looked at.
        result.watchPaths.append(info.absoluteFilePath());
        for (const QFileInfo& inner : contents) {
            if (!inner.isDir())
                continue;
            result.entries.append(folderCalendar(inner, info.fileName() + QLatin1Char('/') + inner.fileName(),
                                                 info.fileName(), contentsOf(inner.absoluteFilePath()),
                                                 result.watchPaths));
        }
    }
    dropRepeats(result.entries, QDir(folder).absolutePath());
    return result;
}

} // namespace wren
