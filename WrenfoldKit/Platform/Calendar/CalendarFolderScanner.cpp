#include "Platform/Calendar/CalendarFolderScanner.h"

#include "WrenCore/RegularFile.h"

#include <QDir>
#include <QFileInfo>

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
    return result;
}

} // namespace wren
