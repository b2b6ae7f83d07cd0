/*
 * Damages a database file or its "-wal" in place by writing filler bytes at computed offsets. The
 * ASSERT macros return from the function at the first failure, so both must return void.
 */
#include "support/DamagedDataFile.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

namespace wren::test {

void overwriteMiddlePages(const QString& path)
{
    constexpr qint64 pageSize = 4096;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    const qint64 pages = file.size() / pageSize;
    ASSERT_GT(pages, 8);
    // With 9 pages, writing starts at page 4, byte 16384, and covers pages 4 to 6, counted from 0.
    ASSERT_TRUE(file.seek((pages / 2) * pageSize));
    ASSERT_EQ(file.write(QByteArray(3 * pageSize, char(0x5a))), 3 * pageSize);
}

void overwriteWalFrames(const QString& path)
{
    constexpr qint64 headerSize = 32;
    constexpr qint64 frameHeaderSize = 24;
    QFile wal(path + QStringLiteral("-wal"));
    ASSERT_TRUE(wal.open(QIODevice::ReadWrite)) << wal.fileName().toStdString();
    const QByteArray header = wal.read(headerSize);
    ASSERT_EQ(header.size(), headerSize);
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.constData() + 8);
    // Big-endian: bytes 00 00 10 00 give 4096.
    const qint64 pageSize = (qint64(bytes[0]) << 24) | (qint64(bytes[1]) << 16) | (qint64(bytes[2]) << 8) | bytes[3];
    const qint64 frames = (wal.size() - headerSize) / (frameHeaderSize + pageSize);
    ASSERT_GT(frames, 0);
    for (qint64 frame = 0; frame < frames; ++frame) {
        // With 4096-byte pages, frame 1 has its page at 32 + 4120 + 24 = 4176.
        ASSERT_TRUE(wal.seek(headerSize + frame * (frameHeaderSize + pageSize) + frameHeaderSize));
        ASSERT_EQ(wal.write(QByteArray(pageSize, char(0x5a))), pageSize);
    }
}

} // namespace wren::test
