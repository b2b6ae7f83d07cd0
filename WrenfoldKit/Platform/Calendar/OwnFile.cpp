/*
 * Reads and replaces a file by path, acting only where an lstat look finds a regular file of the
 * effective user or no file. Reading repeats that check on the open descriptor, and writing
 * repeats it on the name just before the rename. A write fills a temporary in the same folder and
 * renames it into place, so a reader opening the name gets the old contents or the new, not a
 * mixture. Temporaries a killed write left are found again by their name pattern.
 */
#include "Platform/Calendar/OwnFile.h"

#include "WrenCore/DescriptorRead.h"
#include "WrenCore/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wren::OwnFile {

namespace {

bool isOwnRegular(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    // One write may take fewer bytes than asked: if 4096 of 10000 go, the next call starts at 4096
    // with 5904 left. Empty input makes no call and succeeds.
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += count;
    }
    return true;
}

} // namespace

State stateOf(const QString& path)
{
    struct stat info{};
    // ENOTDIR means a parent in the path is not a folder, so the name cannot exist. Other errors,
    // such as a folder that may not be searched, count as foreign, which keeps callers away from a
    // name they cannot judge.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? State::missing : State::foreign;
    return isOwnRegular(info) ? State::own : State::foreign;
}

Read read(const QString& path, qint64 maxSize)
{
    Read result;
    result.state = stateOf(path);
    if (result.state != State::own)
        return result;
    const FileDescriptor fd(::open(QFile::encodeName(path).constData(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info{};
    if (fd.get() < 0) {
        // A link swapped in since the look (O_NOFOLLOW's ELOOP) is not ours; a file gone is missing.
        result.state = errno == ENOENT ? State::missing : errno == ELOOP ? State::foreign : State::own;
        result.failed = result.state == State::own;
        return result;
    }
    if (::fstat(fd.get(), &info) != 0 || !isOwnRegular(info)) {
        result.state = State::foreign;
        return result;
    }
    if (qint64(info.st_size) > maxSize) {
        result.tooLarge = true;
        return result;
    }
    DescriptorRead contents = DescriptorRead::of(fd.get(), maxSize, qint64(info.st_size));
    result.failed = contents.error != 0;
    result.tooLarge = contents.tooLarge;
    result.bytes = std::move(contents.bytes);
    return result;
}

Written write(const QString& path, const QByteArray& bytes)
{
    if (stateOf(path) == State::foreign)
        return Written::foreign;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // mkostemp overwrites the six X in this buffer, so it then holds the real name that rename and
    // unlink need.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Written::failed;
    // Synced before the rename, so that a crash cannot leave the name on contents that never
    // reached the disk.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is closed even when writing failed.
    written = ::close(fd) == 0 && written;
    // Looked at again just before the rename, which replaces the name and never follows a link there: something
    // put there meanwhile is left as it is.
    const State state = stateOf(path);
    if (!written || state == State::foreign ||
        ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(temporary.constData());
        return state == State::foreign ? Written::foreign : Written::failed;
    }
    return Written::written;
}

int removeLeftovers(const QString& path)
{
    const QFileInfo kept(path);
    const QDir folder = kept.absoluteDir();
    // The listing's wildcard also finds names such as "a.json.old"; this pattern admits only a
    // six-character ending, such as "a.json.Ab3xY9".
    const QRegularExpression temporaryName(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                               .arg(QRegularExpression::escape(kept.fileName())));
    int removed = 0;
    const QStringList names = folder.entryList({kept.fileName() + QStringLiteral(".*")},
                                               QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString leftover = folder.filePath(name);
        if (temporaryName.match(name).hasMatch() && stateOf(leftover) == State::own &&
            ::unlink(QFile::encodeName(leftover).constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace wren::OwnFile
