/*
 * Checks how a flat list of calendars is split into source groups for the chooser, without any
 * widget or model. Groups are sorted by source title, while the calendars inside each one keep the
 * order they came in.
 */
#include "support/WrenTest.h"

#include "Features/Calendar/ChooserSources.h"

using namespace wren;

namespace {

CalendarInfo sourcedCalendar(const QString& id, const QString& source)
{
    // The id doubles as the title, since grouping looks at the source alone.
    return CalendarInfo{id, id, source, {}};
}

// Reads the groups as the headings a person sees, so the group with an empty source appears as
// "Other".
QStringList chooserHeadingOrder(const QList<SourceGroup>& groups)
{
    QStringList order;
    for (const SourceGroup& group : groups)
        order.append(ChooserSources::heading(group.sourceTitle));
    return order;
}

} // namespace

TEST(ChooserSourcesTest, EmptySourceFirstThenCodePointOrderNotTheLocale)
{
    const QList<SourceGroup> groups = ChooserSources::grouped(
        {sourcedCalendar(QStringLiteral("a"), QStringLiteral("nextcloud")), sourcedCalendar(QStringLiteral("b"), QStringLiteral("Google")),
         sourcedCalendar(QStringLiteral("c"), QStringLiteral("On My Computer")), sourcedCalendar(QStringLiteral("d"), QString()),
         sourcedCalendar(QStringLiteral("e"), QStringLiteral("work")), sourcedCalendar(QStringLiteral("f"), QStringLiteral("Work"))});
    // By code point W (87) comes before n (110) and w (119), so "Work" and "work" are separate
    // groups with "nextcloud" between them.
    EXPECT_EQ(chooserHeadingOrder(groups), (QStringList{QStringLiteral("Other"), QStringLiteral("Google"),
                                                QStringLiteral("On My Computer"), QStringLiteral("Work"),
                                                QStringLiteral("nextcloud"), QStringLiteral("work")}));
}

TEST(ChooserSourcesTest, GroupsKeepTheModelsOrderAndExactTitles)
{
    // "z" comes before "a" and must stay there, though its group is interrupted by another source.
    const QList<SourceGroup> groups = ChooserSources::grouped(
        {sourcedCalendar(QStringLiteral("z"), QStringLiteral("Uni")), sourcedCalendar(QStringLiteral("m"), QStringLiteral("Uni ")),
         sourcedCalendar(QStringLiteral("a"), QStringLiteral("Uni"))});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].sourceTitle, QStringLiteral("Uni"));
    ASSERT_EQ(groups[0].calendars.size(), 2);
    EXPECT_EQ(groups[0].calendars[0].id, QStringLiteral("z"));
    EXPECT_EQ(groups[0].calendars[1].id, QStringLiteral("a"));
    EXPECT_EQ(groups[1].sourceTitle, QStringLiteral("Uni ")) << "no trimming";
    EXPECT_TRUE(ChooserSources::grouped({}).isEmpty());
}
