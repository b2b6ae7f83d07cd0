/*
 * Pins the exact results of the setup screens' blank check and habit captions.
 */
#include "support/WrenTest.h"

#include "Features/Setup/SetupText.h"

namespace wren {
namespace {

TEST(SetupTextTest, OnlySpacesAndTabsCountAsBlank)
{
    EXPECT_TRUE(SetupText::isBlank(QString()));
    EXPECT_TRUE(SetupText::isBlank(QStringLiteral(" \t ")));
    // A newline counts as content, so a check built on QString::trimmed() would fail here.
    EXPECT_FALSE(SetupText::isBlank(QStringLiteral(" \n ")));
    EXPECT_FALSE(SetupText::isBlank(QStringLiteral(" a ")));
}

TEST(SetupTextTest, CaptionsMentionFocusOnlyForHabitsThatTickFromIt)
{
    // Drafts are picked by position, so reordering the suggestions breaks these expectations.
    const QList<HabitDraft>& drafts = HabitDraft::suggestions();
    EXPECT_EQ(SetupText::habitCaption(drafts.at(1)), QStringLiteral("3 days a week · bad day: 10 min walk or stretch"));
    EXPECT_EQ(SetupText::habitCaption(drafts.at(3)),
              QStringLiteral("6 days a week · bad day: Phone away at your set time"));
}

} // namespace
} // namespace wren
