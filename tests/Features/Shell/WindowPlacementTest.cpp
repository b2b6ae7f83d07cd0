#include "support/WrenTest.h"

#include "Features/Shell/WindowPlacement.h"

#include <QWidget>

namespace wren {
namespace {

struct ReachCase
{
    const char* name;
    QRect frame;
    bool reachable;
};

TEST(WindowPlacementTest, AWindowIsReachableWhileItsTitleBarIsOnAScreen)
{
    // A laptop screen and, to its right, a larger one starting at x = 1920.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 2560, 1440)};
    const ReachCase cases[] = {
        {"on the first screen", QRect(100, 80, 1000, 680), true},
        {"on the second screen", QRect(2500, 600, 1000, 680), true},
        {"across both", QRect(1500, 100, 1000, 680), true},
        {"mostly off the left edge", QRect(-880, 100, 1000, 680), true},
        {"all but a sliver off the left edge", QRect(-950, 100, 1000, 680), false},
        {"below the first screen, beside the taller second", QRect(100, 1200, 1000, 680), false},
        {"below the taller second screen", QRect(2500, 1500, 1000, 680), false},
        {"title bar above the top", QRect(100, -300, 1000, 680), false},
        {"where a removed third screen was", QRect(5000, 100, 1000, 680), false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::reachable(c.frame, screens), c.reachable);
    }
    EXPECT_FALSE(WindowPlacement::reachable(QRect(100, 80, 1000, 680), {}));
}

// The inner rectangle is placed, the frame goes around it: the frame is what must fit, its title bar on the screen.
TEST(WindowPlacementTest, CentredFitsTheScreenWithItsFrame)
{
    // Before anything is framed, a title band above.
    EXPECT_EQ(WindowPlacement::centred(QSize(1000, 680), QRect(0, 0, 1920, 1080)), QRect(460, 216, 1000, 680));
    EXPECT_EQ(WindowPlacement::centred(QSize(1000, 680), QRect(1920, 0, 800, 600)), QRect(1920, 32, 800, 568));
    // A window manager's title bar and borders (openbox's, roughly).
    const QMargins frame(1, 23, 1, 4);
    const QRect placed = WindowPlacement::centred(QSize(1000, 900), QRect(0, 0, 1366, 768), frame);
    EXPECT_EQ(placed, QRect(183, 23, 1000, 741));
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(placed.marginsAdded(frame)));
}

TEST(WindowPlacementTest, TheSavedFrameIsReadBackAndOtherBytesGiveNothing)
{
    QWidget window;
    window.resize(900, 640);
    window.show();
    const std::optional<QRect> frame = WindowPlacement::savedFrame(window.saveGeometry());
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->size(), window.frameGeometry().size());

    for (const QByteArray& bytes : {QByteArray(), QByteArray("not a geometry"), QByteArray(64, '\xff')}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(WindowPlacement::savedFrame(bytes), std::nullopt);
    }
}

} // namespace
} // namespace wren
