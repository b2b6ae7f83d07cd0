/*
 * Checks which open items the calendar lists under a day, in what order, and what help text and
 * symbol a due chip carries. The selection tests build items from Berlin wall-clock texts, pass
 * them with a day's midnight to DueItems, and compare the answer with a hand-written list or with
 * a reference sort made in the test. The day and the due texts must be read in the same time zone,
 * or items near midnight would fall on the wrong day.
 */
#include "support/WrenTest.h"

#include "Features/Calendar/DueChip.h"
#include "Features/Calendar/DueItems.h"
#include "WrenCore/ItemOrdering.h"
#include "WrenCore/TextRules.h"
#include "support/TestTime.h"

#include <algorithm>

using namespace wren;
using test::at;

namespace {

// With no due text, dueAt stays unset. Each call draws a new random id, so two items with the same
// title and time still carry different ids.
Item dueItemsFixture(const QString& title, std::optional<QString> due, Item::Priority priority = Item::Priority::normal)
{
    Item item;
    item.id = QUuid::createUuid();
    item.title = title;
    item.priority = priority;
    if (due)
        item.dueAt = at(*due, test::berlin());
    return item;
}

QStringList dueItemTitles(const QList<Item>& items)
{
    QStringList result;
    for (const Item& item : items)
        result.append(item.title);
    return result;
}

} // namespace

TEST(DueItemsTest, OnlyThatDaySoonestFirstThenHighPriorityThenNaturalTitleOrder)
{
    // The input is out of order and probes both ends of the day: 00:00 on the 12th belongs to it,
    // while 23:59 on the 11th and 00:00 on the 13th do not.
    const QList<Item> open{
        dueItemsFixture(QStringLiteral("late"), QStringLiteral("2025-03-12 23:30")),
        dueItemsFixture(QStringLiteral("Essay 10"), QStringLiteral("2025-03-12 12:00")),
        dueItemsFixture(QStringLiteral("Essay 2"), QStringLiteral("2025-03-12 12:00")),
        dueItemsFixture(QStringLiteral("urgent"), QStringLiteral("2025-03-12 12:00"), Item::Priority::high),
        dueItemsFixture(QStringLiteral("untimed"), QStringLiteral("2025-03-12 00:00")),
        dueItemsFixture(QStringLiteral("tomorrow"), QStringLiteral("2025-03-13 00:00")),
        dueItemsFixture(QStringLiteral("yesterday night"), QStringLiteral("2025-03-11 23:59")),
        dueItemsFixture(QStringLiteral("no date"), std::nullopt),
    };
    const Instant day = at(QStringLiteral("2025-03-12 00:00"), test::berlin());
    // Three items tie at 12:00. High priority puts "urgent" first, then "Essay 2" precedes "Essay
    // 10" because 2 is less than 10, although plain character order would reverse them.
    EXPECT_EQ(dueItemTitles(DueItems::on(open, day, test::berlin())),
              (QStringList{QStringLiteral("untimed"), QStringLiteral("urgent"), QStringLiteral("Essay 2"),
                           QStringLiteral("Essay 10"), QStringLiteral("late")}));
}

TEST(DueItemsTest, ChipHelpNamesTheKindAndTheCourse)
{
    ItemGroup psychology;
    psychology.name = QStringLiteral("Psychology");
    EXPECT_EQ(DueChip::helpText(Item::Kind::exam, psychology), QStringLiteral("Exam due · \u2068Psychology\u2069"));
    EXPECT_EQ(DueChip::helpText(Item::Kind::task, std::nullopt), QStringLiteral("Task due"));
    EXPECT_EQ(DueChip::helpText(Item::Kind::assignment, std::nullopt), QStringLiteral("Assignment due"));
    EXPECT_EQ(DueChip::symbol(Item::Kind::assignment), QStringLiteral("doc.text.fill"));
    EXPECT_EQ(DueChip::symbol(Item::Kind::exam), QStringLiteral("graduationcap.fill"));
}

TEST(DueItemsTest, BusyDayKeepsTheOrderOfAStableSortWithTheCollator)
{
    // A day as the big semesters make it: few due moments, repeated titles, and titles the collator ranks apart
    // only by case, accent or number.
    const QStringList titles{QStringLiteral("Essay 10"), QStringLiteral("Essay 2"), QStringLiteral("essay 2"),
                             QStringLiteral("Élan"),     QStringLiteral("elan"),    QStringLiteral("Read"),
                             QStringLiteral("Read")};
    const QStringList times{QStringLiteral("2025-03-12 09:00"), QStringLiteral("2025-03-12 23:59"),
                            QStringLiteral("2025-03-13 09:00")};
    QList<Item> open;
    // Seven titles in a row share a due moment, which then moves on. Items 21 and 42 are both
    // "Essay 10" at 09:00 with normal priority, a full tie. In total 84 items fall on the 12th and
    // 36 on the 13th.
    for (int index = 0; index < 120; ++index) {
        Item item = dueItemsFixture(titles[index % titles.size()], times[(index / 7) % times.size()],
                                    index % 11 == 0 ? Item::Priority::high : Item::Priority::normal);
        item.notes = QString::number(index);
        open.append(item);
    }
    const Instant day = at(QStringLiteral("2025-03-12 00:00"), test::berlin());
    const Calendar calendar = test::berlin();

    QList<Item> expected;
    for (const Item& item : open) {
        // Dereferencing dueAt relies on the loop above giving each item a due moment.
        if (calendar.isSameDay(*item.dueAt, day))
            expected.append(item);
    }
    const TitleCollation collation(calendar.locale());
    // A stable sort keeps tied items in input order, so 21 stays before 42. With std::sort the
    // order of ties would be unspecified and the expected list with it.
    std::stable_sort(expected.begin(), expected.end(), [&collation](const Item& a, const Item& b) {
        return ItemOrdering::soonestFirst(a, b, collation);
    });
    EXPECT_EQ(DueItems::on(open, day, calendar), expected);

    const Instant nextDay = at(QStringLiteral("2025-03-13 00:00"), test::berlin());
    // onDays must return one list per requested day, in the order asked, each equal to what a
    // single-day call gives.
    EXPECT_EQ(DueItems::onDays(open, {day, nextDay}, calendar),
              (QList<QList<Item>>{expected, DueItems::on(open, nextDay, calendar)}));
}
