#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace wren::test {

/// A well-formed 16-bit mono 44100 Hz WAV of `count` silent samples: the one format the clip player accepts.
inline QByteArray silentWav(int count)
{
    QByteArray bytes(44 + 2 * count, '\0');
    char* p = bytes.data();
    std::memcpy(p, "RIFF", 4);
    qToLittleEndian<quint32>(36 + 2 * count, p + 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, p + 16);
    qToLittleEndian<quint16>(1, p + 20);
    qToLittleEndian<quint16>(1, p + 22);
    qToLittleEndian<quint32>(44100, p + 24);
    qToLittleEndian<quint32>(88200, p + 28);
    qToLittleEndian<quint16>(2, p + 32);
    qToLittleEndian<quint16>(16, p + 34);
    std::memcpy(p + 36, "data", 4);
    qToLittleEndian<quint32>(2 * count, p + 40);
    return bytes;
}

} // namespace wren::test
