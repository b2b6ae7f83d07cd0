#include "support/WrenTest.h"

#include "App/AppDelegate.h"
#include "App/AppModelFixture.h"
#include "Features/MenuBar/MenuBarItem.h"
#include "Features/Shell/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QSystemTrayIcon>

#include <memory>

namespace wren {
namespace {

QStringList texts(const QMenu& menu)
{
    QStringList titles;
    for (const QAction* action : menu.actions())
        titles.append(action->isSeparator() && action->text().isEmpty() ? QStringLiteral("---") : action->text());
    return titles;
}

QAction* entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

TEST(MenuBarItemFillTest, UserTextsShowLiterallyNotAsMnemonics)
{
    using Entry = MenuModel::Entry;
    MenuModel model;
    model.entries = {Entry::section(QStringLiteral("Tom & Jerry"), {Entry::item(QStringLiteral("Read & write"), {})}),
                     Entry::submenu(QStringLiteral("A&B"), {Entry::item(QStringLiteral("&&"), {})}),
                     Entry::text(QStringLiteral("R&D is used by another app."))};
    QMenu menu;
    MenuBarItem::fill(menu, model);
    EXPECT_EQ(texts(menu), (QStringList{QStringLiteral("Tom && Jerry"), QStringLiteral("Read && write"),
                                        QStringLiteral("A&&B"), QStringLiteral("R&&D is used by another app.")}));
    for (const QAction* action : menu.actions())
        EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty()) << action->text().toStdString();
    EXPECT_EQ(texts(*menu.actions().at(2)->menu()), QStringList{QStringLiteral("&&&&")});
    EXPECT_FALSE(menu.actions().at(3)->isEnabled());

    // A rebuild replaces everything, submenus included.
    MenuBarItem::fill(menu, MenuModel{{Entry::item(QStringLiteral("Only"), {})}});
    EXPECT_EQ(texts(menu), QStringList{QStringLiteral("Only")});
}

class MenuBarItemTest : public test::AppModelFixture
{
protected:
    ~MenuBarItemTest() override
    {
        item.reset();
        window.reset();
        model.reset();
    }

    void make()
    {
        model = makeModel();
        delegate.exitApplication = [this] { ++exits; };
        window = std::make_unique<MainWindow>(*model, delegate);
        item = std::make_unique<MenuBarItem>(*model, delegate, *window);
    }

    void choose(const QString& text)
    {
        QAction* action = entry(item->menu(), text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }

    AppDelegate delegate{[] {}};
    std::unique_ptr<AppModel> model;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MenuBarItem> item;
    int exits = 0;
};

TEST_F(MenuBarItemTest, FailedDatabaseLeavesTheWindowItemsOnly)
{
    ASSERT_TRUE(QDir().mkpath(paths().root()));
    QFile file(paths().database());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    make();
    ASSERT_TRUE(model->databaseFailure().has_value());

    EXPECT_EQ(texts(item->menu()), (QStringList{QStringLiteral("Open Wrenfold"), QStringLiteral("Settings\u2026"),
                                                QStringLiteral("Send Feedback\u2026"), QStringLiteral("---"),
                                                QStringLiteral("Quit Wrenfold")}));
    EXPECT_EQ(item->label().symbol, QStringLiteral("leaf"));
    EXPECT_EQ(item->trayIcon().toolTip(), QStringLiteral("Wrenfold"));

    choose(QStringLiteral("Quit Wrenfold"));
    EXPECT_EQ(exits, 1);
}

TEST_F(MenuBarItemTest, OpenItemsShowTheWindowOnTheirPageAndTheMenuFollowsTheSession)
{
    make();
    EXPECT_EQ(texts(item->menu()).first(), QStringLiteral("Plant 25 min"));
    model->setPage(Page::Habits);

    choose(QStringLiteral("Open Focus"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(model->page(), Page::Focus);

    choose(QStringLiteral("Send Feedback\u2026"));
    EXPECT_EQ(model->page(), Page::Home);
    EXPECT_TRUE(model->showingFeedback());

    // A start rebuilds the menu and moves the label.
    choose(QStringLiteral("Plant 25 min"));
    EXPECT_EQ(texts(item->menu()).value(1), QStringLiteral("Pause"));
    EXPECT_EQ(item->label().symbol, QStringLiteral("leaf.fill"));
    EXPECT_EQ(item->trayIcon().toolTip(), QStringLiteral("Wrenfold \u00B7 25:00"));

    model->setCaptureShortcut(CaptureShortcut::off);
    EXPECT_TRUE(texts(item->menu()).contains(QStringLiteral("Capture\u2026")));
}

} // namespace
} // namespace wren
