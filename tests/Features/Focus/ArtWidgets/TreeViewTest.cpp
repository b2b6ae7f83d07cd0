/*
 * Checks TreeView as a widget: the room around its drawing, how showing and hiding it reaches its
 * animator, the accessible name it speaks, and when it has to render its still frame again. The
 * tests feed it through setInputs and read the outcome back from the view or its animator. The
 * fake clock is not advanced here, so no rerender can be put down to passing time.
 */
#include "support/WrenTest.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/ArtWidgets/TreeAnimator.h"
#include "Features/Focus/ArtWidgets/TreeView.h"

#include <QImage>
#include <QSignalSpy>

using namespace wren;
using wren::test::FakeClock;

namespace {

TreeInputs plantInputs(double progress, TreeSpecies species, bool isDead = false, bool sways = false)
{
    TreeInputs inputs;
    inputs.progress = progress;
    inputs.species = species;
    inputs.isDead = isDead;
    inputs.sways = sways;
    return inputs;
}

class TreeViewTest : public testing::Test
{
protected:
    FakeClock m_clock{Instant::fromReferenceSeconds(789'000'000)};
    ArtEnvironment m_environment;
};

} // namespace

TEST_F(TreeViewTest, ShowsItsFrameWithRoomAroundItAndTellsTheAnimatorWhenItIsShown)
{
    TreeView view(m_clock, m_environment);
    view.setInputs(plantInputs(0.3, TreeSpecies::oak, false, true));
    // The 200 by 200 frame keeps 24 at the left, top and right (24 + 200 + 24 = 248) and 56 below
    // (280 - 24 - 200).
    EXPECT_EQ(view.sizeHint(), QSize(248, 280));
    view.resize(view.sizeHint());
    EXPECT_EQ(view.frameRect(), QRectF(24, 24, 200, 200));
    EXPECT_FALSE(view.animator().isShown());
    EXPECT_EQ(view.animator().timerInterval(), std::nullopt);

    view.show();
    EXPECT_TRUE(view.animator().isShown());
    EXPECT_EQ(view.animator().timerInterval(), TreeAnimator::plantIntervalMs);
    view.hide();
    EXPECT_FALSE(view.animator().isShown());
    EXPECT_EQ(view.animator().timerInterval(), std::nullopt);
}

TEST_F(TreeViewTest, SpeaksItsLabel)
{
    TreeView view(m_clock, m_environment);
    view.setInputs(plantInputs(0.45, TreeSpecies::maple));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Maple, young plant, stage 3 of 5"));
    view.setInputs(plantInputs(0.45, TreeSpecies::maple, true));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Dead Maple"));
    view.setInputs(plantInputs(0.2, TreeSpecies::yorkie));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Baby Yorkie"));

    auto* animator = new TreeAnimator(m_clock, m_environment);
    animator->setInputs(plantInputs(1, TreeSpecies::bee));
    // The scene gets no inputs of its own, so its accessible name can only come from the content's
    // label.
    GardenScene garden(m_clock, m_environment, {});
    garden.setContent(animator);
    EXPECT_EQ(garden.accessibleName(), QStringLiteral("Fully grown Bee"));
}

TEST_F(TreeViewTest, KeepsTheStillFrameUntilSomethingChanges)
{
    TreeView view(m_clock, m_environment);
    view.setInputs(plantInputs(0.3, TreeSpecies::oak));
    view.resize(view.sizeHint());
    const QImage first = view.grab().toImage();
    // Nothing changed since the first grab, so this one must reuse the kept frame and leave the
    // count at 1.
    view.grab();
    EXPECT_EQ(view.stillFrameRenders(), 1);

    // Only the species differs, at equal progress, so the kept frame has to depend on more than
    // growth.
    view.setInputs(plantInputs(0.3, TreeSpecies::tulip));
    const QImage tulip = view.grab().toImage();
    EXPECT_EQ(view.stillFrameRenders(), 2);
    EXPECT_NE(tulip, first);

    view.resize(300, 300);
    view.grab();
    EXPECT_EQ(view.stillFrameRenders(), 3);
    QPalette dark = view.palette();
    dark.setColor(QPalette::Window, Qt::black);
    view.setPalette(dark);
    view.grab();
    EXPECT_EQ(view.stillFrameRenders(), 4);
}
