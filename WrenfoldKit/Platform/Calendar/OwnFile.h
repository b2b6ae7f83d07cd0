#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The files the calendar reader keeps for itself beside the app's data ("Calendar occurrences.bin", "Calendar
/// skips.json"), read and written only where the name holds a regular file of this user's or nothing at all. A
/// link there (to anything: a student's notes, another user's file), a pipe, a folder or someone else's file is
/// left alone: never opened, followed, replaced or removed. A new version is written to a temporary file of its own
/// beside it ("<name>.XXXXXX", made with O_EXCL so it cannot be a link either) and renamed over the name, which
/// replaces the name itself, never what a link there points to. The temporaries a write cut short by a kill leaves
/// are removed at the next start.
namespace wren::OwnFile {

enum class State {
    missing, ///< nothing of that name
    own,     ///< a regular file of this user's
    foreign, ///< a link, pipe, socket, device, folder or another user's file
};

/// What the name holds, not following a link.
State stateOf(const QString& path);

struct Read
{
    State state = State::missing;
    QByteArray bytes;
    bool tooLarge = false;
    bool failed = false; ///< own, but the system refused to read it
};

/// The whole file when it is our own and at most `maxSize` bytes. Opened without following a link and without
/// waiting, and looked at again once open, so nothing swapped in meanwhile is read or waited on.
Read read(const QString& path, qint64 maxSize);

enum class Written { written, foreign, failed };

/// Replaces the file with `bytes` as a whole, or makes it; `foreign` when the name holds something not ours,
/// which is then left as it was. Makes the folder when it is missing.
Written write(const QString& path, const QByteArray& bytes);

/// Removes the temporaries of `path` that earlier writes left ("<name>." and six letters or digits, regular files
/// of ours): a write cut short by a kill leaves one each time. Returns how many went.
int removeLeftovers(const QString& path);

} // namespace wren::OwnFile
