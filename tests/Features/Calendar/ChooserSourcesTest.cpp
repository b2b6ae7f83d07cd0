#include "support/WrenTest.h"

#include "Features/Calendar/ChooserSources.h"

using namespace wren;

namespace {

CalendarInfo sourced(const QString& id, const QString& source)
{
    return CalendarInfo{id, id, source, {}};
}

QStringList sourceOrder(const QList<SourceGroup>& groups)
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
        {sourced(QStringLiteral("a"), QStringLiteral("iCloud")), sourced(QStringLiteral("b"), QStringLiteral("Google")),
         sourced(QStringLiteral("c"), QStringLiteral("On My Computer")), sourced(QStringLiteral("d"), QString()),
         sourced(QStringLiteral("e"), QStringLiteral("work")), sourced(QStringLiteral("f"), QStringLiteral("Work"))});
    EXPECT_EQ(sourceOrder(groups), (QStringList{QStringLiteral("Other"), QStringLiteral("Google"),
                                                QStringLiteral("On My Computer"), QStringLiteral("Work"),
                                                QStringLiteral("iCloud"), QStringLiteral("work")}));
}

TEST(ChooserSourcesTest, GroupsKeepTheModelsOrderAndExactTitles)
{
    const QList<SourceGroup> groups = ChooserSources::grouped(
        {sourced(QStringLiteral("z"), QStringLiteral("Uni")), sourced(QStringLiteral("m"), QStringLiteral("Uni ")),
         sourced(QStringLiteral("a"), QStringLiteral("Uni"))});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].sourceTitle, QStringLiteral("Uni"));
    ASSERT_EQ(groups[0].calendars.size(), 2);
    EXPECT_EQ(groups[0].calendars[0].id, QStringLiteral("z"));
    EXPECT_EQ(groups[0].calendars[1].id, QStringLiteral("a"));
    EXPECT_EQ(groups[1].sourceTitle, QStringLiteral("Uni ")) << "no trimming";
    EXPECT_TRUE(ChooserSources::grouped({}).isEmpty());
}
