/*
 * Checks course colours from the stored value to the painted pixel. Table-driven cases cover the
 * lookup by slot and the reading of hex text; the plain tests after them cover the choice between
 * light and dark variants and the dot that CourseLabel paints. The label tests share a helper that
 * sets a window colour and grabs the widget, and they expect the same hex values as the palette,
 * so changing a colour means changing both.
 */
#include "support/WrenTest.h"

#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/CoursePalette.h"

#include <QImage>
#include <QPalette>

using namespace wren;

namespace {

struct SlotCase
{
    qint64 slot;
    const char* name;
    const char* light;
    const char* dark;
};

class CoursePaletteSlots : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(CoursePaletteSlots, ColorAndName)
{
    const SlotCase& c = GetParam();
    const ThemeColor color = CoursePalette::color(c.slot);
    EXPECT_EQ(color.light.name(), QString::fromLatin1(c.light));
    EXPECT_EQ(color.dark.name(), QString::fromLatin1(c.dark));
    // Masking with 15 wraps any slot into the 16 names, negative ones too: 16 gives 0, and -1 has
    // all its low bits set and gives 15, "Sky".
    EXPECT_EQ(CoursePalette::names().at(int(c.slot & 15)), QString::fromLatin1(c.name));
}

INSTANTIATE_TEST_SUITE_P(Slots, CoursePaletteSlots,
                         ::testing::Values(SlotCase{0, "Blue", "#2a78d6", "#3987e5"},
                                           SlotCase{16, "Blue", "#2a78d6", "#3987e5"},
                                           SlotCase{-1, "Sky", "#1593b8", "#2aa3c9"},
                                           SlotCase{5, "Green", "#008300", "#008300"},
                                           SlotCase{9, "Burnt Orange", "#b85c1f", "#d06a2a"}));

TEST(CoursePalette, None)
{
    EXPECT_EQ(CoursePalette::none().light.name(), QStringLiteral("#a3a29c"));
    EXPECT_EQ(CoursePalette::none().dark.name(), QStringLiteral("#6f6e69"));
    EXPECT_EQ(CoursePalette::names().size(), 16);
}

struct PaletteHexCase
{
    const char16_t* text;
    QRgb rgb;
};

class CoursePaletteHex : public ::testing::TestWithParam<PaletteHexCase>
{
};

// Dropping comes first, whatever the character is: "#184f95" leaves 184f95, or (24, 79, 149),
// while "184f95" loses its 1 and leaves 84f95, or (8, 79, 149). Text that can't be read in full
// gives black, with no partial result. Alpha stays 255 even when the number has bits above the low
// 24.
TEST_P(CoursePaletteHex, DropsTheFirstCharacterAndReadsASignedNumber)
{
    const QColor color = CoursePalette::fromHex(QStringView(GetParam().text));
    EXPECT_EQ(color, QColor::fromRgb(GetParam().rgb));
    EXPECT_EQ(color.alpha(), 255);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoursePaletteHex,
    ::testing::Values(PaletteHexCase{u"#184f95", qRgb(24, 79, 149)}, PaletteHexCase{u"184f95", qRgb(8, 79, 149)},
                      PaletteHexCase{u"#2a78d6", qRgb(42, 120, 214)}, PaletteHexCase{u"#2A78D6", qRgb(42, 120, 214)},
                      PaletteHexCase{u"#+2a78d6", qRgb(42, 120, 214)},
                      // Only the low 24 bits count, of negative values too.
                      PaletteHexCase{u"#-1", qRgb(255, 255, 255)}, PaletteHexCase{u"#7fffffffff2a78d6", qRgb(42, 120, 214)},
                      // The first character is a whole one: a letter with its accent, a pair of surrogates.
                      PaletteHexCase{u"e\u0301184f95", qRgb(24, 79, 149)}, PaletteHexCase{u"\U0001F600184f95", qRgb(24, 79, 149)},
                      // Unreadable: black.
                      PaletteHexCase{u"", qRgb(0, 0, 0)}, PaletteHexCase{u"#", qRgb(0, 0, 0)}, PaletteHexCase{u"#zz", qRgb(0, 0, 0)},
                      PaletteHexCase{u"#zz1234", qRgb(0, 0, 0)}, PaletteHexCase{u"#0x12", qRgb(0, 0, 0)},
                      PaletteHexCase{u"# 12", qRgb(0, 0, 0)}, PaletteHexCase{u"#12 ", qRgb(0, 0, 0)}, PaletteHexCase{u"#-", qRgb(0, 0, 0)},
                      PaletteHexCase{u"#8000000000000000", qRgb(0, 0, 0)}));

// The button colour is black in both palettes, so the window colour alone decides the variant.
TEST(ThemeColor, ResolvesByTheWindowsLightness)
{
    const ThemeColor color = CoursePalette::color(0);
    EXPECT_EQ(color.resolve(QPalette(Qt::black, QColor(0x1e, 0x1e, 0x1e))), color.dark);
    EXPECT_EQ(color.resolve(QPalette(Qt::black, QColor(0xf0, 0xf0, 0xf0))), color.light);
}

// The label is never shown or laid out, so it needs its size set before the grab. Calling this
// again on the same label acts as a palette switch.
QImage render(CourseLabel& label, const QColor& window)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    label.setPalette(palette);
    label.resize(label.sizeHint());
    return label.grab().toImage();
}

TEST(CourseLabel, WithoutACourseShowsTheGreyDotAndNoCourse)
{
    CourseLabel label;
    EXPECT_EQ(label.text(), QStringLiteral("No course"));
    const QImage light = render(label, QColor(0xf5, 0xf5, 0xf5));
    // Four pixels in at mid-height must land inside the dot; moving or shrinking the dot means
    // changing this position.
    EXPECT_EQ(QColor(light.pixel(4, light.height() / 2)).name(), QStringLiteral("#a3a29c"));
    // A switch to the dark appearance repaints with the dark variant.
    const QImage dark = render(label, QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(QColor(dark.pixel(4, dark.height() / 2)).name(), QStringLiteral("#6f6e69"));
}

TEST(CourseLabel, ShowsTheCoursesNameAndSlotColour)
{
    ItemGroup group;
    group.name = QStringLiteral("Organic Chemistry");
    group.colorSlot = 7;
    CourseLabel label(group);
    EXPECT_EQ(label.text(), QStringLiteral("Organic Chemistry"));
    const QImage image = render(label, QColor(0xf5, 0xf5, 0xf5));
    EXPECT_EQ(QColor(image.pixel(4, image.height() / 2)).name(), QStringLiteral("#e34948"));
}

} // namespace
