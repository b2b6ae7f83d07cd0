#include "support/WrenTest.h"

#include "support/DesktopFonts.h"
#include "support/EventLoop.h"

#include "App/AppDelegate.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModelFixture.h"
#include "Models/LibraryModel.h"
#include "Models/SetupModel.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

namespace wren {
namespace {

class PagesFitFontsTest : public test::AppModelFixture, public ::testing::WithParamInterface<test::DesktopFontCase>
{
protected:
    ~PagesFitFontsTest() override
    {
        m_window.reset();
        m_model.reset();
    }

    AppDelegate m_delegate{[] {}};
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<MainWindow> m_window;
};

// The smallest window at the desktops' fonts: every page is as narrow as the window, so nothing scrolls
// sideways, and every button of the page shows within it. The tasks page went wider, with its "+" out of view and
// the due dates cut at the window's edge.
TEST_P(PagesFitFontsTest, EveryPageFitsTheSmallestWindowsWidth)
{
    WREN_USE_DESKTOP_FONT(GetParam());
    m_model = makeModel();
    m_model->setup()->setShowing(false);
    LibraryModel& library = *m_model->library();
    ASSERT_EQ(library.save(GroupDraft(QStringLiteral("Introduction to Computer Science"), QString(), std::nullopt),
                           std::nullopt),
              std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return library.activeGroups().size() == 1; }));
    m_window = std::make_unique<MainWindow>(*m_model, m_services.shell(), m_delegate);
    m_window->resize(MainWindow::minimumWidth, MainWindow::minimumHeight);
    m_window->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_window->size(), QSize(MainWindow::minimumWidth, MainWindow::minimumHeight));

    for (const Page page : Pages::all()) {
        SCOPED_TRACE(Pages::title(page).toStdString());
        m_model->setPage(page);
        // The page's header settles its rows over a few layout passes.
        for (int pass = 0; pass < 4; ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        auto* scroll = m_window->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
        ASSERT_NE(scroll, nullptr);
        QWidget* shown = scroll->widget();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
            << "the page is " << shown->width() << " wide, its view " << scroll->viewport()->width()
            << "; it needs " << shown->minimumSizeHint().width();
        const QRect view(scroll->viewport()->mapTo(m_window.get(), QPoint(0, 0)), scroll->viewport()->size());
        for (const QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->window() != m_window.get())
                continue;
            const QRect placed(button->mapTo(m_window.get(), QPoint(0, 0)), button->size());
            // Across: within the view; a page may run on below the fold, where it scrolls.
            EXPECT_TRUE(placed.left() >= view.left() && placed.right() <= view.right())
                << button->metaObject()->className() << " \"" << button->text().toStdString() << "\" "
                << button->objectName().toStdString() << " at " << placed.left() << ".." << placed.right()
                << " in " << view.left() << ".." << view.right();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, PagesFitFontsTest, ::testing::ValuesIn(test::desktopFonts), test::desktopFontName);

} // namespace
} // namespace wren
