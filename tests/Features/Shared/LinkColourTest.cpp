#include "support/WrenTest.h"

#include "Features/Shared/LinkButton.h"
#include "Features/Shared/ThemeColor.h"

#include <QFont>
#include <QImage>
#include <QPalette>

#include <cstdlib>

namespace wren {
namespace {

/// qt6ct's "darker" colour scheme, the colours that matter here.
QPalette darker()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0x5c, 0x5b, 0x5a));
    palette.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
    palette.setColor(QPalette::Link, QColor(0x09, 0x86, 0xd3));
    return palette;
}

/// The colour text was drawn in: antialiased glyphs blend it into the ground at their edges, so it is the colour
/// of the pixel farthest from the ground, where a stroke covers it whole.
QColor inkOf(const QImage& image, const QColor& ground)
{
    const auto distance = [&](const QColor& c) {
        return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
               std::abs(c.blue() - ground.blue());
    };
    QColor ink = ground;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (distance(pixel) > distance(ink))
                ink = pixel;
        }
    return ink;
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A palette's highlight is made to carry white text and fades into a dark window (2:1 in "darker"); its link colour
// is the one chosen to read on the window. The ink is told by its fullest pixels, so thin strokes (Noto's) read as
// well as broad ones (DejaVu's): at the desktops' fonts, a font missing here falling back to another.
TEST(LinkColourTest, LinkButtonsDrawTheirTextInThePalettesLinkColour)
{
    const QColor ground = darker().color(QPalette::Window);
    const QColor link = darker().color(QPalette::Link);
    ASSERT_FALSE(near(link, darker().color(QPalette::Highlight), 24));
    for (const char* family : {"DejaVu Sans", "Noto Sans", "Cantarell"}) {
        SCOPED_TRACE(family);
        LinkButton button(QStringLiteral("All Tasks"));
        QFont font{QString::fromLatin1(family)};
        font.setPointSizeF(9);
        button.setFont(font);
        button.setPalette(darker());
        button.resize(button.sizeHint());
        QImage image(button.size(), QImage::Format_RGB32);
        image.fill(ground);
        button.render(&image);
        const QColor ink = inkOf(image, ground);
        EXPECT_TRUE(near(ink, link, 24)) << qPrintable(ink.name()) << " drawn, not " << qPrintable(link.name());
    }
}

TEST(LinkColourTest, AColourThatVanishesOnItsGroundTakesItsOtherVariant)
{
    EXPECT_DOUBLE_EQ(ThemeColor::contrast(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ThemeColor::contrast(Qt::white, Qt::white), 1.0);

    const ThemeColor none{QColor(0xa3, 0xa2, 0x9c), QColor(0x6f, 0x6e, 0x69)};
    const ThemeColor green{QColor(0x00, 0x83, 0x00), QColor(0x00, 0x83, 0x00)};
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    struct Case
    {
        const char* name;
        QPalette palette;
        ThemeColor color;
        QColor ground;
        QColor expected;
    };
    const Case cases[] = {
        {"no course on darker's grey card", darker(), none, QColor(0x5c, 0x5b, 0x5a), none.light},
        {"no course on a dark card", darker(), none, QColor(0x2d, 0x2b, 0x2b), none.dark},
        {"no course on a light card", light, none, QColor(0xf7, 0xf7, 0xf7), none.light},
        {"one colour for both", darker(), green, QColor(0x5c, 0x5b, 0x5a), green.dark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.color.resolveOn(c.palette, c.ground), c.expected);
    }
}

} // namespace
} // namespace wren
