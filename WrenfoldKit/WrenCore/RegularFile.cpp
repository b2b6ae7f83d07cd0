/*
 * Reads or checks a file without getting stuck on something that is not one. `check` and `read`
 * both go through `openRegularFile`, which tests the path, opens it and tests the opened
 * descriptor again. `read` then applies the size limit before and during reading. Failures come
 * back as values; on any of them `bytes` is empty.
 */
#include "WrenCore/RegularFile.h"

#include "WrenCore/DescriptorRead.h"
#include "WrenCore/FileDescriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wren::RegularFile {

namespace {

QString regularFileSystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

Read failedRead(Failure failure, QString reason = {})
{
    return Read{{}, failure, std::move(reason)};
}

/// Opens the path only when it names a regular file; -1 with `failure` set otherwise. `size` is the size it had.
int openRegularFile(const QByteArray& name, Failure& failure, QString& reason, qint64& size)
{
    struct stat info{};
    if (::stat(name.constData(), &info) != 0) {
        // Copied at once, since later calls may overwrite errno.
        const int error = errno;
        // ENOTDIR means a parent in the path is not a folder, as in notes.txt/a, so nothing can
        // exist there.
        failure = error == ENOENT || error == ENOTDIR ? Failure::missing : Failure::unreadable;
        reason = regularFileSystemReason(error);
        return -1;
    }
    // Devices are never opened at all: opening some has effects of its own.
    if (!S_ISREG(info.st_mode)) {
        failure = Failure::notRegular;
        return -1;
    }
    // O_NONBLOCK lets the open return even if a FIFO without a writer has taken the file's place;
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started by exec.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        failure = error == ENOENT ? Failure::missing : Failure::unreadable;
        reason = regularFileSystemReason(error);
        return -1;
    }
    // The path may have been swapped since the check; what counts is what was opened.
    struct stat opened{};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        failure = Failure::notRegular;
        return -1;
    }
    // Taken from the descriptor, so it describes the file that was opened, not the one first
    // checked.
    size = qint64(opened.st_size);
    return fd;
}

} // namespace

std::optional<Failure> check(const QString& path)
{
    // Only a starting value: each path that returns -1 sets its own failure.
    Failure failure = Failure::missing;
    QString reason;
    qint64 size = 0;
    const FileDescriptor fd(openRegularFile(QFile::encodeName(path), failure, reason, size));
    if (fd.get() < 0)
        return failure;
    return std::nullopt;
}

Read read(const QString& path, qint64 maxSize)
{
    Failure failure = Failure::missing;
    QString reason;
    qint64 size = 0;
    const FileDescriptor fd(openRegularFile(QFile::encodeName(path), failure, reason, size));
    if (fd.get() < 0)
        return failedRead(failure, std::move(reason));
    // Rejects an oversized file before reading any of it; with a limit of 100, 100 bytes pass and
    // 101 fail.
    if (size > maxSize)
        return failedRead(Failure::tooLarge);

    // The limit is passed on as well because the file can grow after its size was taken.
    DescriptorRead contents = DescriptorRead::of(fd.get(), maxSize, size);
    if (contents.error != 0)
        return failedRead(Failure::unreadable, regularFileSystemReason(contents.error));
    if (contents.tooLarge)
        return failedRead(Failure::tooLarge);
    return Read{std::move(contents.bytes), std::nullopt, {}};
}

// Returns a clause without capital or full stop, to be placed inside a longer sentence.
QString describe(Failure failure)
{
    switch (failure) {
    case Failure::missing:
        return QStringLiteral("it is missing");
    case Failure::notRegular:
        return QStringLiteral("it is not a regular file");
    case Failure::tooLarge:
        return QStringLiteral("it is too large");
    case Failure::unreadable:
        break;
    }
    return QStringLiteral("it could not be read");
}

} // namespace wren::RegularFile
