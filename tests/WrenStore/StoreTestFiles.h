#pragma once

// File helpers shared by the store tests.

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

namespace wren::test {

/// SHA-256 of a file's bytes; empty when the file does not exist.
inline QByteArray sha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("Couldn't write the test file %s", qPrintable(path));
}

} // namespace wren::test
