// wrenfold-icon: draws the application's icon as PNGs, offscreen.
//
//   wrenfold-icon --out <folder>    writes <folder>/<n>x<n>/apps/app.wrenfold.Wrenfold.png for every size an
//                                   icon theme asks for (the layout of share/icons/hicolor)
//   wrenfold-icon --sheet <file>    writes a sheet of the 16, 32 and 128 px icons on light and dark panels, the
//                                   small ones also magnified, for checking them by eye
#include "AppIconArt.h"

#include "Features/Focus/Art/RenderArt.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::array<int, 9> iconSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
const QString iconName = QStringLiteral("app.wrenfold.Wrenfold");

QImage iconImage(int size)
{
    return wren::renderArt(QSizeF(size, size), 1.0, [size](QPainter& painter) {
        wren::paintAppIcon(painter, QRectF(0, 0, size, size), wren::AppIconParams{double(size)});
    });
}

bool writeIcons(const QString& folder)
{
    for (const int size : iconSizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "wrenfold-icon: cannot create %s\n", qPrintable(dir));
            return false;
        }
        const QString path = dir + u'/' + iconName + QStringLiteral(".png");
        if (!iconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "wrenfold-icon: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

bool writeSheet(const QString& path)
{
    // One row per panel: each size at 1:1, then 16 and 32 magnified 8 and 4 times without smoothing.
    constexpr int pad = 24;
    constexpr std::array<int, 3> shown{16, 32, 128};
    const int rowHeight = 128 + 2 * pad;
    const int width = pad + (16 + pad) + (32 + pad) + (128 + pad) + (128 + pad) + (128 + pad);
    QImage sheet(width, 2 * rowHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    const std::array<QColor, 2> panels{QColor(0xf2, 0xf2, 0xf0), QColor(0x24, 0x24, 0x28)};
    for (int row = 0; row < 2; ++row) {
        const int top = row * rowHeight;
        painter.fillRect(0, top, width, rowHeight, panels[size_t(row)]);
        int x = pad;
        for (const int size : shown) {
            painter.drawImage(x, top + (rowHeight - size) / 2, iconImage(size));
            x += size + pad;
        }
        for (const int size : {16, 32}) {
            const QImage big = iconImage(size).scaled(128, 128, Qt::KeepAspectRatio, Qt::FastTransformation);
            painter.drawImage(x, top + pad, big);
            x += 128 + pad;
        }
    }
    painter.end();
    if (!sheet.save(path, "PNG")) {
        std::fprintf(stderr, "wrenfold-icon: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Paths painted into images need neither a display nor an application object.
    if (argc == 3 && std::strcmp(argv[1], "--out") == 0)
        return writeIcons(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--sheet") == 0)
        return writeSheet(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    std::fputs("usage: wrenfold-icon --out <folder> | --sheet <file.png>\n", stderr);
    return 2;
}
