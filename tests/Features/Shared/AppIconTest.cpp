/*
 * Builds a small icon theme tree on disk and checks which of its PNGs end up in the window icon:
 * square size folders up to 128 count, all else is skipped.
 */
#include "support/WrenTest.h"

#include "Features/Shared/AppIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

namespace wren {
namespace {

TEST(AppIconTest, fromFolderTakesEverySizeOfTheThemeLayoutAWindowNeeds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns nothing because gtest's ASSERT macros need a void function; a failed one leaves only
    // this lambda.
    const auto write = [&](const QString& relative, int side) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(relative)).path()));
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(dir.filePath(relative), "PNG"));
    };
    write("16x16/apps/app.wrenfold.Wrenfold.png", 16);
    write("128x128/apps/app.wrenfold.Wrenfold.png", 128);
    // Larger than a window's icon needs.
    write("256x256/apps/app.wrenfold.Wrenfold.png", 256);
    // Not ours, or not a size folder.
    write("32x32/apps/other.png", 32);
    // The file name is right here, so only the unequal sides of the folder name rule it out.
    write("16x32/apps/app.wrenfold.Wrenfold.png", 16);
    write("scalable/apps/app.wrenfold.Wrenfold.png", 64);

    const QIcon icon = AppIcon::fromFolder(dir.path());
    QList<QSize> sizes = icon.availableSizes();
    // Sorted so the comparison doesn't depend on the order in which the sizes were added.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, QList<QSize>({QSize(16, 16), QSize(128, 128)}));
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16));

    EXPECT_TRUE(AppIcon::fromFolder(dir.filePath("missing")).isNull());
}

} // namespace
} // namespace wren
