/*
 * Checks the focus page's tabs, its header and its forest sheet. A table of stored values shows
 * which tab opens and what the header bar then holds; the other tests click the picker, run a
 * session, buy a tree and delete the page. Clicks and controller calls show their effect at once,
 * but a finished session or a purchase is waited for before the balance is read.
 */
#include "Features/Focus/FocusView.h"

#include "Features/Focus/Coins/CoinAmount.h"
#include "Features/Focus/Timer/PhaseHost.h"
#include "Features/Shared/PageHeader.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Shell/PlaceholderPage.h"
#include "Features/Focus/Screens/FocusScreenFixture.h"
#include "WrenCore/Focus/Wallet.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace wren::test {

namespace {

struct StoredTabRow
{
    const char* name;
    // Empty means the key is never set, which differs from a stored value that names no tab.
    std::optional<QVariant> stored;
    FocusView::Tab opens;
};

class FocusViewTabTest : public FocusScreenFixture, public ::testing::WithParamInterface<StoredTabRow>
{
};

QStringList trailingNames(const FocusView& view)
{
    // Keeps the bar's order, so the comparison fails on swapped items as well as on missing ones.
    QStringList names;
    for (QWidget* item : view.header().trailing())
        names.append(item->objectName());
    return names;
}

} // namespace

TEST_P(FocusViewTabTest, TheStoredTabPicksTheContentAndTheBar)
{
    const StoredTabRow& row = GetParam();
    if (row.stored)
        m_defaults.set(FocusView::tabKey, *row.stored);
    // Read after the row's value is set and before the view exists. A view that replaced "garbage"
    // with "timer" while opening would fail the comparison at the end.
    const std::optional<QString> before = m_defaults.string(FocusView::tabKey);
    FocusView view(context());

    EXPECT_EQ(view.tab(), row.opens);
    EXPECT_EQ(view.header().title(), QStringLiteral("Focus"));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Focus"));
    EXPECT_EQ(view.picker().label(), QStringLiteral("Show"));
    EXPECT_EQ(view.picker().currentIndex(), row.opens == FocusView::Tab::stats ? 1 : 0);
    if (row.opens == FocusView::Tab::timer) {
        EXPECT_NE(qobject_cast<PhaseHost*>(view.content()), nullptr);
        EXPECT_EQ(trailingNames(view), (QStringList{QStringLiteral("forestButton"), QStringLiteral("balance")}));
        EXPECT_EQ(view.forestButton()->text(), QStringLiteral("Your Forest"));
        EXPECT_EQ(view.forestButton()->toolTip(), QStringLiteral("Your forest and badges"));
        EXPECT_EQ(view.balance()->toolTip(),
                  QStringLiteral("Coins: 1 per focused minute, +20% for sessions of an hour or more"));
    } else {
        auto* stats = qobject_cast<PlaceholderPage*>(view.content());
        // Fatal, since the next line reads through the pointer.
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->title(), QStringLiteral("Stats"));
        EXPECT_TRUE(trailingNames(view).isEmpty());
        EXPECT_EQ(view.forestButton(), nullptr);
    }
    // Opening never writes the tab.
    EXPECT_EQ(m_defaults.string(FocusView::tabKey), before);
}

// The fallback is the timer: nothing stored, an unknown word and a number all open it. "Stats"
// does too, so the match is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    StoredTabs, FocusViewTabTest,
    ::testing::Values(StoredTabRow{"none", std::nullopt, FocusView::Tab::timer},
                      StoredTabRow{"stats", QVariant(QStringLiteral("stats")), FocusView::Tab::stats},
                      StoredTabRow{"capitalised", QVariant(QStringLiteral("Stats")), FocusView::Tab::timer},
                      StoredTabRow{"garbage", QVariant(QStringLiteral("garbage")), FocusView::Tab::timer},
                      StoredTabRow{"number", QVariant(qint64(42)), FocusView::Tab::timer}),
    [](const ::testing::TestParamInfo<StoredTabRow>& info) { return std::string(info.param.name); });

class FocusViewTest : public FocusScreenFixture
{
};

TEST_F(FocusViewTest, PickingATabWritesItsRawValueAndReplacesTheContent)
{
    FocusView view(context());
    // The pointer turns null by itself when the widget is destroyed, which is how the check below
    // tells a deleted page from a hidden one.
    const QPointer<QWidget> timer = view.content();
    QTest::mouseClick(view.picker().button(1), Qt::LeftButton);
    EXPECT_EQ(view.tab(), FocusView::Tab::stats);
    EXPECT_EQ(m_defaults.string(FocusView::tabKey), QStringLiteral("stats"));
    EXPECT_TRUE(timer.isNull()); // deleted, not hidden
    EXPECT_EQ(view.balance(), nullptr);

    QTest::mouseClick(view.picker().button(0), Qt::LeftButton);
    EXPECT_EQ(m_defaults.string(FocusView::tabKey), QStringLiteral("timer"));
    EXPECT_NE(qobject_cast<PhaseHost*>(view.content()), nullptr);
}

TEST_F(FocusViewTest, TheBalanceMovesWhenASessionOrAPurchaseArrives)
{
    FocusView view(context());
    // Works the balance out afresh from the models' sessions and unlocks at each call, so the
    // label is compared with the data and not with its own earlier text.
    const auto balance = [&] { return Wallet::balance(focus().sessions(), focus().unlocks()); };
    ASSERT_EQ(view.balance()->amount(), balance());
    const qint64 start = balance();

    controller().start(25, false);
    // 25 minutes are 1500 seconds; the clock moves 1501, so the tick that follows finds the
    // session past its end and completes it.
    advance(25 * 60 + 1);
    controller().tick();
    ASSERT_TRUE(waitUntil([&] { return !focus().sessions().isEmpty(); }));
    // One coin a minute gives 25. The session is shorter than an hour, so no 20% is added.
    EXPECT_EQ(view.balance()->amount(), start + 25);

    // An empty result means the purchase went through. The price isn't spelled out: the test waits
    // for the computed balance to fall below start + 25 and then expects the label to match it.
    ASSERT_EQ(focus().buy(TreeSpecies::daisy), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return balance() < start + 25; }));
    EXPECT_EQ(view.balance()->amount(), balance());
    EXPECT_EQ(view.balance()->text(), QString::number(balance()));
}

TEST_F(FocusViewTest, TheForestStaysDuringASessionAndItsSheetDiesWithThePage)
{
    // On the heap, because the window takes it as a child and the test deletes it by hand further
    // down.
    auto* view = new FocusView(context());
    showInWindow(view);
    controller().start(25, false);
    controller().pause();
    ASSERT_NE(view->forestButton(), nullptr);
    ASSERT_NE(view->balance(), nullptr);

    QTest::mouseClick(view->forestButton(), Qt::LeftButton);
    // Guarded, so that it can be asked after the page's deletion whether the sheet still exists.
    QPointer<QDialog> sheet = view->forestSheet();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Your Forest"));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(sheet->isVisible());
    view->openForest(); // one sheet at a time
    EXPECT_EQ(view->forestSheet(), sheet.data());

    // The tray may switch pages while the sheet is open: the page goes, and its sheet with it.
    delete view;
    EXPECT_TRUE(sheet.isNull());
    // Lets events still queued after the deletion run while the window exists.
    QCoreApplication::processEvents();
}

} // namespace wren::test
