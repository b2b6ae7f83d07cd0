/*
 * Drives the shop drawer through a real set-up view, store and timer controller, from the tap on a
 * card to the dialog, the purchase and the closing. Animations are moved by hand to their ends
 * instead of being waited for, while changes in the store arrive later and are polled with
 * waitUntil. The balance starts at 100 coins, so earn(20) gives exactly the 120 that the Bunny
 * costs. Closing has two stages: the view forgets the drawer at once, and the object is destroyed
 * after its slide, which is why tests hold it in a QPointer.
 */
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/Coins/CoinAmount.h"
#include "Features/Focus/FocusView.h"
#include "Features/Focus/Screens/FocusScreenFixture.h"
#include "Features/Focus/Shop/LegendaryCard.h"
#include "Features/Focus/Shop/TreeCard.h"
#include "Features/Focus/Shop/TreeDrawer.h"
#include "Features/Focus/Shop/TreeDrawerContent.h"
#include "Features/Focus/Shop/TreeShopButton.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/SetupView.h"
#include "Features/Shared/SegmentedControl.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"
#include "WrenCore/Focus/Wallet.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace wren::test {

namespace {

// Tests that need the drawer open call openShop() after preparing the store, so the drawer starts
// from the balance and unlocks already in place. The ASSERT macros inside the helpers end only the
// helper, not the calling test.
class TreeDrawerTest : public FocusScreenFixture
{
protected:
    void SetUp() override
    {
        // The default locale is process-wide and decides how 5000 is grouped, so it is fixed
        // before the base fixture builds anything and put back to C last.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FocusScreenFixture::SetUp();
    }

    void TearDown() override
    {
        // The view goes before the base fixture takes down what it was built with. Deleting null
        // is harmless, so tests that made no view, or whose view is already gone, pass through
        // here too.
        delete m_view.data();
        FocusScreenFixture::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    qint64 balance() const { return Wallet::balance(focus().sessions(), focus().unlocks()); }
    bool owns(TreeSpecies species) const { return Wallet::owned(focus().unlocks()).contains(species); }

    /// Records completed sessions of under an hour (a coin a minute) until `coins` more are earned.
    void earn(qint64 coins)
    {
        // Taken before the loop, which counts `coins` down to 0 while the recorded sessions may
        // already be raising the balance.
        const qint64 target = balance() + coins;
        while (coins > 0) {
            // earn(1150) records 23 sessions of 50 minutes and earn(20) a single one of 20. They
            // all end at the clock's current time.
            const qint64 minutes = std::min<qint64>(coins, 50);
            const Instant end = m_clock.now();
            database().recordSession(TimerState::completed(
                PlannedSession(QUuid::createUuid(), end - minutes * 60.0, minutes * 60.0), end));
            coins -= minutes;
        }
        ASSERT_TRUE(waitUntil([&] { return balance() == target; }));
    }

    void buyInStore(TreeSpecies species)
    {
        database().buy(species, m_clock.now());
        // The purchase reaches the observed unlocks later, so returning without this wait could
        // let the shop open with the plant still unowned.
        ASSERT_TRUE(waitUntil([&] { return owns(species); }));
    }

    /// The set-up view in a window with its shop open and settled.
    TreeDrawer& openShop()
    {
        // m_view does not own the view: assigning a second one drops the pointer without deleting
        // the first.
        m_view = new SetupView(context(), m_model->artEnvironment());
        showInWindow(m_view);
        m_view->shopButton().click();
        EXPECT_TRUE(m_view->showingTrees());
        TreeDrawer* drawer = m_view->drawer();
        EXPECT_NE(drawer, nullptr);
        // Jumps to the end of the opening slide, so geometry and clicks meet the drawer at rest
        // and not halfway up.
        drawer->slide().setCurrentTime(TreeDrawer::slideDurationMs);
        QCoreApplication::processEvents();
        return *drawer;
    }

    /// Taps the card of `species`, on its tab.
    void tap(TreeDrawer& drawer, TreeSpecies species)
    {
        // The content lists the cards of the current tab, so card() is asked only after the switch
        // to the plant's own tab.
        drawer.setTab(TreeShop::tabFor(species));
        QAbstractButton* card = drawer.content().card(species);
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    }

    // Finds a button by its object name ("ok", "buy", "cancel"), not its label. Null means that no
    // dialog is open or that the open one has no such button, so tests assert on it before
    // clicking.
    QPushButton* dialogButton(TreeDrawer& drawer, const char* name) const
    {
        return drawer.dialog() ? drawer.dialog()->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }

    /// The drawer closes: the flag drops at once, and the drawer is gone when its slide ends.
    void expectClosed(QPointer<TreeDrawer> drawer)
    {
        // The view already reports no drawer here although the object still exists and is sliding
        // out; the caller's QPointer is the way left to reach it.
        EXPECT_FALSE(m_view->showingTrees());
        EXPECT_EQ(m_view->drawer(), nullptr);
        ASSERT_TRUE(drawer);
        EXPECT_TRUE(drawer->isClosing());
        // Closing runs the slide backwards, so time 0 is its end. The drawer then asks for a
        // deferred delete, which has to be delivered explicitly because no event loop is running
        // here.
        drawer->slide().setCurrentTime(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(drawer.isNull());
    }

    QPointer<SetupView> m_view;
};

} // namespace

TEST_F(TreeDrawerTest, ACardTooDearSaysHowManyCoinsAreMissing)
{
    // The Daisy costs 20: 100 - 20 + 10 leaves 90, which is 30 short of the Bunny's 120.
    buyInStore(TreeSpecies::daisy);
    earn(10);
    ASSERT_EQ(balance(), 90);
    // Counted after the Daisy was bought, so an equal count at the end shows that neither the tap
    // nor the dialog added an unlock.
    const qsizetype rows = focus().unlocks().size();
    TreeDrawer& drawer = openShop();
    tap(drawer, TreeSpecies::bunny);

    ASSERT_EQ(drawer.openDialog(), TreeDrawer::Dialog::shortfall);
    EXPECT_EQ(drawer.dialog()->text(), QStringLiteral("Not enough coins"));
    EXPECT_EQ(drawer.dialog()->informativeText(),
              QStringLiteral("You need 30 more coins for the Bunny. Every focused minute earns a coin."));
    EXPECT_EQ(drawer.dialog()->windowModality(), Qt::WindowModal);
    ASSERT_NE(dialogButton(drawer, "ok"), nullptr);
    EXPECT_EQ(drawer.content().card(TreeSpecies::bunny)->accessibleName(),
              QStringLiteral("Bunny, 120 coins. You need 30 more"));
    dialogButton(drawer, "ok")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(drawer.openDialog(), TreeDrawer::Dialog::none);
    EXPECT_TRUE(m_view->showingTrees());
    EXPECT_EQ(focus().unlocks().size(), rows);
}

TEST_F(TreeDrawerTest, BuyingAfterTheConfirmationSelectsAndCloses)
{
    earn(20);
    ASSERT_EQ(balance(), 120);
    const qsizetype rows = focus().unlocks().size();
    TreeDrawer& drawer = openShop();
    tap(drawer, TreeSpecies::bunny);

    ASSERT_EQ(drawer.openDialog(), TreeDrawer::Dialog::confirmation);
    EXPECT_EQ(drawer.dialog()->text(), QStringLiteral("Buy Bunny for 120 coins?"));
    EXPECT_EQ(drawer.dialog()->informativeText(),
              QStringLiteral("You'll have 0 coins left. It is what you will grow next."));
    QPushButton* buy = dialogButton(drawer, "buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->text(), QStringLiteral("Buy for 120"));
    EXPECT_EQ(drawer.dialog()->defaultButton(), buy);
    ASSERT_NE(dialogButton(drawer, "cancel"), nullptr);

    // Taken before the click: afterwards the view returns null for its drawer, and the reference
    // could not tell whether the object is gone.
    const QPointer<TreeDrawer> open(&drawer);
    buy->click();
    // The selection and the closing are expected as soon as click() returns, before the store has
    // reported the new unlock, which is waited for below.
    EXPECT_EQ(controller().selectedSpecies(), TreeSpecies::bunny);
    expectClosed(open);
    ASSERT_TRUE(waitUntil([&] { return owns(TreeSpecies::bunny); }));
    EXPECT_EQ(focus().unlocks().size(), rows + 1);
    EXPECT_EQ(m_view->shopButton().species(), TreeSpecies::bunny);
    // The 120 coins are spent in full, and the button must follow both the species and the balance
    // without being rebuilt.
    EXPECT_EQ(m_view->shopButton().balance(), 0);
    EXPECT_EQ(m_view->shopButton().accessibleName(), QStringLiteral("Choose what to grow. Growing Bunny. 0 coins."));
}

TEST_F(TreeDrawerTest, CancellingTheConfirmationBuysNothing)
{
    earn(20);
    const qsizetype rows = focus().unlocks().size();
    TreeDrawer& drawer = openShop();
    tap(drawer, TreeSpecies::bunny);
    ASSERT_NE(dialogButton(drawer, "cancel"), nullptr);
    dialogButton(drawer, "cancel")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(drawer.openDialog(), TreeDrawer::Dialog::none);
    EXPECT_TRUE(m_view->showingTrees());
    EXPECT_EQ(controller().selectedSpecies(), TreeSpecies::oak);
    EXPECT_EQ(focus().unlocks().size(), rows);
}

TEST_F(TreeDrawerTest, TheSelectedCardClosesAndWritesNothing)
{
    int writes = 0;
    // Connected before the shop opens, so a write made by opening it would count as well. Other
    // settings are left out by the key.
    QObject::connect(&m_defaults, &UserDefaults::changed, [&](const QString& key) {
        if (key == UserDefaultsTimerStateStore::speciesKey)
            ++writes;
    });
    const qsizetype rows = focus().unlocks().size();
    TreeDrawer& drawer = openShop();
    const QPointer<TreeDrawer> open(&drawer);
    EXPECT_EQ(drawer.content().card(TreeSpecies::oak)->accessibleName(), QStringLiteral("Oak, selected"));
    // The Oak is the selected plant at the start, so this tap has nothing to change and must not
    // store the same species again.
    tap(drawer, TreeSpecies::oak);
    expectClosed(open);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(focus().unlocks().size(), rows);
}

TEST_F(TreeDrawerTest, AnOwnedCardBecomesTheNextPlantAndCloses)
{
    buyInStore(TreeSpecies::daisy);
    TreeDrawer& drawer = openShop();
    const QPointer<TreeDrawer> open(&drawer);
    tap(drawer, TreeSpecies::daisy);
    // An owned plant is selected without a dialog and without spending coins.
    EXPECT_EQ(controller().selectedSpecies(), TreeSpecies::daisy);
    expectClosed(open);
    EXPECT_EQ(m_view->shopButton().species(), TreeSpecies::daisy);
}

TEST_F(TreeDrawerTest, ARefusedPurchaseIsReportedAndChangesNothing)
{
    earn(20);
    // The trigger makes each insert into `unlock` fail with a known message. A TEMP trigger exists
    // only on the connection that created it, so it is made through the writer. Sessions are not
    // affected, and the coins have been earned by then.
    database().writer().write([](Database& db) {
        db.execute(QStringLiteral("CREATE TEMP TRIGGER failPurchase BEFORE INSERT ON unlock "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    });
    TreeDrawer& drawer = openShop();
    tap(drawer, TreeSpecies::bunny);
    ASSERT_NE(dialogButton(drawer, "buy"), nullptr);
    dialogButton(drawer, "buy")->click();
    QCoreApplication::processEvents();

    ASSERT_EQ(drawer.openDialog(), TreeDrawer::Dialog::failure);
    EXPECT_EQ(drawer.dialog()->text(), QStringLiteral("Couldn't buy it"));
    EXPECT_TRUE(drawer.dialog()->informativeText().contains(QStringLiteral("disk full")))
        << drawer.dialog()->informativeText().toStdString();
    // A failed purchase leaves the same drawer open on the same tab, with the selection and the
    // coins as they were.
    EXPECT_EQ(m_view->drawer(), &drawer);
    EXPECT_FALSE(drawer.isClosing());
    EXPECT_EQ(drawer.tab(), TreeShop::Tab::animals);
    EXPECT_EQ(controller().selectedSpecies(), TreeSpecies::oak);
    EXPECT_EQ(balance(), 120);
}

TEST_F(TreeDrawerTest, EscapeAndTheCloseButtonClose)
{
    TreeDrawer& drawer = openShop();
    EXPECT_EQ(drawer.closeButton().toolTip(), QStringLiteral("Close (Esc)"));
    EXPECT_EQ(drawer.closeButton().accessibleName(), QStringLiteral("Close"));
    const QPointer<TreeDrawer> first(&drawer);
    // The key goes to the window and not to the drawer, so Escape has to work from wherever the
    // focus is.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    expectClosed(first);

    // Reopens within the same view, as openShop() would build another one. The new drawer needs
    // its own slide brought to the end.
    m_view->shopButton().click();
    const QPointer<TreeDrawer> second(m_view->drawer());
    ASSERT_TRUE(second);
    second->slide().setCurrentTime(TreeDrawer::slideDurationMs);
    second->closeButton().click();
    expectClosed(second);
}

TEST_F(TreeDrawerTest, ItOpensOverTheGardenOnTheSelectedSpeciesTab)
{
    buyInStore(TreeSpecies::tulip);
    // Set before the shop opens, because the drawer picks its first tab from the selected species.
    controller().setSelectedSpecies(TreeSpecies::tulip);
    TreeDrawer& drawer = openShop();
    EXPECT_EQ(drawer.tab(), TreeShop::Tab::flowers);
    ASSERT_NE(drawer.tabPicker(), nullptr);
    EXPECT_EQ(drawer.tabPicker()->count(), 4);
    EXPECT_EQ(drawer.tabPicker()->button(drawer.tabPicker()->currentIndex())->text(), QStringLiteral("Flowers"));
    EXPECT_EQ(drawer.geometry(), drawer.restingGeometry());
    // Exactly the garden card's frame; the grid scrolls inside it, its bar clear of the rounded corners.
    const QRect card = m_view->garden().scene().cardRect().toAlignedRect().translated(
        m_view->garden().scene().pos() + m_view->garden().pos());
    // cardRect() is in the scene's coordinates; adding the positions of the scene and of the
    // garden brings it into those of the drawer's geometry.
    EXPECT_EQ(drawer.geometry(), card);
    EXPECT_TRUE(drawer.rect().contains(drawer.scrollArea().geometry()));
    EXPECT_EQ(drawer.content().cards().size(), 4);

    // The picker changes only which cards are listed.
    drawer.tabPicker()->setCurrentIndex(0);
    EXPECT_EQ(drawer.tab(), TreeShop::Tab::trees);
    // The elder is counted apart: ten small cards in the grid and one legendary card.
    EXPECT_EQ(drawer.content().cards().size(), 10);
    ASSERT_EQ(drawer.content().legendaryCards().size(), 1);
    EXPECT_EQ(drawer.content().legendaryCards().first()->species(), TreeSpecies::elder);
    // A short last row takes the first columns.
    const QGridLayout& grid = drawer.content().grid();
    // Ten cards in rows of four leave two for row 2, so its first column holds card 2 * 4 + 0 = 8
    // and its third column is empty.
    EXPECT_EQ(grid.itemAtPosition(2, 0)->widget(), drawer.content().cards().at(8));
    EXPECT_EQ(grid.itemAtPosition(2, 2), nullptr);
    QScrollBar* bar = drawer.scrollArea().verticalScrollBar();
    // The bar shows up only once the new cards have been laid out, so its geometry is not read
    // before that.
    ASSERT_TRUE(test::waitUntil([&] { return bar->isVisible(); })) << "ten trees and the elder overflow the card";
    // The mask is in the drawer's coordinates, so the bar's corners are mapped there first. A
    // corner outside the mask would be cut off by the rounding.
    const QRect barRect(bar->mapTo(&drawer, QPoint(0, 0)), bar->size());
    for (const QPoint corner : {barRect.topLeft(), barRect.topRight(), barRect.bottomLeft(), barRect.bottomRight()})
        EXPECT_TRUE(drawer.mask().contains(corner)) << corner.x() << "," << corner.y();
    drawer.tabPicker()->setCurrentIndex(3);
    EXPECT_EQ(drawer.content().cards().size(), 11);
    EXPECT_TRUE(drawer.content().legendaryCards().isEmpty());
}

TEST_F(TreeDrawerTest, TheSlideAndTheChevronFollowTheFlag)
{
    m_view = new SetupView(context(), m_model->artEnvironment());
    showInWindow(m_view);
    TreeShopButton& button = m_view->shopButton();
    EXPECT_EQ(button.toolTip(), QStringLiteral("Choose or buy what to grow"));
    button.click();
    TreeDrawer* drawer = m_view->drawer();
    ASSERT_NE(drawer, nullptr);
    const QRect garden = drawer->restingGeometry();
    drawer->slide().setCurrentTime(0);
    // At time 0 the drawer lies one full card height below its resting place, and it ends exactly
    // on it.
    EXPECT_EQ(drawer->y(), garden.y() + garden.height());
    button.turn().setCurrentTime(TreeShopButton::turnDurationMs);
    drawer->slide().setCurrentTime(TreeDrawer::slideDurationMs);
    EXPECT_EQ(drawer->geometry(), garden);
    EXPECT_DOUBLE_EQ(button.chevronAngle(), 180);

    // The capsule closes it too.
    const QPointer<TreeDrawer> open(drawer);
    button.click();
    // The turn runs forward both ways, ending at 180 degrees when opening and at 0 when closing,
    // whereas the slide closes by running back to time 0.
    button.turn().setCurrentTime(TreeShopButton::turnDurationMs);
    EXPECT_DOUBLE_EQ(button.chevronAngle(), 0);
    expectClosed(open);
}

TEST_F(TreeDrawerTest, TextsUsePlainDigitsButTheBuyButtonGroupsThem)
{
    // 100 + 1150 gives the 1250 that is read out, and 3800 more gives 5050, enough for the elder's
    // 5000.
    earn(1150);
    m_view = new SetupView(context(), m_model->artEnvironment());
    EXPECT_EQ(m_view->shopButton().accessibleName(),
              QStringLiteral("Choose what to grow. Growing Oak. 1250 coins."));
    // Deleted by hand, since openShop() puts a new view into m_view and TearDown would no longer
    // reach this one.
    delete m_view.data();

    earn(3800);
    TreeDrawer& drawer = openShop();
    EXPECT_EQ(drawer.balance().text(), QStringLiteral("5050"));
    tap(drawer, TreeSpecies::elder);
    ASSERT_NE(dialogButton(drawer, "buy"), nullptr);
    // Both the buy button and the dialog's question group the digits; the balance above stays
    // plain.
    EXPECT_EQ(dialogButton(drawer, "buy")->text(), QStringLiteral("Buy for 5,000"));
    EXPECT_EQ(drawer.dialog()->text(), QStringLiteral("Buy Ancient Elder for 5,000 coins?"));
}

// A session started from the tray while the confirmation is open replaces the set-up view: the dialog goes with
// the drawer and can buy nothing.
TEST_F(TreeDrawerTest, ASessionStartedFromTheTrayTakesTheOpenConfirmationWithIt)
{
    earn(20);
    const qsizetype rows = focus().unlocks().size();
    auto* page = new FocusView(context());
    showInWindow(page);
    auto* setup = page->findChild<SetupView*>();
    ASSERT_NE(setup, nullptr);
    setup->setShowingTrees(true);
    TreeDrawer* drawer = setup->drawer();
    ASSERT_NE(drawer, nullptr);
    // Calls the drawer's tap handler directly, so neither the tab nor the end of the slide matters
    // here.
    drawer->handleTap(TreeSpecies::bunny);
    const QPointer<QMessageBox> box(drawer->dialog());
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->isVisible());

    controller().start(true); // what the tray's "Plant" does
    // Delivers the pending deletions first, then lets the page handle what else the start has
    // posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller().isRunning());
    // The dialog must be destroyed and not just hidden, because a surviving buy button could still
    // spend the coins during the session.
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(page->findChild<SetupView*>(), nullptr);
    EXPECT_EQ(focus().unlocks().size(), rows);
    EXPECT_FALSE(owns(TreeSpecies::bunny));
}

// The keyboard used to fall to the sidebar after a purchase, and nothing said what had been bought: it comes
// back to the shop button, which a reader then reads with the species bought. The dialog is named by its
// question.
TEST_F(TreeDrawerTest, BuyingByKeyboardLeavesTheKeyboardOnTheShopButton)
{
    earn(20);
    m_view = new SetupView(context(), m_model->artEnvironment());
    showInWindow(m_view);
    m_view->shopButton().setFocus();
    // Sent to whichever widget holds the focus, so the shop opens only if the button really took
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_NE(m_view->drawer(), nullptr) << "Return on the shop button opens the shop";
    TreeDrawer& drawer = *m_view->drawer();
    drawer.slide().setCurrentTime(TreeDrawer::slideDurationMs);
    // Opening moves the focus into the drawer; otherwise the keys would still reach the view
    // behind it.
    EXPECT_TRUE(drawer.isAncestorOf(QApplication::focusWidget()));
    drawer.setTab(TreeShop::tabFor(TreeSpecies::bunny));
    QAbstractButton* card = drawer.content().card(TreeSpecies::bunny);
    ASSERT_NE(card, nullptr);
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Space);

    QPointer<QMessageBox> box = drawer.dialog();
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
              QStringLiteral("Buy Bunny for 120 coins?"));
    // Focus follows the active window, so the dialog is activated before its button is focused,
    // and the main window again once the dialog is gone.
    QApplication::setActiveWindow(box);
    QPushButton* buy = dialogButton(drawer, "buy");
    ASSERT_NE(buy, nullptr);
    buy->setFocus();
    QTest::keyClick(buy, Qt::Key_Space);
    EXPECT_EQ(controller().selectedSpecies(), TreeSpecies::bunny);
    // From here on the test goes through m_view, because the drawer closes along with the purchase
    // and its reference may no longer be valid.
    EXPECT_TRUE(waitUntil([&] { return box.isNull(); }));
    QApplication::setActiveWindow(m_window.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &m_view->shopButton());
    EXPECT_TRUE(m_view->shopButton().accessibleName().startsWith(QStringLiteral("Choose what to grow. Growing Bunny.")));
    EXPECT_FALSE(m_view->showingTrees());
}

} // namespace wren::test
