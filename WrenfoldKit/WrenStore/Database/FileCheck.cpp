#include "WrenStore/Database/FileCheck.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace wren::FileCheck {

namespace {

constexpr qint64 walHeaderSize = 32;
constexpr qint64 frameHeaderSize = 24;
constexpr quint32 walMagic = 0x377f0682; // the low bit says the checksums read words big-endian

quint32 bigEndian(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

quint32 littleEndian(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return (quint32(b[3]) << 24) | (quint32(b[2]) << 16) | (quint32(b[1]) << 8) | quint32(b[0]);
}

/// SQLite's running checksum over `size` bytes (a multiple of 8), continued from `sums`.
void addToChecksum(std::array<quint32, 2>& sums, const char* data, qint64 size, bool bigEndianWords)
{
    quint32 s0 = sums[0];
    quint32 s1 = sums[1];
    for (qint64 offset = 0; offset + 8 <= size; offset += 8) {
        const quint32 first = bigEndianWords ? bigEndian(data + offset) : littleEndian(data + offset);
        const quint32 second = bigEndianWords ? bigEndian(data + offset + 4) : littleEndian(data + offset + 4);
        s0 += first + s1;
        s1 += second + s0;
    }
    sums = {s0, s1};
}

/// The number of frames the live index holds: the first copy of its header in "-shm", in the machine's order.
std::optional<quint32> indexedFrames(const QString& shmPath, quint32& salt1, quint32& salt2)
{
    QFile shm(shmPath);
    if (!shm.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = shm.read(96);
    if (header.size() < 96)
        return std::nullopt;
    // Two copies of the index header: a writer changes one, then the other; equal copies are a settled index.
    if (std::memcmp(header.constData(), header.constData() + 48, 48) != 0)
        return std::nullopt;
    quint32 frames = 0;
    std::memcpy(&frames, header.constData() + 16, 4);
    std::memcpy(&salt1, header.constData() + 32, 4);
    std::memcpy(&salt2, header.constData() + 36, 4);
    return frames;
}

} // namespace

bool walFramesAreSound(const QString& databasePath)
{
    QFile wal(databasePath + QStringLiteral("-wal"));
    if (!wal.exists() || wal.size() == 0)
        return true;
    quint32 indexSalt1 = 0;
    quint32 indexSalt2 = 0;
    const std::optional<quint32> frames =
        indexedFrames(databasePath + QStringLiteral("-shm"), indexSalt1, indexSalt2);
    if (!frames || !wal.open(QIODevice::ReadOnly))
        return false;
    if (*frames == 0)
        return true;

    const QByteArray header = wal.read(walHeaderSize);
    if (header.size() != walHeaderSize)
        return false;
    const quint32 magic = bigEndian(header.constData());
    if ((magic & ~1u) != walMagic)
        return false;
    const bool bigEndianWords = (magic & 1u) != 0;
    const quint32 pageSize = bigEndian(header.constData() + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return false;
    const quint32 salt1 = bigEndian(header.constData() + 16);
    const quint32 salt2 = bigEndian(header.constData() + 20);
    // The index keeps the salts as the header's bytes read in the machine's order.
    quint32 headerSalt1 = 0;
    quint32 headerSalt2 = 0;
    std::memcpy(&headerSalt1, header.constData() + 16, 4);
    std::memcpy(&headerSalt2, header.constData() + 20, 4);
    if (headerSalt1 != indexSalt1 || headerSalt2 != indexSalt2)
        return false;
    std::array<quint32, 2> sums{0, 0};
    addToChecksum(sums, header.constData(), 24, bigEndianWords);
    if (sums[0] != bigEndian(header.constData() + 24) || sums[1] != bigEndian(header.constData() + 28))
        return false;

    const qint64 frameSize = frameHeaderSize + pageSize;
    if (wal.size() < walHeaderSize + qint64(*frames) * frameSize)
        return false;
    QByteArray frame(frameSize, Qt::Uninitialized);
    for (quint32 index = 0; index < *frames; ++index) {
        if (wal.read(frame.data(), frameSize) != frameSize)
            return false;
        const char* bytes = frame.constData();
        if (bigEndian(bytes) == 0 || bigEndian(bytes + 8) != salt1 || bigEndian(bytes + 12) != salt2)
            return false;
        addToChecksum(sums, bytes, 8, bigEndianWords);
        addToChecksum(sums, bytes + frameHeaderSize, pageSize, bigEndianWords);
        if (sums[0] != bigEndian(bytes + 16) || sums[1] != bigEndian(bytes + 20))
            return false;
    }
    return true;
}

bool headerIsSound(const QString& databasePath, qint64 pageSize)
{
    QFile file(databasePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    if (header.size() != 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.constData());
    // The page size is stored in two bytes, 1 standing for 65536.
    const qint64 storedSize = (qint64(bytes[16]) << 8) | bytes[17];
    const qint64 size = storedSize == 1 ? 65536 : storedSize;
    // Write and read versions 2 (WAL), then the payload fractions every SQLite file carries.
    return size == pageSize && bytes[18] == 2 && bytes[19] == 2 && bytes[21] == 64 && bytes[22] == 32 &&
           bytes[23] == 32;
}

} // namespace wren::FileCheck
