#include "Features/Shell/RootView.h"

#include "App/AppModelFixture.h"
#include "Features/Focus/FocusView.h"
#include "Features/Shell/PlaceholderPage.h"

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
    RootView root(*model, revealer(), pages);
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
    RootView root(*model, revealer());
    model->setPage(Page::Focus);
    EXPECT_NE(qobject_cast<FocusView*>(root.pageView()), nullptr);
    EXPECT_EQ(root.windowTitle(), QStringLiteral("Focus \u2014 Wrenfold"));
}

} // namespace wren::test
