#pragma once

#include <QByteArray>
#include <QtEndian>

#include <functional>

namespace wren::test {

/// Property lists made to hurt a recursive parser, built here rather than checked in (some are megabytes).

/// `<plist><array><array>…</array></array></plist>` with `levels` nested arrays.
inline QByteArray deeplyNestedXmlPlist(int levels)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    text.reserve(text.size() + qsizetype(levels) * 15 + 16);
    for (int i = 0; i < levels; ++i)
        text += "<array>";
    for (int i = 0; i < levels; ++i)
        text += "</array>";
    return text + "</plist>\n";
}

/// A binary list of `count` arrays, array i holding `refsOf(i)` (object numbers), with 4-byte references and
/// offsets; object 0 is the root.
inline QByteArray binaryPlistOfArrays(int count, const std::function<QList<quint32>(int)>& refsOf)
{
    QByteArray bytes = "bplist00";
    QList<quint32> offsets;
    for (int i = 0; i < count; ++i) {
        offsets.append(quint32(bytes.size()));
        const QList<quint32> refs = refsOf(i);
        Q_ASSERT(refs.size() < 15);
        bytes += char(0xA0 | refs.size());
        for (quint32 ref : refs) {
            const quint32 big = qToBigEndian(ref);
            bytes.append(reinterpret_cast<const char*>(&big), 4);
        }
    }
    const quint64 table = quint64(bytes.size());
    for (quint32 offset : offsets) {
        const quint32 big = qToBigEndian(offset);
        bytes.append(reinterpret_cast<const char*>(&big), 4);
    }
    bytes += QByteArray(6, '\0');
    bytes += char(4); // offset size
    bytes += char(4); // reference size
    for (quint64 field : {quint64(count), quint64(0), table}) {
        const quint64 big = qToBigEndian(field);
        bytes.append(reinterpret_cast<const char*>(&big), 8);
    }
    return bytes;
}

/// `levels` arrays, each holding the next: a chain `levels` deep.
inline QByteArray deeplyNestedBinaryPlist(int levels)
{
    return binaryPlistOfArrays(levels, [levels](int i) {
        return i + 1 < levels ? QList<quint32>{quint32(i + 1)} : QList<quint32>{};
    });
}

/// `levels` arrays, each holding the next twice: a few hundred bytes that unfold into 2^levels nodes.
inline QByteArray sharedBinaryPlist(int levels)
{
    return binaryPlistOfArrays(levels, [levels](int i) {
        return i + 1 < levels ? QList<quint32>{quint32(i + 1), quint32(i + 1)} : QList<quint32>{};
    });
}

/// An array holding an array that holds the first again.
inline QByteArray cyclicBinaryPlist()
{
    return binaryPlistOfArrays(2, [](int i) { return QList<quint32>{quint32(1 - i)}; });
}

} // namespace wren::test
