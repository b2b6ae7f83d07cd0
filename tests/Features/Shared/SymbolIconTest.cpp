#include "support/WrenTest.h"

#include "Features/Shared/SymbolIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

using namespace wren;

namespace {

/// Share of the image's pixels that are painted.
double coverage(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    }
    return double(painted) / (image.width() * image.height());
}

TEST(SymbolIcon, EverySymbolHasADrawingThatIsNeitherEmptyNorABlock)
{
    for (const char* name : {"leaf", "leaf.fill", "tree.fill", "pause.circle", "house", "checklist", "calendar",
                             "checkmark.seal", "books.vertical", "checkmark.circle.fill", "circle",
                             "exclamationmark.triangle", "exclamationmark.triangle.fill", "lock.fill", "chevron.up",
                             "xmark.circle.fill", "checkmark", "graduationcap", "hourglass", "mappin"}) {
        SCOPED_TRACE(name);
        const QString symbol = QString::fromLatin1(name);
        EXPECT_FALSE(SymbolIcon::icon(symbol).isNull());
        const std::optional<QPainterPath> path = SymbolIcon::fallbackPath(symbol);
        ASSERT_TRUE(path.has_value());
        EXPECT_TRUE(QRectF(0, 0, 24, 24).contains(path->boundingRect()));

        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(2, 2);
        painter.fillPath(*path, Qt::black);
        painter.end();
        const double share = coverage(image);
        EXPECT_GT(share, 0.05);
        EXPECT_LT(share, 0.8);
    }
}

TEST(SymbolIcon, FilledVariantsCoverMoreThanOutlines)
{
    const auto area = [](const char* name) {
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(2, 2);
        painter.fillPath(*SymbolIcon::fallbackPath(QString::fromLatin1(name)), Qt::black);
        painter.end();
        return coverage(image);
    };
    EXPECT_GT(area("leaf.fill"), area("leaf"));
    EXPECT_GT(area("checkmark.circle.fill"), area("circle"));
    EXPECT_GT(area("exclamationmark.triangle.fill"), area("exclamationmark.triangle"));
}

TEST(SymbolIcon, UnknownNameGivesNothing)
{
    EXPECT_TRUE(SymbolIcon::icon(QStringLiteral("nonexistent.symbol")).isNull());
    EXPECT_EQ(SymbolIcon::fallbackPath(QStringLiteral("nonexistent.symbol")), std::nullopt);
    EXPECT_EQ(SymbolIcon::themeName(QStringLiteral("house")), QStringLiteral("go-home"));
}

} // namespace
