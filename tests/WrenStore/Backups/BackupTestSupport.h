#pragma once

// Fault injection and small builders shared by the backup tests.

#include "support/EventLoop.h"

#include "WrenCore/FileError.h"
#include "WrenStore/Backups/BackupFiles.h"
#include "WrenStore/Backups/BackupInfo.h"
#include "WrenStore/Database/Database.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <functional>

namespace wren::test {

/// The local file system, with one kind of operation failing on request the way a full or read-only disk would.
class FailingBackupFiles : public BackupFiles
{
public:
    /// File copies fail once this many have succeeded; negative: never.
    mutable int copiesBeforeFailure = -1;
    /// Atomic writes of a file with this name fail.
    QString failWritingName;
    /// Removing an item with this name fails and leaves it.
    QString failRemovingName;

    void copyFile(const QString& source, const QString& destination, const Wrote& wrote = {}) const override
    {
        if (copiesBeforeFailure == 0)
            throw FileError(FileError::Operation::writeFile, destination, QStringLiteral("No space left on device"));
        if (copiesBeforeFailure > 0)
            --copiesBeforeFailure;
        BackupFiles::copyFile(source, destination, wrote);
    }

    void writeFile(const QString& path, const QByteArray& bytes) const override
    {
        if (QFileInfo(path).fileName() == failWritingName)
            throw FileError(FileError::Operation::writeFile, path, QStringLiteral("No space left on device"));
        BackupFiles::writeFile(path, bytes);
    }

    bool remove(const QString& path) const noexcept override
    {
        if (!failRemovingName.isEmpty() && QFileInfo(path).fileName() == failRemovingName)
            return false;
        return BackupFiles::remove(path);
    }
};

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("Couldn't write the test file %s", qPrintable(path));
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A backup folder `name` in `folder` holding only "info.json" with `info`.
inline QString writeBackupFolder(const QString& folder, const QString& name, const BackupInfo& info)
{
    const QString path = QDir(folder).filePath(name);
    writeBytes(QDir(path).filePath(QStringLiteral("info.json")), info.toJsonBytes());
    return path;
}

/// The bytes of the file at `path`; empty when it can't be read.
inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The names directly in `folder`, hidden ones included, sorted.
inline QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

/// Courses named `prefix` 0 … count-1, each with some text so the file spans several pages.
inline void addCourses(Database& db, int count, const QString& prefix = QStringLiteral("Course"))
{
    for (int index = 0; index < count; ++index) {
        QByteArray id(16, '\0');
        id.replace(0, prefix.size() > 8 ? 8 : prefix.size(), prefix.toLatin1().left(8));
        id[15] = char(index & 0xff);
        id[14] = char((index >> 8) & 0xff);
        db.execute(
            QStringLiteral("INSERT INTO itemGroup (id, name, code, colorSlot, createdAt) VALUES (?, ?, ?, 3, ?)"), id,
            prefix + QLatin1Char(' ') + QString::number(index), QString(200, QLatin1Char('x')),
            QStringLiteral("2026-01-01 00:00:00.000"));
    }
}

inline QStringList courseNames(Database& db)
{
    const auto names = db.fetchAll(QStringLiteral("SELECT name FROM itemGroup ORDER BY name"),
                                   [](const Row& row) { return row.value<QString>(0); });
    return QStringList(names.begin(), names.end());
}

} // namespace wren::test
