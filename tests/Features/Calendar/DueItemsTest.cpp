#include "support/WrenTest.h"

#include "Features/Calendar/DueChip.h"
#include "Features/Calendar/DueItems.h"
#include "support/TestTime.h"

using namespace wren;
using test::at;

namespace {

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
