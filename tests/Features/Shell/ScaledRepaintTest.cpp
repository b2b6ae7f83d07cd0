#include "Features/Shell/RootView.h"
#include "Features/Shell/RootViewFixture.h"

#include "Models/SetupModel.h"

#include <QBackingStore>
#include <QImage>

#include <cmath>

namespace wren::test {
namespace {

/// The window on a screen scaled by a fraction (125 %, 150 %), where a widget's edge can fall inside a device
/// pixel. CTest's ShellTestsAtAFractionalScale entries run these cases; they skip at a whole scale.
class ScaledRepaintTest : public RootViewFixture
{
protected:
    void SetUp() override
    {
        const double ratio = qApp->devicePixelRatio();
        if (ratio == std::floor(ratio))
            GTEST_SKIP() << "Runs at a fractional scale: CTest's ShellTestsAtAFractionalScale entries.";
        start(CalendarAccess::granted);
        m_model->setup()->setShowing(false);
    }

    /// Lays out and paints what the window asked for, as the event loop delivers it.
    static void paintPending()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
    }

    /// The pixels of `window` that what the window shows differs in from what it paints afresh.
    static int stalePixels(QWidget& window)
    {
        paintPending();
        const QImage shown =
            static_cast<QImage*>(window.backingStore()->paintDevice())->convertToFormat(QImage::Format_RGB32);
        const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != fresh.size())
            return shown.width() * shown.height();
        int stale = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                stale += shown.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
        }
        return stale;
    }
};

} // namespace

// The garden card's middle claims its pixels whole and paints them itself, so Qt paints nothing beneath it. At
// 125 % the card's edge fell inside a device pixel it claimed, and a line of the Calendar's day header stayed on
// the Focus page (at 4 of 6 window sizes near the smallest).
TEST_F(ScaledRepaintTest, AtAFractionalScaleThePageBeforeLeavesNothingBehind)
{
    for (int shrink = 0; shrink < 6; ++shrink) {
        SCOPED_TRACE(shrink);
        RootView& root = show(Page::Calendar);
        root.resize(760 - shrink, 560 - shrink);
        paintPending();
        show(Page::Focus);
        EXPECT_EQ(stalePixels(root), 0);
    }
}

} // namespace wren::test
