/*
 * Checks that a child ArtEnvironment shows its parent's values until it sets its own, and that the
 * app model's environment follows the desktop's reduce-motion source. The number of changed
 * signals matters as much as the values: one for a real change, none for a repeated one.
 */
#include "Models/AppModelFixture.h"
#include "support/WrenTest.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"

#include <QSignalSpy>

using namespace wren;

TEST(ArtEnvironment, AChildFollowsItsParentExceptForWhatIsSetOnIt)
{
    ArtEnvironment root;
    ArtEnvironment page(&root);
    QSignalSpy pageChanged(&page, &ArtEnvironment::changed);
    EXPECT_FALSE(page.reduceMotion());
    EXPECT_TRUE(page.windowIsVisible());
    EXPECT_EQ(page.weather(), WeatherState{});

    root.setReduceMotion(true);
    EXPECT_TRUE(page.reduceMotion());
    EXPECT_EQ(pageChanged.count(), 1);

    page.setWindowIsVisible(false);
    EXPECT_FALSE(page.windowIsVisible());
    EXPECT_TRUE(root.windowIsVisible());
    EXPECT_EQ(pageChanged.count(), 2);
    // The parent's value no longer reaches what the child set, and an unchanged value says nothing.
    root.setWindowIsVisible(true);
    page.setWindowIsVisible(false);
    EXPECT_EQ(pageChanged.count(), 2);

    page.setReduceMotion(false);
    // The root is already true here, so this alters nothing: the child's own false keeps hiding it
    // until clearOverrides() lets the root's value through again.
    root.setReduceMotion(true);
    EXPECT_FALSE(page.reduceMotion());
    page.clearOverrides();
    EXPECT_TRUE(page.reduceMotion());
    EXPECT_TRUE(page.windowIsVisible());
}

class AppArtEnvironmentTest : public wren::test::AppModelFixture
{
};

TEST_F(AppArtEnvironmentTest, FollowsTheDesktopsReduceMotionSetting)
{
    // The cast is unchecked, so the fixture must supply the fake here.
    auto& source = static_cast<wren::test::FakeReduceMotionSource&>(*m_services.reduceMotion);
    // Assigned before the model exists, so the model has to read the starting value itself.
    source.value = true;
    const auto model = makeModel();
    ArtEnvironment& environment = model->artEnvironment();
    EXPECT_TRUE(environment.reduceMotion());
    QSignalSpy changed(&environment, &ArtEnvironment::changed);
    source.set(false);
    EXPECT_FALSE(environment.reduceMotion());
    EXPECT_EQ(changed.count(), 1);
}
