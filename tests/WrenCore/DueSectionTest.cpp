/*
 * Tests how items are sorted into due sections and ordered inside them. Each section case runs
 * through both dueSectionOf and DueSectionRule, which have to agree. The ordering tests build on
 * that: soonestFirst defines the order, sortedOrder must reproduce its stable sort, and sections
 * must cut that same order into non-empty groups. Results depend on the "now" passed in and on the
 * calendar, which supplies the days and the first day of the week.
 */
#include "support/WrenTest.h"

#include "TaskTestSupport.h"

#include "WrenCore/DueSection.h"
#include "WrenCore/ItemOrdering.h"
#include "WrenCore/TextRules.h"

namespace wren {

// It belongs directly in wren, where argument-dependent lookup searches for a DueSection; static
// keeps it local to this translation unit.
static void PrintTo(DueSection section, std::ostream* os)
{
    *os << "DueSection(" << static_cast<int>(section) << ')';
}

// A namespace of its own keeps the using-declarations below out of the other tests in its unity batch.
namespace dueSectionTests {
namespace {

using namespace test::tasks;
using enum DueSection;

// Both due and now are wall times in the row's own calendar. The defaults stand for Wednesday
// morning and weeks from Monday.
struct SectionCase
{
    const char* due; // null: no due date
    bool hasTime;
    DueSection expected;
    const char* now = "2025-03-12 10:00";
    bool american = false;
};

TEST(DueSection, ofItems)
{
    // With a time set the moment decides: 09:59 is overdue at 10:00. Without one the day decides,
    // so 09:59 is still today. The week ends before its next first weekday, so Sunday the 16th is
    // this week in the Monday calendar and already later in the Sunday one. On 30 March, midnight
    // plus 24 hours would be 01:00 on the 31st, and an item due at 00:00 that day would wrongly
    // count as today.
    const SectionCase rows[] = {
        {"2025-03-12 09:59", true, overdue},
        {"2025-03-12 10:00", true, today}, // due exactly now is not yet past
        {"2025-03-12 09:59", false, today},
        {"2025-03-12 00:00", false, today},
        {"2025-03-12 23:59", false, today},
        {"2025-03-12 00:00", false, today, "2025-03-12 23:59"},
        {"2025-03-11 00:00", false, overdue},
        {"2025-03-11 23:59", false, overdue},
        {"2025-03-13 09:00", true, thisWeek},
        {"2025-03-16 23:59", true, thisWeek},
        {"2025-03-17 00:00", false, later},
        {"2026-01-01 00:00", false, later},
        {nullptr, true, noDate},
        // Weeks from Sunday.
        {"2025-03-15 00:00", false, thisWeek, "2025-03-12 10:00", true},
        {"2025-03-16 00:00", false, later, "2025-03-12 10:00", true},
        {"2025-03-16 00:00", false, later, "2025-03-15 10:00", true},
        {"2025-03-22 00:00", false, thisWeek, "2025-03-16 10:00", true},
        // Monday weeks: next Monday seen on Sunday.
        {"2025-03-17 00:00", false, later, "2025-03-16 10:00"},
        // The 23-hour day the clocks go forward on, and the day after it.
        {"2025-03-30 23:30", true, today, "2025-03-30 10:00"},
        {"2025-03-31 00:00", false, later, "2025-03-30 10:00"},
        {"2025-03-29 23:59", false, overdue, "2025-03-30 00:00"},
    };
    for (const SectionCase& row : rows) {
        SCOPED_TRACE(::testing::Message() << (row.due ? row.due : "none") << " time " << row.hasTime << " now "
                                          << row.now << (row.american ? " en_US" : " en_GB"));
        const Calendar& calendar = row.american ? us() : gb();
        Item i = item("x", row.due, row.hasTime);
        // Sets the due moment again from the row's calendar, so that due and now are read in the
        // same one.
        if (row.due)
            i.dueAt = local(row.due, calendar);
        EXPECT_EQ(dueSectionOf(i, local(row.now, calendar), calendar), row.expected);
        EXPECT_EQ(DueSectionRule(local(row.now, calendar), calendar).sectionOf(i), row.expected);
    }
}

TEST(DueSection, rawValuesAreDisplayPositions)
{
    // The loop below indexes up to 4, so a wrong size has to stop the test here.
    ASSERT_EQ(allDueSections.size(), 5u);
    for (int raw = 0; raw < 5; ++raw) {
        EXPECT_EQ(static_cast<int>(allDueSections[size_t(raw)]), raw);
        EXPECT_EQ(fromRaw<DueSection>(raw), allDueSections[size_t(raw)]);
    }
    EXPECT_EQ(fromRaw<DueSection>(-1), std::nullopt);
    EXPECT_EQ(fromRaw<DueSection>(5), std::nullopt);
    // Comparing two sections follows their display positions, with undated items last.
    EXPECT_LT(overdue, today);
    EXPECT_LT(later, noDate);
}

TEST(ItemOrdering, sectionsGroupInDisplayOrderAndSkipEmptyOnes)
{
    const QList<Item> items{
        item("undated"),
        item("next month", "2025-04-12 10:00"),
        item("late", "2025-03-10 10:00", false),
        item("friday", "2025-03-14 10:00"),
        item("thursday", "2025-03-13 10:00"),
    };
    const QList<ItemSection> sections = ItemOrdering::sections(items, local("2025-03-12 10:00"), gb());
    // Nothing is due on the 12th itself, so today is left out and four of the five sections
    // remain.
    ASSERT_EQ(sections.size(), 4);
    EXPECT_EQ(sections[0].section, overdue);
    EXPECT_EQ(sections[1].section, thisWeek);
    EXPECT_EQ(titles(sections[1].items), QStringList({"thursday", "friday"}));
    EXPECT_EQ(sections[2].section, later);
    EXPECT_EQ(sections[3].section, noDate);
    EXPECT_TRUE(ItemOrdering::sections({}, local("2025-03-12 10:00"), gb()).isEmpty());
}

TEST(ItemOrdering, allUndatedGiveOnePair)
{
    const QList<Item> items{item("b"), item("a")};
    const QList<ItemSection> sections = ItemOrdering::sections(items, local("2025-03-12 10:00"), gb());
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].section, noDate);
    // With no dates and equal priority, the title decides.
    EXPECT_EQ(titles(sections[0].items), QStringList({"a", "b"}));
}

TEST(ItemOrdering, soonestFirstInsideASection)
{
    const Item high14 = item("high", "2025-03-14 12:00", true, Item::Kind::task, Item::Priority::high);
    const Item normal13 = item("normal", "2025-03-13 12:00");
    Item sameMoment = item("a, no time", "2025-03-13 12:00", false);
    sameMoment.dueAt = normal13.dueAt; // the time flag plays no part, only the stored moment
    const Item highUndated = item("zzz", nullptr, true, Item::Kind::task, Item::Priority::high);
    const QList<Item> items{highUndated, item("essay 10"), item("Essay 2"), high14, normal13, sameMoment};

    QList<Item> sorted = items;
    const TitleCollation collation(gb().locale());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Item& a, const Item& b) { return ItemOrdering::soonestFirst(a, b, collation); });
    // The earlier moment wins over priority, so "normal" on the 13th comes before "high" on the
    // 14th. At the same moment and priority the title decides, which puts "a, no time" first.
    // Undated items come last, and among them high priority leads, so "zzz" precedes the essays.
    // "Essay 2" comes before "essay 10" because numbers compare by value and case doesn't matter
    // there.
    EXPECT_EQ(titles(sorted), QStringList({"a, no time", "normal", "high", "zzz", "Essay 2", "essay 10"}));
}

TEST(ItemOrdering, equalItemsKeepInputOrder)
{
    Item first = item("Same", "2025-03-13 12:00");
    // The copy gets its own id and notes, neither of which may break the tie.
    Item second = first;
    second.id = QUuid::createUuid();
    second.notes = QStringLiteral("second");
    const QList<ItemSection> sections = ItemOrdering::sections({first, second}, local("2025-03-12 10:00"), gb());
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].items, QList<Item>({first, second}));
    const QList<ItemSection> reversed = ItemOrdering::sections({second, first}, local("2025-03-12 10:00"), gb());
    EXPECT_EQ(reversed[0].items, QList<Item>({second, first}));
    const TitleCollation collation(gb().locale());
    // Neither item comes before the other, which is what makes them a tie for the sort. If one
    // direction were true, a stable sort would no longer keep the input order.
    EXPECT_FALSE(ItemOrdering::soonestFirst(first, second, collation));
    EXPECT_FALSE(ItemOrdering::soonestFirst(second, first, collation));
}

/// The long-list order ranks titles and sorts numbers; it must give exactly what a stable sort with
/// `soonestFirst` gives, ties and all: repeated titles, titles equal but for case, numbers by value, shared
/// moments, both priorities and no date.
TEST(ItemOrdering, sortedOrderIsTheStableSortOfSoonestFirst)
{
    // The title, date and priority cycles have lengths 8, 5 and 3 with no common factor, so their
    // combinations keep changing over the 40 items. Repeats inside the first two cycles, such as
    // "Essay" and the null dates, still produce ties.
    const char* const titleCycle[] = {"Sheet 10", "sheet 2", "Essay", "Sheet 2", "essay", "\u00dcnit", "unit", "Essay"};
    const char* const dueCycle[] = {"2025-03-13 12:00", nullptr, "2025-03-11 09:00", "2025-03-13 12:00", nullptr};
    QList<Item> items;
    for (int index = 0; index < 40; ++index) {
        Item next = item(titleCycle[index % 8], dueCycle[index % 5], true, Item::Kind::task,
                         index % 3 == 0 ? Item::Priority::high : Item::Priority::normal);
        // The index marks items that may otherwise be alike in title, date and priority.
        next.notes = QString::number(index);
        items.append(next);
    }
    QList<Item> expected = items;
    const TitleCollation collation(gb().locale());
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const Item& a, const Item& b) { return ItemOrdering::soonestFirst(a, b, collation); });

    // The result holds positions in items, not items, so the list is rebuilt from them before
    // comparing.
    const std::vector<qsizetype> order = ItemOrdering::sortedOrder(items, gb().locale());
    QList<Item> got;
    for (const qsizetype position : order)
        got.append(items.at(position));
    EXPECT_EQ(got, expected);

    // Overdue, this week, no date: the sort's own order, cut into sections.
    const QList<ItemSection> sections = ItemOrdering::sections(items, local("2025-03-12 10:00"), gb());
    QList<Item> sectioned;
    for (const ItemSection& section : sections)
        sectioned += section.items;
    // Joining the sections has to give back the full order, which shows that no item was lost,
    // repeated or moved.
    EXPECT_EQ(sectioned, expected);
    // The cycle has just 11 March, 13 March and no date, so today and later stay empty and are
    // skipped.
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].section, overdue);
    EXPECT_EQ(sections[2].section, noDate);
}

} // namespace
} // namespace dueSectionTests
} // namespace wren
