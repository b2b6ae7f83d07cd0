/*
 * Checks how GraceNotifier turns warnings, clears and permission requests into calls on a fake
 * notification center. Warnings are posted and removed under the one identifier given at
 * construction, so a test can look at the ordered calls, the full posts or what is still shown.
 * Permission answers are observed through the captured log.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Feedback/GraceNotifier.h"
#include "support/FakeNotificationCenter.h"
#include "support/LogCapture.h"

using namespace wren;
using wren::test::FakeNotificationCenter;

namespace {

class GraceNotifierTest : public ::testing::Test
{
protected:
    FakeNotificationCenter center;
    // Must stay below center: members are initialised in declaration order, and the notifier is
    // built from the center.
    GraceNotifier notifier{center, QStringLiteral("wrenfold.grace-warning")};
};

} // namespace

TEST_F(GraceNotifierTest, WarningNamesTheSiteOrTheAllowedApps)
{
    notifier.showWarning(10, QStringLiteral("youtube.com"));
    notifier.showWarning(10, std::nullopt);
    // posts() keeps history, so two warnings with the same identifier count as two here, although
    // the later one replaces the earlier in shown().
    ASSERT_EQ(center.posts().size(), 2u);
    const auto expected = std::vector<FakeNotificationCenter::Post>{
        {QStringLiteral("wrenfold.grace-warning"), QStringLiteral("Your tree is in danger"),
         QStringLiteral("youtube.com is on your blocked list. Leave it within 10 seconds or your tree dies."), true,
         true},
        {QStringLiteral("wrenfold.grace-warning"), QStringLiteral("Your tree is in danger"),
         QStringLiteral("Return to an allowed app within 10 seconds or your tree dies."), true, true},
    };
    EXPECT_EQ(center.posts(), expected);
    notifier.showWarning(7, std::nullopt);
    EXPECT_EQ(center.posts().back().body, "Return to an allowed app within 7 seconds or your tree dies.");
}

TEST_F(GraceNotifierTest, LeavingTwiceShowsOneWarningAndComingBackRemovesIt)
{
    notifier.showWarning(10, std::nullopt);
    notifier.clearWarning();
    EXPECT_TRUE(center.shown().isEmpty());
    notifier.showWarning(10, QStringLiteral("reddit.com"));
    EXPECT_EQ(center.shown().size(), 1);
    notifier.clearWarning();
    notifier.clearWarning(); // harmless with nothing shown
    EXPECT_TRUE(center.shown().isEmpty());
    // The second clear still sends its remove, so the notifier does not skip the call when nothing
    // is shown. A check added there would shorten this list.
    EXPECT_EQ(center.calls(), QStringList({"post wrenfold.grace-warning", "remove wrenfold.grace-warning",
                                           "post wrenfold.grace-warning", "remove wrenfold.grace-warning",
                                           "remove wrenfold.grace-warning"}));
}

TEST_F(GraceNotifierTest, PermissionAnswerIsLogged)
{
    wren::test::LogCapture log("app.wrenfold.notifications");

    // The answer is set up before each request, because requestPermission() is what fetches and
    // logs it. A missing error is written as "nil", and a refusal produces a line just as a grant
    // does.
    center.setAuthorization(true, std::nullopt);
    notifier.requestPermission();
    center.setAuthorization(false, QStringLiteral("no notification server"));
    notifier.requestPermission();

    EXPECT_EQ(log.take(), QStringList({"Notification permission granted: true, error: nil",
                                       "Notification permission granted: false, error: no notification server"}));
}
