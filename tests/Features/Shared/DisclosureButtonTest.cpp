#include "Features/Shared/DisclosureButton.h"

#include "support/WrenTest.h"

#include <QImage>

namespace wren {
namespace {

// Open shows as a down arrow, not as a button stuck pressed in: away from the arrow and the title, an open group's
// button draws exactly what a closed one does.
TEST(DisclosureButton, AnOpenGroupIsNotDrawnPressedIn)
{
    DisclosureButton closed(QStringLiteral("Archived"));
    DisclosureButton open(QStringLiteral("Archived"));
    open.setExpanded(true);
    EXPECT_EQ(open.arrowType(), Qt::DownArrow);
    EXPECT_EQ(closed.arrowType(), Qt::RightArrow);
    closed.resize(160, 28);
    open.resize(160, 28);
    const QImage closedImage = closed.grab().toImage();
    const QImage openImage = open.grab().toImage();
    // The frame's edges and the empty end of the button.
    for (const QPoint point : {QPoint(0, 14), QPoint(1, 1), QPoint(80, 0), QPoint(80, 27), QPoint(158, 14)})
        EXPECT_EQ(openImage.pixel(point), closedImage.pixel(point)) << point.x() << "," << point.y();
}

} // namespace
} // namespace wren
