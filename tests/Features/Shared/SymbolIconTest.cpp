/*
 * Renders symbol drawings into small images and judges them by their pixels, without reference
 * pictures. A drawing from fallbackPath lives in a 24 by 24 box, so the tests scale the painter by
 * two to fill a 48 by 48 image, and coverage measures how much got painted. Later tests compare a
 * drawing prepared on a worker thread with one filled directly, and switch Qt's process-wide icon
 * theme to see when a theme's icon replaces the drawing.
 */
#include "support/WrenTest.h"

#include "Features/Shared/SymbolIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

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
        // Staying in the box matters for the share as well: anything outside it would fall off the
        // image after scaling and go uncounted.
        EXPECT_TRUE(QRectF(0, 0, 24, 24).contains(path->boundingRect()));

        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(2, 2);
        painter.fillPath(*path, Qt::black);
        painter.end();
        const double share = coverage(image);
        // Of the 2304 pixels, at least 116 and at most 1843 must be painted.
        EXPECT_GT(share, 0.05);
        EXPECT_LT(share, 0.8);
    }
}

TEST(SymbolIcon, ThePlusIsSolidWhereItsStrokesCross)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(2, 2);
    // A path fills by the odd-even rule by default, so two overlapping bars would leave a hole
    // where they cross. The centre of the box, 12,12, lands on pixel 24,24, which must be fully
    // opaque.
    painter.fillPath(*SymbolIcon::fallbackPath(QStringLiteral("plus")), Qt::black);
    painter.end();
    EXPECT_EQ(qAlpha(image.pixel(24, 24)), 255);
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

// The launch builds drawings on a worker for the main thread to paint: what it stores must be the drawing
// itself, and an unknown name stays nothing.
TEST(SymbolIcon, DrawingsPreparedOnAnotherThreadAreTheOnesPainted)
{
    // The last name has no drawing, the first two do; the checks below rely on that order.
    const QStringList names{QStringLiteral("hourglass"), QStringLiteral("graduationcap"),
                            QStringLiteral("nonexistent.prepared")};
    // QThread::create leaves the thread to the caller, hence the unique_ptr. The list is captured
    // by value, so the worker has its own copy.
    std::unique_ptr<QThread> worker(QThread::create([names] { SymbolIcon::prepare(names); }));
    worker->start();
    // Waiting for the worker to end makes sure prepare is done before this thread paints.
    ASSERT_TRUE(worker->wait(10'000));

    const auto painted = [](const std::function<void(QPainter&)>& draw) {
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        draw(painter);
        painter.end();
        return image;
    };
    for (const QString& name : names.mid(0, 2)) {
        SCOPED_TRACE(qPrintable(name));
        const QImage drawn = painted([&](QPainter& painter) {
            SymbolIcon::paint(painter, QRectF(0, 0, 48, 48), name, Qt::black);
        });
        const QImage direct = painted([&](QPainter& painter) {
            // Exact equality needs the same edge smoothing and scale that paint uses: a 48-pixel
            // target for a 24-unit drawing is a factor of two.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(2, 2);
            painter.fillPath(*SymbolIcon::fallbackPath(name), Qt::black);
        });
        // Two blank images would be equal as well, so the drawing must first prove to be there.
        EXPECT_GT(coverage(drawn), 0.05);
        EXPECT_EQ(drawn, direct);
    }
    EXPECT_TRUE(SymbolIcon::icon(names.last()).isNull());
    EXPECT_LT(coverage(painted([&](QPainter& painter) {
                  SymbolIcon::paint(painter, QRectF(0, 0, 48, 48), names.last(), Qt::black);
              })),
              0.001);
}

// hicolor is where applications keep their own icons, also when no desktop theme is named: a symbol never takes
// an application's icon from it. A named theme's icon is used.
TEST(SymbolIcon, ThemeIconsComeFromANamedDesktopThemeOnly)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Both themes get the same red go-home icon, so only the theme's name can decide the outcome.
    for (const char* theme : {"hicolor", "symbolIconTestTheme"}) {
        QDir folder(root.filePath(QString::fromLatin1(theme)));
        ASSERT_TRUE(folder.mkpath(QStringLiteral("24x24/actions")));
        QFile index(folder.filePath(QStringLiteral("index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Test\nDirectories=24x24/actions\n\n[24x24/actions]\nSize=24\nType=Fixed\n");
        index.close();
        QImage image(24, 24, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("24x24/actions/go-home.png"))));
    }
    // These settings hold for the whole process, so they are put back at the end. No ASSERT stands
    // between here and there, as a failing one would return early and leave them changed.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({root.path()});

    QIcon::setThemeName(QStringLiteral("symbolIconTestTheme"));
    // An icon from a theme carries its name there, while a drawn one has none; that is how the two
    // are told apart.
    EXPECT_EQ(SymbolIcon::icon(QStringLiteral("house")).name(), QStringLiteral("go-home"));
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const QIcon drawn = SymbolIcon::icon(QStringLiteral("house"));
    EXPECT_FALSE(drawn.isNull());
    EXPECT_TRUE(drawn.name().isEmpty());

    QIcon::setThemeName(themeName);
    QIcon::setThemeSearchPaths(searchPaths);
}
