/*
 * Writes files through raw descriptors and turns each failed system call into a FileError built
 * from its errno. Both public functions go through `writeNew`, which opens the target, lets a
 * callback fill the descriptor, then syncs and closes, and unlinks the target if anything throws.
 * `write` aims it at a temporary name and renames that into place, while `copy` aims it straight
 * at the destination, truncating an existing file before the first byte arrives.
 */
#include "WrenStore/DataWork/SafeFile.h"

#include "WrenCore/FileDescriptor.h"
#include "WrenCore/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wren::SafeFile {

namespace {

constexpr qint64 chunkSize = qint64(1) << 20;

[[noreturn]] void fail(FileError::Operation operation, const QString& path, int errorNumber)
{
    throw FileError(operation, path, FileError::reasonFor(errorNumber));
}

// On false, errno still holds the reason, so callers must read it before making another system
// call.
bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        // The system may take fewer bytes than offered: if it accepts 4096 of 1048576, the next
        // round offers the remaining 1044480.
        const ssize_t written = ::write(fd, data, size_t(std::min(size, chunkSize)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

/// Writes what `fill` produces into a new file at `target`, synced and closed. On any failure or throw the file
/// is removed and the error names `reportedPath`.
template<class Fill>
void writeNew(const QString& target, const QString& reportedPath, Sync sync, Fill fill)
{
    const QByteArray name = QFile::encodeName(target);
    FileDescriptor out(::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (out.get() < 0)
        fail(FileError::Operation::writeFile, reportedPath, errno);
    try {
        fill(out.get());
        // EINVAL and EROFS mean that the descriptor does not support syncing, so they do not fail
        // the write.
        if (sync == Sync::toDisk && ::fsync(out.get()) != 0 && errno != EINVAL && errno != EROFS)
            fail(FileError::Operation::writeFile, reportedPath, errno);
        // Closed by hand because close can still report a write error, which must reach the catch
        // below while the file can be removed.
        if (out.close() != 0)
            fail(FileError::Operation::writeFile, reportedPath, errno);
    } catch (...) {
        ::unlink(name.constData());
        throw;
    }
}

} // namespace

void write(const QString& path, const QByteArray& bytes, const Wrote& wrote, Sync sync)
{
    const QFileInfo info(path);
    // Staying in the same directory keeps the rename within one file system; the random suffix
    // keeps parallel writes to one path apart.
    const QString temporary = info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".tmp-") +
                                                  QString::number(QRandomGenerator::global()->generate64(), 36));
    writeNew(temporary, path, sync, [&](int fd) {
        qint64 done = 0;
        // For 2621440 bytes, `wrote` hears 1048576, 2097152 and 2621440; for empty input it is not
        // called and an empty file results.
        while (done < bytes.size()) {
            const qint64 size = std::min(chunkSize, bytes.size() - done);
            if (!writeAll(fd, bytes.constData() + done, size))
                fail(FileError::Operation::writeFile, path, errno);
            done += size;
            if (wrote)
                wrote(done);
        }
    });
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        // Saved first, since the unlink may overwrite errno.
        const int error = errno;
        ::unlink(QFile::encodeName(temporary).constData());
        fail(FileError::Operation::writeFile, path, error);
    }
}

void copy(const QString& source, const QString& destination, const Wrote& wrote)
{
    // Opened without blocking and checked on the descriptor: a FIFO in a backup must not stall the copy.
    FileDescriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0)
        fail(FileError::Operation::readFile, source, errno);
    struct stat status {};
    if (::fstat(in.get(), &status) != 0)
        fail(FileError::Operation::readFile, source, errno);
    if (!S_ISREG(status.st_mode))
        throw FileError(FileError::Operation::readFile, source, QStringLiteral("It is not a regular file"));
    ::fcntl(in.get(), F_SETFL, ::fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);

    writeNew(destination, destination, Sync::toDisk, [&](int fd) {
        QByteArray chunk(chunkSize, Qt::Uninitialized);
        qint64 done = 0;
        while (true) {
            const ssize_t read = ::read(in.get(), chunk.data(), size_t(chunkSize));
            if (read < 0) {
                if (errno == EINTR)
                    continue;
                fail(FileError::Operation::readFile, source, errno);
            }
            if (read == 0)
                break;
            if (!writeAll(fd, chunk.constData(), read))
                fail(FileError::Operation::writeFile, destination, errno);
            // Counts what was really read, which may be less than a full chunk.
            done += read;
            if (wrote)
                wrote(done);
        }
    });
}

} // namespace wren::SafeFile
