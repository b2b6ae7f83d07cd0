#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace wren {

/// Finds the calendars in a calendars folder, two levels deep at most, hidden entries ignored and symbolic links
/// followed: a ".ics" file is one calendar; a folder is one calendar of ".ics" files (a vdir, with optional
/// "displayname" and "color" files), unless it holds folders and no ".ics" file: then it is an account whose
/// folders are its calendars. Entries come in name order. A calendar file or folder reached twice (a link to a
/// folder already there, or back into the calendars folder) is one calendar, where it is reached without a link
/// (else first), so its events show once.
class CalendarFolderScanner
{
public:
    struct Entry
    {
        QString id;            // "Lectures.ics", "personal", "uni/seminars"
        QString sourceTitle;   // the calendars folder's name, or the account folder's name
        QString path;          // the file, or the calendar folder
        bool isFolder = false;
        QStringList files;     // the ".ics" files to read
        QString fallbackTitle; // the file name without ".ics", or the folder name
        std::optional<QString> displayName; // a folder's "displayname", first line
        std::optional<QString> color;       // a folder's "color"
    };

    struct Scan
    {
        QList<Entry> entries;
        QStringList watchPaths; // the folder, account and calendar folders and every ".ics" file
    };

    static Scan scan(const QString& folder);
};

} // namespace wren
