/*
 * Checks a task row in two stages: ItemRow::look() turns an item, its course, a moment and an
 * overdue flag into texts and tones, and paintItemRow() draws that look into an image. The look
 * tests compare strings and tones directly; the paint tests render off screen and search or
 * compare pixels. The moment is fixed by the tests and the calendar is Berlin's, so the real clock
 * plays no part in the expected labels.
 */
#include "support/TestTime.h"
#include "support/WrenTest.h"

#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/UiColor.h"
#include "Features/Tasks/ItemRow.h"
#include "Features/Tasks/ItemRowGeometry.h"
#include "Features/Tasks/ItemRowPainter.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

namespace wren {
namespace {

Instant rowNow()
{
    return test::at(QStringLiteral("2025-03-12 10:00"), test::berlin());
}

Item overdueExam()
{
    Item item;
    item.id = QUuid::createUuid();
    item.kind = Item::Kind::exam;
    item.title = QStringLiteral("Midterm");
    // A fresh id on each call, so a course matches the exam only when archivedCourse() is given
    // this item's own groupID.
    item.groupID = QUuid::createUuid();
    item.dueAt = test::at(QStringLiteral("2025-03-11 00:00"), test::berlin());
    item.weight = 12.5;
    item.location = QStringLiteral("Room 3");
    return item;
}

ItemGroup archivedCourse(const QUuid& id)
{
    ItemGroup course;
    course.id = id;
    course.name = QStringLiteral("Old Latin");
    course.colorSlot = 5;
    course.archivedAt = rowNow() - 86400;
    return course;
}

TEST(ItemRowLookTest, AnOpenTaskWithoutDueDateShowsOnlyItsToggleAndTitle)
{
    Item task;
    task.title = QStringLiteral("Buy printer ink");
    const ItemRowLook look = ItemRow{task, std::nullopt, rowNow(), false}.look(test::berlin());
    EXPECT_EQ(look.toggleSymbol, QStringLiteral("circle"));
    EXPECT_EQ(look.toggleTone, ItemRowTone::secondary);
    EXPECT_EQ(look.toggleAccessibleName, QStringLiteral("Mark as done"));
    EXPECT_EQ(look.titleTone, ItemRowTone::primary);
    EXPECT_FALSE(look.struck);
    EXPECT_FALSE(look.highPriority);
    EXPECT_FALSE(look.hasBadges());
    EXPECT_FALSE(look.due.has_value());
}

TEST(ItemRowLookTest, AnOverdueExamShowsItsBadgesAndARedDueLabel)
{
    const Item exam = overdueExam();
    // The overdue state is passed in as the last value and not worked out from the due date:
    // RowsDrawTheirStateInColour gives the same exam with false and expects no red.
    const ItemRowLook look = ItemRow{exam, archivedCourse(*exam.groupID), rowNow(), true}.look(test::berlin());
    EXPECT_EQ(look.kindBadge, QStringLiteral("Exam"));
    EXPECT_EQ(look.weight, QStringLiteral("12.5%"));
    EXPECT_EQ(look.place, QStringLiteral("Room 3"));
    EXPECT_EQ(look.due, QStringLiteral("Tue, 11 Mar"));
    EXPECT_EQ(look.dueTone, ItemRowTone::red);
    // The course is archived and still shows, in its own colour.
    EXPECT_EQ(look.courseName, QStringLiteral("Old Latin"));
    EXPECT_EQ(look.courseColor, CoursePalette::color(5));
    // The spoken name joins the parts in order and adds the word Overdue, since a red tone alone
    // tells a screen reader nothing.
    EXPECT_EQ(look.accessibleName,
              QStringLiteral("Midterm, Exam, Old Latin, 12.5%, Room 3, Overdue, Tue, 11 Mar"));
}

TEST(ItemRowLookTest, ADoneItemIsStruckAndNeverRed)
{
    Item exam = overdueExam();
    exam.completedAt = rowNow();
    // The flag still says overdue, but completion wins: title and due label both take the
    // secondary tone.
    const ItemRowLook look = ItemRow{exam, std::nullopt, rowNow(), true}.look(test::berlin());
    EXPECT_EQ(look.toggleSymbol, QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(look.toggleTone, ItemRowTone::accent);
    EXPECT_EQ(look.toggleAccessibleName, QStringLiteral("Mark as not done"));
    EXPECT_TRUE(look.struck);
    EXPECT_EQ(look.titleTone, ItemRowTone::secondary);
    EXPECT_EQ(look.dueTone, ItemRowTone::secondary);
    // A course id the library cannot find shows no course part.
    EXPECT_FALSE(look.courseName.has_value());
}

TEST(ItemRowLookTest, BadgesFollowKindPriorityAndLocale)
{
    Item assignment;
    assignment.kind = Item::Kind::assignment;
    assignment.title = QStringLiteral("Essay");
    assignment.priority = Item::Priority::high;
    // A weight of zero is a value and gets a badge of 0%, while the task without a weight in the
    // first test has no badges.
    assignment.weight = 0;
    const ItemRowLook look = ItemRow{assignment, std::nullopt, rowNow(), false}.look(test::berlin());
    EXPECT_EQ(look.kindBadge, QStringLiteral("Assignment"));
    EXPECT_TRUE(look.highPriority);
    EXPECT_EQ(look.weight, QStringLiteral("0%"));
    EXPECT_TRUE(look.accessibleName.startsWith(QStringLiteral("High priority, Essay")));

    struct Case
    {
        double weight;
        const char* locale;
        const char* shown;
    };
    // At most three decimals are kept, so 12.34567 becomes 12.346, and whole numbers get no
    // decimal part. The locale picks the comma or the point. -0.0001 rounds to zero and must lose
    // its minus sign, or the row would read -0%.
    for (const Case& row : {Case{12.5, "en_GB", "12.5%"}, Case{12.5, "de_DE", "12,5%"}, Case{40, "en_GB", "40%"},
                            Case{12.34567, "en_GB", "12.346%"}, Case{100, "de_DE", "100%"},
                            Case{-0.0001, "en_GB", "0%"}}) {
        SCOPED_TRACE(row.shown);
        EXPECT_EQ(ItemRow::weightText(row.weight, QLocale(QString::fromLatin1(row.locale))),
                  QString::fromUtf8(row.shown));
    }
}

TEST(ItemRowLookTest, DueLabelsFollowTheRowsMoment)
{
    Item task;
    task.dueAt = test::at(QStringLiteral("2025-03-13 14:30"), test::berlin());
    task.dueHasTime = true;
    // The extra parentheses are needed because the preprocessor would take the commas inside the
    // braces for macro argument separators.
    EXPECT_EQ((ItemRow{task, std::nullopt, rowNow(), false}.look(test::berlin()).due),
              QStringLiteral("Tomorrow, 14:30"));
    // Labels go by calendar day, not by hours left: 14:30 on the 13th is 28.5 hours ahead of
    // rowNow() and reads Tomorrow, while from here, one minute past midnight, it reads Today.
    const Instant nextDay = test::at(QStringLiteral("2025-03-13 00:01"), test::berlin());
    EXPECT_EQ((ItemRow{task, std::nullopt, nextDay, false}.look(test::berlin()).due), QStringLiteral("Today, 14:30"));
}

class ItemRowPaintTest : public ::testing::Test
{
protected:
    static QImage render(const ItemRowLook& look)
    {
        const ItemRowGeometry geometry;
        QImage image(420, geometry.itemHeight(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Without this fill two renders of one look could
        // differ, and hasColour() could find colours that were not drawn.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintItemRow(painter, QRectF(image.rect()), look, palette());
        return image;
    }

    static QPalette palette()
    {
        QPalette light;
        light.setColor(QPalette::Window, Qt::white);
        light.setColor(QPalette::Text, Qt::black);
        light.setColor(QPalette::Highlight, QColor(0, 122, 255));
        return light;
    }

    // Scans until one pixel is close enough. Each channel may be off by up to 29, which allows for
    // blended edges: for the accent 0, 122, 255 a pixel of 20, 140, 250 matches and 40, 122, 255
    // does not. Pixels with an alpha of 200 or less are skipped, so the transparent background
    // does not count.
    static bool hasColour(const QImage& image, const QColor& wanted)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = QColor::fromRgba(image.pixel(x, y));
                if (pixel.alpha() > 200 && std::abs(pixel.red() - wanted.red()) < 30 &&
                    std::abs(pixel.green() - wanted.green()) < 30 && std::abs(pixel.blue() - wanted.blue()) < 30)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(ItemRowPaintTest, RowsDrawTheirStateInColour)
{
    const Item exam = overdueExam();
    const ItemRowLook overdue = ItemRow{exam, archivedCourse(*exam.groupID), rowNow(), true}.look(test::berlin());
    const ItemRowLook onTime = ItemRow{exam, std::nullopt, rowNow(), false}.look(test::berlin());
    Item doneExam = exam;
    doneExam.completedAt = rowNow();
    const ItemRowLook done = ItemRow{doneExam, std::nullopt, rowNow(), true}.look(test::berlin());

    const QImage overdueImage = render(overdue);
    EXPECT_FALSE(overdueImage.isNull());
    EXPECT_TRUE(hasColour(overdueImage, UiColor::red().resolve(palette())));
    EXPECT_FALSE(hasColour(render(onTime), UiColor::red().resolve(palette())));
    const QImage doneImage = render(done);
    EXPECT_TRUE(hasColour(doneImage, UiColor::accent(palette())));
    EXPECT_FALSE(hasColour(doneImage, UiColor::red().resolve(palette())));
    EXPECT_NE(render(onTime), doneImage);
    EXPECT_EQ(render(overdue), overdueImage); // the same look draws the same pixels
}

} // namespace

TEST_F(ItemRowPaintTest, BreaksInATitleOrCourseDrawAsSpaces)
{
    Item item = overdueExam();
    ItemGroup course = archivedCourse(*item.groupID);
    item.title = QStringLiteral("Essay draft");
    course.name = QStringLiteral("Old Latin");
    // The look with plain spaces is the reference; the item keeps its ids and dates below, so the
    // separators are the one difference between the pictures.
    const QImage plain = render(ItemRow{item, course, rowNow(), false}.look(test::berlin()));
    for (const QString& separator : {QStringLiteral("\n"), QStringLiteral("\r"), QString(QChar(0x2028)),
                                    QString(QChar(0x2029))}) {
        SCOPED_TRACE(static_cast<int>(separator.at(0).unicode()));
        item.title = QStringLiteral("Essay") + separator + QStringLiteral("draft");
        course.name = QStringLiteral("Old") + separator + QStringLiteral("Latin");
        EXPECT_EQ(render(ItemRow{item, course, rowNow(), false}.look(test::berlin())), plain);
    }
}
} // namespace wren
