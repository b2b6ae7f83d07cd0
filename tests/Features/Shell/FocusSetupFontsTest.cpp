#include "support/WrenTest.h"

#include "support/DesktopFonts.h"
#include "support/EventLoop.h"
#include "support/LayoutCheck.h"

#include "App/AppDelegate.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/SetupView.h"
#include "Features/Shared/FitRow.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModelFixture.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Focus/SessionController.h"

#include <QCoreApplication>
#include <QLayout>

#include <memory>

namespace wren {
namespace {

class FocusSetupFontsTest : public test::AppModelFixture, public ::testing::WithParamInterface<test::DesktopFontCase>
{
protected:
    ~FocusSetupFontsTest() override
    {
        m_window.reset();
        m_model.reset();
    }

    AppDelegate m_delegate{[] {}};
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<MainWindow> m_window;
};

// The smallest window, at the desktops' fonts: the shop capsule and the course menu stay below the garden card
// with the full spacing, beside each other or stacked for a long course name, and every row after keeps its
// spacing too; the page yields the padding around the column and the garden's height above its least instead.
TEST_P(FocusSetupFontsTest, TheRowUnderTheGardenKeepsItsSpacingInTheSmallestWindow)
{
    WREN_USE_DESKTOP_FONT(GetParam());
    m_model = makeModel();
    LibraryModel& library = *m_model->library();
    for (const char* name : {"Maths", "Introduction to Computer Science and Programming Methodology"})
        ASSERT_EQ(library.save(GroupDraft(QString::fromUtf8(name), QString(), std::nullopt), std::nullopt),
                  std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return library.activeGroups().size() == 2; }));
    m_window = std::make_unique<MainWindow>(*m_model, m_services.shell(), m_delegate);
    m_window->resize(MainWindow::minimumWidth, MainWindow::minimumHeight);
    m_window->show();
    m_model->setPage(Page::Focus);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_window->size(), QSize(MainWindow::minimumWidth, MainWindow::minimumHeight));
    auto* view = m_window->findChild<SetupView*>();
    ASSERT_NE(view, nullptr);

    for (const ItemGroup& course : library.activeGroups()) {
        SCOPED_TRACE(course.name.toStdString());
        m_model->focus()->controller().setSelectedGroupID(course.id);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();

        const QRect card = view->garden().cardGeometry();
        const QLayout* layout = view->layout();
        int above = card.bottom();
        for (int i = 1; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->isEmpty() || item->spacerItem() != nullptr)
                continue;
            EXPECT_GE(item->geometry().top() - above - 1, SetupView::spacing) << i;
            above = item->geometry().bottom();
        }
        EXPECT_LE(above, view->rect().bottom());
        // What the row shows lies inside it, whichever way it stands.
        FitRow& row = view->shopRow();
        for (QWidget* shown : {row.first(), row.second()}) {
            const QRect placed(shown->mapTo(view, QPoint(0, 0)), shown->size());
            EXPECT_GT(placed.top(), card.bottom() + SetupView::spacing) << test::describeWidget(*shown).toStdString();
            EXPECT_TRUE(row.rect().contains(shown->geometry())) << test::describeWidget(*shown).toStdString();
        }
        const QStringList faults = test::layoutFaults(*view);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FocusSetupFontsTest, ::testing::ValuesIn(test::desktopFonts), test::desktopFontName);

} // namespace
} // namespace wren
