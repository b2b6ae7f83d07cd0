#pragma once

#include <QList>
#include <QString>

#include <mutex>

namespace wren {

class UserDefaults;

/// Calendar files whose events took too long to expand, remembered by path, size and modification time, so that
/// later reads and later starts skip them until they change. Kept under "calendars.skippedFiles" in the user
/// defaults (never part of a settings snapshot). Safe to use from any thread.
class SkippedCalendarFiles
{
public:
    /// "calendars.skippedFiles": an array of dictionaries with "path", "size" and "modified" (nanoseconds).
    static const QString key;
    /// The newest files kept; older ones are read again.
    static constexpr int maximumCount = 32;

    struct Version
    {
        qint64 size = -1;
        qint64 modified = 0; // nanoseconds since 1970
        bool operator==(const Version&) const = default;
    };

    /// Reads what earlier starts remembered.
    explicit SkippedCalendarFiles(UserDefaults& defaults);

    bool contains(const QString& path, Version version) const;
    /// Remembers the file (replacing an older version of it) and stores the list.
    void remember(const QString& path, Version version);
    /// Stops storing: the defaults may go before a calendar reader that was left running when the app quit.
    void detach();

private:
    struct Entry
    {
        QString path;
        Version version;
    };

    void store();

    mutable std::mutex m_mutex;
    UserDefaults* m_defaults;
    QList<Entry> m_entries; // oldest first
};

} // namespace wren
