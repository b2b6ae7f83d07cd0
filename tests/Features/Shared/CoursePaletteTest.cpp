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
    EXPECT_EQ(CoursePalette::names().at(int(c.slot & 15)), QString::fromLatin1(c.name));
}

INSTANTIATE_TEST_SUITE_P(Slots, CoursePaletteSlots,
                         ::testing::Values(SlotCase{0, "Blue", "#2a78d6", "#3987e5"},
                                           SlotCase{16, "Blue", "#2a78d6", "#3987e5"},
                                           SlotCase{-1, "Sky", "#1593b8", "#2aa3c9"},
                                           SlotCase{5, "Green", "#008300", "#008300"},
                                           SlotCase{9, "Burnt Orange", "#b85c1f", "#d06a2a"}));

TEST(CoursePalette, NoneAndBadHex)
{
    EXPECT_EQ(CoursePalette::none().light.name(), QStringLiteral("#a3a29c"));
    EXPECT_EQ(CoursePalette::none().dark.name(), QStringLiteral("#6f6e69"));
    EXPECT_EQ(CoursePalette::names().size(), 16);
    for (const QString& bad : {QStringLiteral("#zz1234"), QStringLiteral("#"), QString()}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(CoursePalette::fromHex(bad), QColor(Qt::black));
    }
}

TEST(ThemeColor, ResolvesByTheWindowsLightness)
{
    const ThemeColor color = CoursePalette::color(0);
    EXPECT_EQ(color.resolve(QPalette(Qt::black, QColor(0x1e, 0x1e, 0x1e))), color.dark);
    EXPECT_EQ(color.resolve(QPalette(Qt::black, QColor(0xf0, 0xf0, 0xf0))), color.light);
}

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
