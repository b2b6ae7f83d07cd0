/*
 * Drives the tray menu and tray icon through real menus, a real main window and a session
 * controller on a clock that the tests move by hand. Two tests fill and update a bare menu from a
 * menu model; the others build the whole item through the fixture, choose entries by their text
 * and read back menu, label, tooltip and icon. Time passes in two steps: the clock advances, then
 * the controller ticks and the item reacts. The central rule is that ticks change an open menu in
 * place, while a closed menu catches up when it opens.
 */
#include "support/WrenTest.h"

#include "App/AppDelegate.h"
#include "Features/MenuBar/MenuBarItem.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModelFixture.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QPalette>
#include <QSystemTrayIcon>

#include <memory>

namespace wren {
namespace {

// Flattens one menu level into comparable strings. A separator without text becomes "---", while a
// section title, which Qt also stores as a separator, keeps its text. Submenu contents are left
// out and need a call of their own.
QStringList texts(const QMenu& menu)
{
    QStringList titles;
    for (const QAction* action : menu.actions())
        titles.append(action->isSeparator() && action->text().isEmpty() ? QStringLiteral("---") : action->text());
    return titles;
}

// Matches the stored action text exactly and returns the first hit, or null. Ampersands must be
// given in their doubled form, and entries inside a submenu are found only when that submenu is
// passed in.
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
    // A section adds its title and its items to the same level, so these three entries become four
    // actions: title, item, submenu, text. The indexes 2 and 3 used below follow from that.
    model.entries = {Entry::section(QStringLiteral("Tom & Jerry"), {Entry::item(QStringLiteral("Read & write"), {})}),
                     Entry::submenu(QStringLiteral("A&B"), {Entry::item(QStringLiteral("&&"), {})}),
                     Entry::text(QStringLiteral("R&D is used by another app."))};
    QMenu menu;
    MenuBarItem::fill(menu, model);
    EXPECT_EQ(texts(menu), (QStringList{QStringLiteral("Tom && Jerry"), QStringLiteral("Read && write"),
                                        QStringLiteral("A&&B"), QStringLiteral("R&&D is used by another app.")}));
    for (const QAction* action : menu.actions())
        EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty()) << action->text().toStdString();
    // Each ampersand is doubled on its own, also when the user's text already holds a pair: "&&"
    // is stored as "&&&&" and displays as "&&" again.
    EXPECT_EQ(texts(*menu.actions().at(2)->menu()), QStringList{QStringLiteral("&&&&")});
    EXPECT_FALSE(menu.actions().at(3)->isEnabled());

    // A rebuild replaces everything, submenus included.
    MenuBarItem::fill(menu, MenuModel{{Entry::item(QStringLiteral("Only"), {})}});
    EXPECT_EQ(texts(menu), QStringList{QStringLiteral("Only")});
}

class MenuBarItemTest : public test::AppModelFixture
{
protected:
    // Releases in the reverse order of make(): the item was given the window and the model, and
    // the window was given the model.
    ~MenuBarItemTest() override
    {
        item.reset();
        window.reset();
        model.reset();
    }

    // Builds model, window and item in the order in which each needs the one before. Files that
    // the model should find on disk must be written before this call. The exit callback is
    // replaced by a counter, so choosing Quit can be checked while the test process keeps running.
    void make()
    {
        model = makeModel();
        delegate.exitApplication = [this] { ++exits; };
        window = std::make_unique<MainWindow>(*model, m_services.shell(), delegate);
        item = std::make_unique<MenuBarItem>(*model, delegate, *window);
    }

    // Triggers a top-level entry as a click would, then runs the event loop once so that queued
    // effects are done before the caller checks anything. A missing entry ends only this helper,
    // not the calling test, because the assertion returns from the function it stands in.
    void choose(const QString& text)
    {
        QAction* action = entry(item->menu(), text);
        ASSERT_NE(action, nullptr) << text.toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }

    // Declared before the window and the item because both are given this delegate: members are
    // destroyed in reverse order, so it outlives them.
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
    // 4096 bytes of "x" lie where the database belongs, so opening it fails. This has to happen
    // before make(), which creates the model.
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
    // Starting from Habits makes the check below meaningful: the page can be Focus only because
    // the menu entry switched it.
    model->setPage(Page::Habits);

    choose(QStringLiteral("Open Focus"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(model->page(), Page::Focus);

    choose(QStringLiteral("Send Feedback\u2026"));
    EXPECT_EQ(model->page(), Page::Home);
    EXPECT_TRUE(model->showingFeedback());

    // A start rebuilds the menu and moves the label.
    choose(QStringLiteral("Plant 25 min"));
    // value(1) yields an empty string if the menu is too short, so a wrong menu fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(texts(item->menu()).value(1), QStringLiteral("Pause"));
    EXPECT_EQ(item->label().symbol, QStringLiteral("leaf.fill"));
    EXPECT_EQ(item->trayIcon().toolTip(), QStringLiteral("Wrenfold \u00B7 25:00"));

    model->setCaptureShortcut(CaptureShortcut::off);
    // No session event follows the changed setting, so the menu has to pick it up from the setting
    // alone.
    EXPECT_TRUE(texts(item->menu()).contains(QStringLiteral("Capture\u2026")));
}

TEST(MenuBarItemFillTest, UpdateChangesTextsInPlaceOnlyForTheSameShape)
{
    using Entry = MenuModel::Entry;
    int chosen = 0;
    // Builds models of one fixed shape (text, item, submenu with one item, separator) that differ
    // in their texts and in the number the item stores. The number is captured by value, so
    // "chosen" tells which model's action ran.
    const auto model = [&](const QString& status, const QString& toggle, int value) {
        return MenuModel{{Entry::text(status), Entry::item(toggle, [&chosen, value] { chosen = value; }),
                          Entry::submenu(QStringLiteral("Give Up"), {Entry::item(QStringLiteral("Sure"), {})}),
                          Entry::separator()}};
    };
    QMenu menu;
    MenuBarItem::fill(menu, model(QStringLiteral("25:00 left"), QStringLiteral("Pause"), 1));
    const QList<QAction*> before = menu.actions();
    QMenu* const submenu = before.at(2)->menu();

    ASSERT_TRUE(MenuBarItem::update(menu, model(QStringLiteral("24:59 left · paused"), QStringLiteral("Resume"), 2)));
    // The lists compare pointers, so equality proves that the very same actions are still there.
    // An open menu depends on this, since replacing an action would take away the row under the
    // pointer.
    EXPECT_EQ(menu.actions(), before);
    EXPECT_EQ(menu.actions().at(2)->menu(), submenu);
    EXPECT_EQ(texts(menu).mid(0, 2), (QStringList{QStringLiteral("24:59 left · paused"), QStringLiteral("Resume")}));
    EXPECT_FALSE(menu.actions().at(0)->isEnabled());
    // The item now does what the new model says.
    menu.actions().at(1)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen, 2);

    // Another shape is not forced into this one: nothing changes.
    EXPECT_FALSE(MenuBarItem::update(menu, MenuModel{{Entry::text(QStringLiteral("Your tree has grown!")),
                                                      Entry::item(QStringLiteral("Done"), {})}}));
    // Four entries again, with matching kinds in the last two places, but the first is an item
    // where the menu has a text, and the submenu is empty. An equal count is therefore not enough
    // for an update in place.
    EXPECT_FALSE(MenuBarItem::update(
        menu, MenuModel{{Entry::item(QStringLiteral("25:00 left"), {}), Entry::item(QStringLiteral("Pause"), {}),
                         Entry::submenu(QStringLiteral("Give Up"), {}), Entry::separator()}}));
    EXPECT_EQ(texts(menu).first(), QStringLiteral("24:59 left · paused"));
}

// The menu was rebuilt every second: an open "Give Up" submenu closed under the pointer and the click meant
// for "Give Up — Your Tree Will Die" landed on whatever lay below.
TEST_F(MenuBarItemTest, GiveUpSubmenuStaysOpenAcrossTicks)
{
    make();
    SessionController& controller = model->focus()->controller();
    choose(QStringLiteral("Plant 25 min"));
    ASSERT_TRUE(controller.isRunning());

    QMenu& menu = item->menu();
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(menu.isVisible());
    QAction* giveUp = entry(menu, QStringLiteral("Give Up"));
    ASSERT_NE(giveUp, nullptr);
    ASSERT_NE(giveUp->menu(), nullptr);
    QMenu* const submenu = giveUp->menu();
    // Highlighting the entry from code opens its submenu, as pointing at it would. The assertion
    // after it makes sure that the loop below really runs with an open submenu.
    menu.setActiveAction(giveUp);
    ASSERT_TRUE(submenu->isVisible());
    const QList<QAction*> actions = menu.actions();
    const QString status = texts(menu).first();

    // Five separate seconds give the menu five chances to be rebuilt, where one jump of five would
    // give a single one. The clock goes from 25:00 to 24:55, and the controller notices each step
    // only through tick().
    for (int second = 0; second < 5; ++second) {
        advance(1);
        controller.tick();
        QCoreApplication::processEvents();
    }

    EXPECT_EQ(menu.actions(), actions);
    EXPECT_EQ(giveUp->menu(), submenu);
    EXPECT_TRUE(submenu->isVisible());
    EXPECT_EQ(menu.activeAction(), giveUp);
    // The status row must have moved on while its action stayed the same. Without this check, a
    // menu that ignored the ticks altogether would pass the identity checks above.
    EXPECT_NE(texts(menu).first(), status);
    EXPECT_EQ(texts(menu).first(), QStringLiteral("24:55 left"));
    EXPECT_EQ(item->trayIcon().toolTip(), QStringLiteral("Wrenfold · 24:55"));

    // The click reaches the item it was meant for.
    QAction* dies = entry(*submenu, QStringLiteral("Give Up — Your Tree Will Die"));
    ASSERT_NE(dies, nullptr);
    dies->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.state().kind(), TimerState::Kind::Failed);
    EXPECT_EQ(texts(item->menu()).first(), QStringLiteral("Your tree didn't make it"));
    menu.hide();
}

TEST_F(MenuBarItemTest, AClosedMenuSkipsTheTicksAndOpensWithTheTimeOfNow)
{
    make();
    SessionController& controller = model->focus()->controller();
    choose(QStringLiteral("Plant 25 min"));
    ASSERT_TRUE(controller.isRunning());
    const QString atStart = texts(item->menu()).first();

    advance(5);
    controller.tick();
    // The rows of a closed menu may be out of date, so code that reads them after a tick must open
    // the menu first. The tooltip has no such delay and already shows 24:55.
    EXPECT_EQ(texts(item->menu()).first(), atStart) << "a closed menu costs no work a tick";
    EXPECT_EQ(item->trayIcon().toolTip(), QStringLiteral("Wrenfold \u00B7 24:55"));

    item->menu().popup(QPoint(100, 100));
    // No events are processed between popup() and this check, so the refresh has to happen while
    // the menu opens, not in a later pass of the event loop.
    EXPECT_EQ(texts(item->menu()).first(), QStringLiteral("24:55 left"));
    item->menu().hide();
}

TEST_F(MenuBarItemTest, LeftClickOpensTheMenuMiddleClickDoesNothing)
{
    make();
    // The pointer position is injected, so the place where the menu opens does not depend on the
    // real mouse.
    item->setCursorPosition([] { return QPoint(40, 30); });
    QSystemTrayIcon& tray = item->trayIcon();

    // The signal is emitted by hand in place of a click from the desktop's tray. The two ignored
    // kinds come first, while the menu is still closed, so a wrong reaction would be visible.
    Q_EMIT tray.activated(QSystemTrayIcon::MiddleClick);
    EXPECT_FALSE(item->menu().isVisible());
    Q_EMIT tray.activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(item->menu().isVisible());

    Q_EMIT tray.activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(item->menu().isVisible());
    // Either result counts as opening at the pointer: the menu covers the point, possibly after
    // being moved to fit the screen, or its corner lies exactly on it.
    EXPECT_TRUE(item->menu().geometry().contains(QPoint(40, 30)) || item->menu().pos() == QPoint(40, 30));
    EXPECT_EQ(texts(item->menu()).first(), QStringLiteral("Plant 25 min"));
    item->menu().hide();
}

// Tray icons carry no text beside them: the minutes left are drawn into the icon itself.
TEST_F(MenuBarItemTest, TrayIconCarriesTheMinutesWhileASessionRuns)
{
    make();
    SessionController& controller = model->focus()->controller();
    controller.frontmostAppChanged(QStringLiteral("app.wrenfold.Wrenfold"));
    // Renders the icon at one fixed size, so two results differ only if the drawing differs.
    const auto image = [&] { return item->trayIcon().icon().pixmap(QSize(22, 22)).toImage(); };
    const QImage idle = image();
    choose(QStringLiteral("Plant 25 min"));
    const QImage minutes25 = image();
    EXPECT_NE(minutes25, idle);

    advance(30);
    controller.tick();
    EXPECT_EQ(item->trayIcon().toolTip(), QStringLiteral("Wrenfold \u00B7 24:30"));
    const QImage minutes24 = image();
    EXPECT_NE(minutes24, minutes25);
    // 30 seconds in, 24:30 is left and the icon says 24. Another 20 seconds leave 24:10, which is
    // still 24, so the picture must stay equal pixel for pixel.
    advance(20);
    controller.tick();
    EXPECT_EQ(image(), minutes24);

    controller.giveUp();
    EXPECT_EQ(item->trayIcon().toolTip(), QStringLiteral("Wrenfold"));
    // Giving up must restore exactly the idle picture, with no trace of the badge.
    EXPECT_EQ(image(), idle);
}

// The idle app's second leaves the tray alone, so a change of panel colours must reach the icon by itself: the
// panel holds the pixmaps it was sent and gets new ones only when the icon is set again.
TEST_F(MenuBarItemTest, IdleTrayIconIsSentAgainWhenThePanelTurnsDark)
{
    make();
    SessionController& controller = model->focus()->controller();
    QSystemTrayIcon& tray = item->trayIcon();
    // The cache key identifies the icon's content: it stays the same while the icon is left alone
    // and changes when a newly made icon is set. That makes it a measure of whether the tray was
    // sent anything.
    const qint64 sent = tray.icon().cacheKey();
    advance(1);
    controller.tick();
    EXPECT_EQ(tray.icon().cacheKey(), sent);

    const QPalette light = QApplication::palette();
    // The test needs a light start. On a dark one, the first switch would change nothing and the
    // comparison of keys would prove nothing.
    ASSERT_FALSE(MenuBarItem::isDarkPalette(light));
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    // What a running app delivers to its hidden windows after a palette change (a test has no running app).
    const auto changePalette = [this](const QPalette& palette) {
        QApplication::setPalette(palette);
        QEvent change(QEvent::ApplicationPaletteChange);
        // The event goes to the menu, so that is where the item has to notice a palette change,
        // even though the menu was never opened.
        QCoreApplication::sendEvent(&item->menu(), &change);
    };
    changePalette(dark);
    const qint64 onDark = tray.icon().cacheKey();
    // The palette belongs to the whole application, so it is put back before the expectations;
    // tests that run later start from the light one again.
    changePalette(light);

    EXPECT_NE(onDark, sent);
    EXPECT_NE(tray.icon().cacheKey(), onDark);
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Wrenfold"));
}

} // namespace
} // namespace wren
