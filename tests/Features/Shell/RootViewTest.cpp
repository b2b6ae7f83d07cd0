#include "Features/Shell/RootView.h"

#include "Features/Focus/FocusView.h"
#include "Features/Shared/UndoBanner.h"
#include "Features/Shell/PlaceholderPage.h"
#include "Models/AppModelFixture.h"
#include "Models/LibraryModel.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace wren::test {

class RootViewTest : public AppModelFixture
{
};

TEST_F(RootViewTest, APageMaySwitchPagesFromItsOwnButtonAndTheTitleFollows)
{
    const auto model = makeModel();
    PageRegistry pages;
    QPointer<QPushButton> button;
    pages.set(Page::Tasks, [&button](AppModel& app) -> QWidget* {
        auto* page = new QWidget;
        page->setWindowTitle(QStringLiteral("Tasks"));
        button = new QPushButton(QStringLiteral("Open the calendar"), page);
        QObject::connect(button, &QPushButton::clicked, &app, [&app] { app.setPage(Page::Calendar); });
        return page;
    });
    RootView root(*model, m_services.shell(), pages);
    root.show();
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Wrenfold"));

    model->setPage(Page::Tasks);
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Tasks \u2014 Wrenfold"));
    root.pageView()->setWindowTitle(QStringLiteral("Tasks (3)"));
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Tasks (3) \u2014 Wrenfold"));

    // The click's handler is still on the stack of the page it replaces.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(model->page(), Page::Calendar);
    EXPECT_NE(qobject_cast<PlaceholderPage*>(root.pageView()), nullptr);
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Wrenfold"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
}

TEST_F(RootViewTest, TheStandardFocusPageIsTheFocusView)
{
    const auto model = makeModel();
    RootView root(*model, m_services.shell());
    root.show(); // pages are built when seen
    model->setPage(Page::Focus);
    EXPECT_NE(qobject_cast<FocusView*>(root.pageView()), nullptr);
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Focus \u2014 Wrenfold"));
}

// Most launches never offer an undo: the banner is made at the first offer, over the page.
TEST_F(RootViewTest, TheUndoBannerIsMadeAtTheFirstOfferToUndo)
{
    const auto model = makeModel();
    RootView root(*model, m_services.shell());
    root.show();
    EXPECT_EQ(root.findChild<UndoBanner*>(), nullptr);

    ItemDraft draft;
    draft.title = QStringLiteral("Essay");
    const Item item = model->database()->addItem(draft, std::nullopt, m_clock.now());
    model->library()->deleteItem(item);
    auto* banner = root.findChild<UndoBanner*>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->shortcutEnabled());
    EXPECT_EQ(root.findChildren<UndoBanner*>().size(), 1);
}

} // namespace wren::test
