/*
 * Drives the blocked-sites settings through real widgets and checks both the visible list and the
 * blocklist held by the session controller. The fixture builds an app model, stores the starting
 * domains in its controller and then puts the view over that controller. From there, typing,
 * clicks and key presses go in at the view, and results are read back from the controller or from
 * the list's item model. The last test needs no view: it checks how a domain containing markup
 * reads in a tooltip.
 */
#include "support/WrenTest.h"

#include "Features/Settings/BlockedSiteDelegate.h"
#include "Features/Settings/BlockedSiteModel.h"
#include "Features/Settings/SiteSettings.h"
#include "Features/Settings/SymbolNote.h"
#include "Features/Shared/PlainToolTip.h"
#include "Models/AppModelFixture.h"
#include "Models/FocusModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/SiteBlocklist.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace wren {
namespace {

class SiteSettingsTest : public test::AppModelFixture
{
protected:
    ~SiteSettingsTest() override
    {
        // The view was built on a reference to the controller, which is reached through the model,
        // so it has to go first. Both are gone before the base fixture's own members are
        // destroyed.
        view.reset();
        model.reset();
    }

    // Comes first in a test: controller() and shownDomains() use the model and the view that are
    // created here.
    SiteSettings& make(QStringList domains)
    {
        model = makeModel();
        // The current blocklist is read and just its domains replaced, so the other settings, such
        // as `enabled`, keep their starting values. It is stored before the view exists, so the
        // view opens with these sites.
        SiteBlocklist blocklist = controller().siteBlocklist();
        blocklist.domains = std::move(domains);
        controller().setSiteBlocklist(blocklist);
        view = std::make_unique<SiteSettings>(controller());
        return *view;
    }

    SessionController& controller() const { return model->focus()->controller(); }

    // Reads what the list displays, so a test can tell a view that lags behind from a controller
    // that holds the wrong domains.
    QStringList shownDomains() const
    {
        QStringList domains;
        const QAbstractItemModel* sites = view->list()->model();
        for (int i = 0; i < sites->rowCount(); ++i)
            domains << sites->index(i, 0).data().toString();
        return domains;
    }

    std::unique_ptr<AppModel> model;
    std::unique_ptr<SiteSettings> view;
};

struct AddCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits:
    // GoogleTest takes no spaces there.
    const char* name;
    QString typed;
    QStringList domainsAfter;
    QString message; // empty: hidden
    QString fieldAfter;
    // The add button's state while the text is still in the field, before Return is pressed.
    bool addEnabled;
};

class SiteAddTest : public SiteSettingsTest, public ::testing::WithParamInterface<AddCase>
{
};

TEST_P(SiteAddTest, ReturnRunsTheAddStep)
{
    const AddCase& row = GetParam();
    SiteSettings& v = make({QStringLiteral("example.com")});
    // An older message is put up first. Without it, the newSite case would pass even if a
    // successful add forgot to hide the message.
    v.message()->setText(QStringLiteral("earlier"));
    v.message()->show();
    v.field()->setFocus();
    v.field()->setText(row.typed);
    // Read before Return, because a successful add empties the field and may change the button.
    EXPECT_EQ(v.addButton()->isEnabled(), row.addEnabled);
    QTest::keyClick(v.field(), Qt::Key_Return);
    EXPECT_EQ(controller().siteBlocklist().domains, row.domainsAfter);
    EXPECT_EQ(shownDomains(), row.domainsAfter);
    EXPECT_EQ(v.message()->isHidden(), row.message.isEmpty());
    // When no message is expected, being hidden is enough; whatever text the label still holds
    // doesn't matter.
    if (!row.message.isEmpty()) {
        EXPECT_EQ(v.message()->text(), row.message);
    }
    EXPECT_EQ(v.field()->text(), row.fieldAfter);
}

const QString kNotASite = QStringLiteral("That doesn't look like a website. Try something like youtube.com.");

INSTANTIATE_TEST_SUITE_P(
    Entries, SiteAddTest,
    ::testing::Values(
        AddCase{"listedInOtherForm", QStringLiteral("HTTPS://WWW.Example.com/path"), {QStringLiteral("example.com")},
                QStringLiteral("That site is already on the list."), QString(), true},
        AddCase{"notASite", QStringLiteral("not a site"), {QStringLiteral("example.com")}, kNotASite,
                QStringLiteral("not a site"), true},
        AddCase{"blank", QStringLiteral(" \t "), {QStringLiteral("example.com")}, kNotASite,
                QStringLiteral(" \t "), false},
        AddCase{"newSite", QStringLiteral("vimeo.com"),
                {QStringLiteral("example.com"), QStringLiteral("vimeo.com")}, QString(), QString(), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SiteSettingsTest, GroupAddsOnlyTheMissingInOrder)
{
    const QStringList& video = SiteBlocklist::video();
    // One site of the group is already listed, ahead of an unrelated one. Both must keep their
    // places, and the rest of the group follows in its own order, without a second video[2].
    SiteSettings& v = make({video[2], QStringLiteral("example.com")});
    QList<QAction*> actions = v.groupButton()->menu()->actions();
    // An ASSERT, since the next lines index into the actions.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Video and streaming"));
    actions[1]->trigger();
    QStringList expected{video[2], QStringLiteral("example.com")};
    for (const QString& domain : video) {
        if (domain != video[2])
            expected << domain;
    }
    EXPECT_EQ(shownDomains(), expected);
}

TEST_F(SiteSettingsTest, ResetKeepsTheToggleAndRemoveButtonsRemove)
{
    SiteSettings& v = make({QStringLiteral("example.com"), QStringLiteral("vimeo.com")});
    v.blockingToggle()->click();
    EXPECT_FALSE(controller().siteBlocklist().enabled);

    v.resize(480, 480);
    v.show();
    // Row rectangles are needed for the clicks below, so the window has to be on screen and laid
    // out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const QRect first = v.list()->visualRect(v.list()->model()->index(0, 0));
    // The remove button is painted by the delegate and isn't a widget, so its place is worked out
    // from the row's rectangle.
    const QPoint button = v.rows()->removeButtonRect(first).center();
    QTest::mouseClick(v.list()->viewport(), Qt::LeftButton, {}, first.center());
    // Lets queued work run, so a removal put off to the event loop would show up in the next
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownDomains().size(), 2) << "only the button removes";
    QTest::mouseClick(v.list()->viewport(), Qt::LeftButton, {}, button);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownDomains(), QStringList{QStringLiteral("vimeo.com")});

    v.list()->setFocus();
    // example.com is gone, so row 0 is now vimeo.com. It is made current to give the keys below a
    // row to act on.
    v.list()->setCurrentIndex(v.list()->model()->index(0, 0));
    // No bare key removes a site: only the row's button, or its entry in the row's menu.
    QTest::keyClick(v.list(), Qt::Key_Delete);
    QTest::keyClick(v.list(), Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownDomains(), QStringList{QStringLiteral("vimeo.com")});
    // Armed before the key press: if the menu runs an event loop of its own, keyClick doesn't
    // return until the menu closes, and this timer fires inside that loop. A failed ASSERT leaves
    // just the lambda, but the site then stays and the check for an empty list fails too.
    QTimer::singleShot(0, &v, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Stop blocking vimeo.com"));
        menu->actions().first()->trigger();
        menu->close();
    });
    QTest::keyClick(v.list(), Qt::Key_Menu);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shownDomains().isEmpty());

    // Blocking was switched off in the first step. Reset brings back the default sites but must
    // leave it off.
    v.resetButton()->click();
    EXPECT_EQ(shownDomains(), SiteBlocklist::defaultDomains());
    EXPECT_EQ(shownDomains().size(), 24);
    EXPECT_FALSE(v.blockingToggle()->isChecked());
}

// The desktop follows the Menu key's press with a keyboard context-menu request of its own: one menu opens.
TEST_F(SiteSettingsTest, TheMenuKeyOpensTheRowMenuOnce)
{
    SiteSettings& v = make({QStringLiteral("youtube.com"), QStringLiteral("vimeo.com")});
    v.resize(480, 480);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    v.list()->setFocus();
    v.list()->setCurrentIndex(v.list()->model()->index(1, 0));
    int menus = 0;
    QTimer closer;
    // With an interval of zero this runs on every pass of the event loop, closing and counting
    // whichever menu is open. It also ends a menu that would otherwise block the key press.
    QObject::connect(&closer, &QTimer::timeout, [&menus] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++menus;
            menu->close();
        }
    });
    closer.start(0);
    QTest::keyClick(v.list(), Qt::Key_Menu);
    const QPoint at = v.list()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    // QTest sends just the key events, so the desktop's follow-up request is made by hand.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, v.list()->mapToGlobal(at));
    QApplication::sendEvent(v.list(), &request);
    // Gives the timer a chance to catch a second menu before it is stopped.
    QCoreApplication::processEvents();
    closer.stop();
    EXPECT_EQ(menus, 1);
    // Opening and closing the menu must not remove a site.
    EXPECT_EQ(shownDomains().size(), 2);
}

TEST_F(SiteSettingsTest, ReadProblemNamesTheBrowser)
{
    SiteSettings& v = make({});
    EXPECT_TRUE(v.readProblem()->isHidden());
    // The problem arrives after the view is built, so the label has to appear on the change, with
    // the browser's full name in place of the enum value.
    controller().setSiteReadProblem(SupportedBrowser::Edge);
    EXPECT_FALSE(v.readProblem()->isHidden());
    EXPECT_EQ(v.readProblem()->text(),
              QStringLiteral("Wrenfold isn't allowed to look at Microsoft Edge yet. Turn on accessibility support in "
                             "your desktop's settings, then try again."));
}

TEST_F(SiteSettingsTest, TwentyThousandSitesAreDrawnRowsNotWidgets)
{
    QStringList domains;
    for (int i = 0; i < 20000; ++i)
        domains << QStringLiteral("site%1.example").arg(i);
    SiteSettings& v = make(domains);
    v.resize(480, 480);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // The model holds every site, while the widget counts below stay small: the cost in widgets
    // must not grow with the list.
    EXPECT_EQ(v.list()->model()->rowCount(), 20000);
    EXPECT_EQ(shownDomains().last(), QStringLiteral("site19999.example"));
    // The limits leave room for the few widgets Qt and the view create themselves; a widget per
    // row would exceed them thousands of times over.
    EXPECT_LT(v.list()->viewport()->findChildren<QWidget*>().size(), 5) << "no widget per row";
    EXPECT_LT(v.findChildren<QWidget*>().size(), 60);
    v.list()->scrollToBottom();
    // Numbering starts at 0, so 19999 is the last row. Scrolling to the end must bring it into the
    // viewport, which fails if the row heights and the scroll range disagree.
    EXPECT_TRUE(v.list()->viewport()->rect().intersects(
        v.list()->visualRect(v.list()->model()->index(19999, 0))));
}

TEST(BlockedSiteDelegateTest, MarkupInADomainTooltipShowsLiterally)
{
    // The help text keeps the domain raw, and escaping is left to PlainToolTip. Escaping in both
    // places would turn "<" into "&amp;lt;" and show the entity to the user.
    const QString help = BlockedSiteDelegate::removeHelp(QStringLiteral("<b>x</b>&y.com"));
    EXPECT_EQ(help, QStringLiteral("Stop blocking <b>x</b>&y.com"));
    // Forced rich text around escaped characters: shown as typed, never as bold.
    EXPECT_EQ(PlainToolTip::text(help), QStringLiteral("<qt>Stop blocking &lt;b&gt;x&lt;/b&gt;&amp;y.com</qt>"));
}

} // namespace
} // namespace wren
