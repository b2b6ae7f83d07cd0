/*
 * Checks that the null player starts no clip and that the null notification center takes posts and
 * removals quietly and refuses authorization.
 */
#include "support/SilentWav.h"
#include "support/WrenTest.h"

#include "Platform/NotificationCenter.h"
#include "Platform/NullAudioClipPlayer.h"

using namespace wren;

TEST(NullBackEndsTest, PlayAndPostNothingAndSaySo)
{
    NullAudioClipPlayer player;
    EXPECT_EQ(player.play(test::silentWav(100), 1.0), nullptr);

    const auto center = makeNullNotificationCenter();
    center->post(QStringLiteral("wrenfold.grace-warning"), QStringLiteral("t"), QStringLiteral("b"), true, true);
    center->remove(QStringLiteral("wrenfold.grace-warning"));
    center->remove(QStringLiteral("never-posted"));
    // Both start empty, so the checks below also fail if the callback has not run by the time
    // requestAuthorization returns.
    std::optional<bool> granted;
    std::optional<QString> error;
    center->requestAuthorization([&](bool g, const std::optional<QString>& e) {
        granted = g;
        error = e;
    });
    EXPECT_EQ(granted, false);
    EXPECT_EQ(error, QStringLiteral("no notification server"));
}
