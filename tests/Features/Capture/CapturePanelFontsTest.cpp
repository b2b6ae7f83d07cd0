#include "support/WrenTest.h"

#include "support/DesktopFonts.h"
#include "support/EventLoop.h"
#include "support/FakeCompositingMonitor.h"
#include "support/LayoutCheck.h"

#include "Features/Capture/CaptureDraft.h"
#include "Features/Capture/CapturePanel.h"
#include "Features/Capture/CaptureView.h"
#include "Features/Capture/SubmitTextView.h"
#include "Models/FeatureModelFixture.h"
#include "WrenCore/GroupDraft.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace wren {
namespace {

class CapturePanelFontsTest : public test::FeatureModelFixture,
                              public ::testing::WithParamInterface<test::DesktopFontCase>
{
protected:
    CaptureDraft m_draft;
};

// The box at the desktops' fonts: a three-line capture shows whole, its first line (with the "!" and the course
// code) in sight; beside a long title and a long course name the preview keeps the kind, the due day and the
// priority whole; nothing in the box is cut or covered.
TEST_P(CapturePanelFontsTest, ThreeLinesInViewAndThePreviewKeepsKindDueDayAndPriority)
{
    WREN_USE_DESKTOP_FONT(GetParam());
    ASSERT_EQ(m_library->save(GroupDraft(QStringLiteral("Introduction to Computer Science and Programming Methodology"),
                                         QStringLiteral("CS101"), std::nullopt),
                              std::nullopt),
              std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return m_library->activeGroups().size() == 1; }));
    test::FakeCompositingMonitor compositing(true);
    CapturePanel panel(
        m_draft, *m_library, m_clock, [] { return test::berlin(); }, &compositing);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    SubmitTextView& field = *panel.view()->field();
    m_draft.setText(QStringLiteral("!CS101 read chapter 3\nand the notes\nby friday"));
    field.moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    EXPECT_EQ(field.verticalScrollBar()->maximum(), 0) << "of " << field.blockCount() << " lines, not all shown";
    EXPECT_EQ(field.verticalScrollBar()->value(), 0);

    m_draft.setText(QStringLiteral("!CS101 read the whole textbook chapter on functional and logic programming by "
                                   "friday"));
    const QLabel* label = panel.view()->statusLabel();
    ASSERT_TRUE(test::waitUntil([&] { return label->width() > 0 && label->text().contains(QStringLiteral("…")); }));
    const QString shown = label->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("” · Task · "))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" · due Fri, 14 Mar · High priority"))) << shown.toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());

    const QStringList faults = test::layoutFaults(panel);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fonts, CapturePanelFontsTest, ::testing::ValuesIn(test::desktopFonts), test::desktopFontName);

} // namespace
} // namespace wren
