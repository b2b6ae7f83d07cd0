#include "support/WrenTest.h"

#include "Features/Shared/LinkButton.h"
#include "Features/Shared/ThemeColor.h"

#include <QImage>
#include <QPalette>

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

int pixelsOf(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == color.rgb();
    return count;
}

// A palette's highlight is made to carry white text and fades into a dark window (2:1 in "darker"); its link colour
// is the one chosen to read on the window.
TEST(LinkColourTest, LinkButtonsDrawTheirTextInThePalettesLinkColour)
{
    LinkButton link(QStringLiteral("All Tasks"));
    link.setPalette(darker());
    link.resize(link.sizeHint());
    QImage image(link.size(), QImage::Format_RGB32);
    image.fill(darker().color(QPalette::Window));
    link.render(&image);
    EXPECT_GT(pixelsOf(image, darker().color(QPalette::Link)), 10);
    EXPECT_EQ(pixelsOf(image, darker().color(QPalette::Highlight)), 0);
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
