#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace wren::test {

/// Makes Qt's offscreen platform start with screens of `sizes` ("WxH", e.g. "1366x768", or several joined by '+',
/// side by side from the left) in place of its own 800 × 600, through a screen file written into `folder` (which
/// must outlive the application). Call before the application object is made; nothing changes on another platform
/// or for a size that is not two positive numbers.
inline void useOffscreenScreen(const QByteArray& sizes, const QTemporaryDir& folder)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !folder.isValid())
        return;
    QByteArray screens;
    int left = 0;
    for (const QByteArray& size : sizes.split('+')) {
        const QList<QByteArray> sides = size.split('x');
        if (sides.size() != 2 || sides[0].toInt() <= 0 || sides[1].toInt() <= 0)
            return;
        if (!screens.isEmpty())
            screens += ", ";
        screens += R"({"name": "screen)" + QByteArray::number(left) + R"(", "x": )" + QByteArray::number(left) +
                   R"(, "y": 0, "width": )" + sides[0] + R"(, "height": )" + sides[1] +
                   R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})";
        left += sides[0].toInt();
    }
    QFile config(folder.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(R"({"screens": [)" + screens + "]}");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
}

} // namespace wren::test
