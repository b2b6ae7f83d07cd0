#include "support/WrenTest.h"

#include "support/DesktopFont.h"
#include "support/EventLoop.h"
#include "support/GnomeSettingsStore.h"

#include "Features/Settings/GeneralSettings.h"
#include "Features/Settings/LoginItemToggle.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Settings/SettingsServices.h"
#include "Features/Settings/ShortcutStatusRow.h"
#include "Features/Settings/SymbolNote.h"
#include "Features/Shared/ShortcutWarning.h"
#include "Features/Shared/BindCommandHelp.h"
#include "Features/Shell/SettingsWindow.h"
#include "Features/Shell/WindowPlacement.h"
#include "Models/AppModelFixture.h"
#include "Models/SetupModel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QApplication>
#include <QTest>

#include <memory>

namespace wren {
namespace {

class GeneralSettingsTest : public test::AppModelFixture
{
protected:
    ~GeneralSettingsTest() override
    {
        view.reset();
        model.reset();
    }

    GeneralSettings& make()
    {
        model = makeModel();
        view = std::make_unique<GeneralSettings>(*model, loginItem(), true);
        return *view;
    }

    void pick(CaptureShortcut shortcut)
    {
        QComboBox& picker = *view->shortcutPicker();
        const int index = picker.findData(int(shortcut));
        picker.setCurrentIndex(index);
        Q_EMIT picker.activated(index);
    }

    /// The shortcut row on GNOME with Alt+Space chosen, which GNOME's window menu holds, so the grab is refused.
    std::unique_ptr<ShortcutStatusRow> gnomeRowOnAltSpace(test::GnomeSettingsStore& store)
    {
        model = makeModel();
        model->setCaptureShortcut(CaptureShortcut::optionSpace);
        auto row = std::make_unique<ShortcutStatusRow>(
            *model, false,
            new BindCommandHelp(QStringLiteral("wrenfold --capture"), nullptr, DesktopSession::Desktop::gnome,
                                store.shortcut()));
        m_hotKey->answer({HotKeyAnswer::State::unavailable, {}});
        return row;
    }

    std::unique_ptr<AppModel> model;
    std::unique_ptr<GeneralSettings> view;
};

TEST_F(GeneralSettingsTest, PickerWritesAndTheStatusRowFollows)
{
    m_refusedShortcuts = {CaptureShortcut::shiftCommandSpace};
    GeneralSettings& v = make(); // on the default, Ctrl+Alt+Space
    QComboBox& picker = *v.shortcutPicker();
    ASSERT_EQ(picker.count(), 4);
    EXPECT_EQ(picker.itemText(0), QStringLiteral("Alt+Space"));
    EXPECT_EQ(picker.itemText(3), QStringLiteral("Off"));
    EXPECT_EQ(v.statusRow()->shows(), ShortcutStatusRow::Shows::nothing);

    pick(CaptureShortcut::off);
    EXPECT_EQ(m_defaults.string(AppModel::captureShortcutKey), QStringLiteral("off"));
    EXPECT_EQ(v.statusRow()->shows(), ShortcutStatusRow::Shows::offNote);
    EXPECT_EQ(v.statusRow()->text(), QStringLiteral("You can still capture from the Wrenfold tray icon."));

    // A reader focusing the picker hears why taken keys do nothing: the warning is its description.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&picker);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Description), QString());
    pick(CaptureShortcut::shiftCommandSpace);
    EXPECT_EQ(v.statusRow()->shows(), ShortcutStatusRow::Shows::warning);
    EXPECT_TRUE(v.statusRow()->text().startsWith(QStringLiteral("Shift+Ctrl+Space is already used by another app")));
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Shortcut"));
    EXPECT_EQ(reader->text(QAccessible::Description), v.statusRow()->text());

    pick(CaptureShortcut::controlOptionSpace);
    EXPECT_EQ(v.statusRow()->shows(), ShortcutStatusRow::Shows::nothing);
    EXPECT_TRUE(v.statusRow()->isHidden());
    EXPECT_EQ(reader->text(QAccessible::Description), QString());
}

// Wayland: the shortcuts service's word decides what the row shows.
TEST_F(GeneralSettingsTest, OutsideX11TheRowShowsHowToBindTheCommandOrWhatTheDesktopBound)
{
    model = makeModel();
    model->setCaptureShortcut(CaptureShortcut::optionSpace);
    ShortcutStatusRow row(*model, false);
    m_hotKey->answer({HotKeyAnswer::State::unavailable, {}});
    EXPECT_EQ(row.shows(), ShortcutStatusRow::Shows::bindCommand);
    EXPECT_TRUE(row.text().contains(QStringLiteral("bindsym Mod1+space exec ")));
    EXPECT_EQ(row.bindHelp()->copyButton()->text(), QStringLiteral("Copy Command"));

    // KDE's shortcuts service answers with no keys: another component (KRunner) holds them.
    m_hotKey->answer({HotKeyAnswer::State::taken, {}});
    EXPECT_EQ(row.shows(), ShortcutStatusRow::Shows::warning);
    EXPECT_TRUE(row.text().startsWith(QStringLiteral("Alt+Space is already used by another app"))) << row.text().toStdString();

    m_hotKey->answer({HotKeyAnswer::State::held, QStringLiteral("Meta+Space")});
    EXPECT_EQ(row.shows(), ShortcutStatusRow::Shows::boundNote);
    EXPECT_EQ(row.text(), QStringLiteral("Your desktop bound the capture shortcut to Meta+Space."));
    // Bound as chosen, in Plasma's words or a portal's: the choice works and the picker names it, so no row.
    for (const char* keys : {"Alt+Space", "ALT+space"}) {
        m_hotKey->answer({HotKeyAnswer::State::held, QString::fromLatin1(keys)});
        EXPECT_EQ(row.shows(), ShortcutStatusRow::Shows::nothing) << keys;
        EXPECT_TRUE(row.isHidden()) << keys;
    }

    model->setCaptureShortcut(CaptureShortcut::off);
    EXPECT_EQ(row.shows(), ShortcutStatusRow::Shows::offNote);
}

// GNOME has no shortcuts service, and its window menu holds Alt+Space: the row warns as for another app's grab instead
// of offering to bind keys that would never run the command.
TEST_F(GeneralSettingsTest, OnGnomeKeysGnomeHoldsItselfShowTheWarning)
{
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    const std::unique_ptr<ShortcutStatusRow> shown = gnomeRowOnAltSpace(store);
    ShortcutStatusRow& row = *shown;
    EXPECT_EQ(row.shows(), ShortcutStatusRow::Shows::warning);
    EXPECT_EQ(row.text(), QStringLiteral("Alt+Space is already used by another app (for example your window manager or "
                                         "a launcher). Pick another shortcut, or turn it off in that app."));

    model->setCaptureShortcut(CaptureShortcut::controlOptionSpace);
    m_hotKey->answer({HotKeyAnswer::State::unavailable, {}});
    EXPECT_EQ(row.shows(), ShortcutStatusRow::Shows::bindCommand);
    EXPECT_FALSE(row.bindHelp()->gnomeButton()->isHidden());
}

// While the settings show, the row follows what the student changes in GNOME's own keyboard settings.
TEST_F(GeneralSettingsTest, OnGnomeTheRowFollowsChangesMadeInGnome)
{
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    const std::unique_ptr<ShortcutStatusRow> shown = gnomeRowOnAltSpace(store);
    ShortcutStatusRow& row = *shown;
    ASSERT_EQ(row.shows(), ShortcutStatusRow::Shows::warning);

    // The window menu's Alt+Space removed in GNOME: the keys are free, and can be added.
    store.setStrings("org.gnome.desktop.wm.keybindings", "activate-window-menu", {});
    ASSERT_TRUE(test::waitUntil([&] { return row.shows() == ShortcutStatusRow::Shows::bindCommand; }));
    EXPECT_FALSE(row.bindHelp()->gnomeButton()->isHidden());
    row.bindHelp()->gnomeButton()->click();
    EXPECT_EQ(row.bindHelp()->gnomeText(), QStringLiteral("GNOME Keyboard Shortcuts runs this command with Alt+Space."));

    // Our entry's keys changed in GNOME, then the entry removed there.
    store.setEntry("binding", QStringLiteral("<Super>c"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return row.bindHelp()->gnomeText() == QStringLiteral("GNOME Keyboard Shortcuts runs this command with <Super>c."); }));
    store.setListed({});
    ASSERT_TRUE(test::waitUntil([&] { return !row.bindHelp()->gnomeButton()->isHidden(); }));
    EXPECT_EQ(row.bindHelp()->gnomeText(), QString());

    // The window menu takes Alt+Space back: the warning again.
    store.setStrings("org.gnome.desktop.wm.keybindings", "activate-window-menu", {QStringLiteral("<Alt>space")});
    ASSERT_TRUE(test::waitUntil([&] { return row.shows() == ShortcutStatusRow::Shows::warning; }));
}

TEST_F(GeneralSettingsTest, ModelChangeMovesThePickerWithoutRegisteringAgain)
{
    GeneralSettings& v = make();
    model->setCaptureShortcut(CaptureShortcut::controlOptionSpace);
    m_hotKey->clearCalls();
    model->setCaptureShortcut(CaptureShortcut::off);
    const QStringList calls = m_hotKey->calls();
    EXPECT_EQ(v.shortcutPicker()->currentData().toInt(), int(CaptureShortcut::off));
    // Exactly the model's own release: moving the picker wrote nothing back.
    EXPECT_EQ(calls, QStringList{QStringLiteral("release")});
}

TEST(ShortcutWarningTest, NamesTheShortcutAndTheSessionKind)
{
    EXPECT_EQ(ShortcutWarning::text(QStringLiteral("Alt+Space"), true),
              QStringLiteral("Alt+Space is already used by another app (for example your window manager or a "
                             "launcher). Pick another shortcut, or turn it off in that app."));
    EXPECT_EQ(ShortcutWarning::text(QStringLiteral("Alt+Space"), false),
              QStringLiteral("Alt+Space doesn't work on this desktop: global shortcuts need an X11 session."));
}

TEST_F(GeneralSettingsTest, SetupAgainOpensTheWelcomeStep)
{
    GeneralSettings& v = make();
    model->setup()->setStep(SetupStep::calendars);
    ASSERT_NE(v.setupButton(), nullptr);
    v.setupButton()->click();
    EXPECT_EQ(model->setup()->step(), SetupStep::welcome);
    EXPECT_TRUE(model->setup()->isShowing());
}

struct LoginCase
{
    const char* name;
    bool refuseOnlyFirst;
    QList<bool> calls;
    bool captionShown;
};

class LoginItemToggleTest : public ::testing::TestWithParam<LoginCase>
{
};

TEST_P(LoginItemToggleTest, EndsShowingTheReportedState)
{
    const LoginCase& row = GetParam();
    test::FakeLoginItem item;
    if (row.refuseOnlyFirst)
        item.refuseNext(QStringLiteral("No."));
    else
        item.refuse(QStringLiteral("No."));
    LoginItemToggle toggle(item);
    toggle.toggle()->click();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(item.calls(), row.calls);
    EXPECT_EQ(toggle.problem().has_value(), row.captionShown);
    if (row.captionShown) {
        EXPECT_TRUE(toggle.problem()->startsWith(QStringLiteral("Linux didn't allow this: ")));
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, LoginItemToggleTest,
                         ::testing::Values(LoginCase{"revertSucceeds", true, {true, false}, false},
                                           LoginCase{"bothRefused", false, {true, false}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoginItemToggleSuccessTest, AcceptedChangeStaysAndClearsTheCaption)
{
    test::FakeLoginItem item;
    LoginItemToggle toggle(item);
    toggle.toggle()->click();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(item.calls(), QList<bool>{true});
    EXPECT_FALSE(toggle.problem().has_value());
}

class SettingsWindowTest : public test::AppModelFixture
{
protected:
    QStringList tabTitles(const SettingsView& view) const
    {
        QStringList titles;
        for (int i = 0; i < view.count(); ++i)
            titles << view.tabText(i);
        return titles;
    }
};

TEST_F(SettingsWindowTest, SixTabsAtOneSizeWithinTheScreenAndAFreshViewEachOpening)
{
    std::unique_ptr<AppModel> model = makeModel();
    {
        SettingsWindow window(*model, m_services.settings());
        window.showAndRaise();
        ASSERT_NE(window.view(), nullptr);
        EXPECT_EQ(tabTitles(*window.view()),
                  (QStringList{QStringLiteral("General"), QStringLiteral("Focus"), QStringLiteral("Allowed Apps"),
                               QStringLiteral("Websites"), QStringLiteral("Sound"), QStringLiteral("Data")}));
        // At least 600 × 560, larger where a larger font needs it to show each tab whole, and within the screen;
        // the same size whichever tab shows.
        const QSize opened = window.size();
        EXPECT_GE(opened.width(), 600);
        EXPECT_GE(opened.height(), 560);
        EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()))
            << ::testing::PrintToString(window.frameGeometry()) << " on "
            << ::testing::PrintToString(window.screen()->availableGeometry());
        for (int i = 0; i < window.view()->count(); ++i) {
            window.view()->setCurrentIndex(i);
            QCoreApplication::processEvents();
            EXPECT_EQ(window.size(), opened) << i;
        }
        QPointer<SettingsView> first = window.view();
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first.isNull());
        window.showAndRaise();
        EXPECT_NE(window.view(), nullptr);
        EXPECT_EQ(window.view()->currentIndex(), 0);
    }
}

// GNOME's and Plasma's usual 11-12 pt fonts: every tab's title in the tab bar's width, none behind a scroll arrow,
// also once the student makes the window as small as it goes.
TEST_F(SettingsWindowTest, EveryTabTitleInViewAtTheDesktopsLargerFonts)
{
    std::unique_ptr<AppModel> model = makeModel();
    for (const double points : {11.0, 12.0}) {
        SCOPED_TRACE(points);
        const test::DesktopFont font(points);
        SettingsWindow window(*model, m_services.settings());
        window.showAndRaise();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(SettingsWindow::baseSize);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QTabBar* bar = window.view()->tabBar();
        ASSERT_EQ(bar->count(), 6);
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            EXPECT_TRUE(tab.left() >= 0 && tab.right() < bar->width())
                << bar->tabText(i).toStdString() << " at " << tab.left() << ".." << tab.right() << " of "
                << bar->width();
        }
        window.close();
    }
}

// The desktop's font grows while Settings is open: the window follows, as it would have opened at that font. (A
// test runs no application loop, where Qt passes a new application font on to open windows; the window's own font
// reaches its children the same way.)
TEST_F(SettingsWindowTest, AFontThatGrowsWhileTheWindowIsOpenKeepsEveryTabTitleInView)
{
    std::unique_ptr<AppModel> model = makeModel();
    SettingsWindow window(*model, m_services.settings());
    window.showAndRaise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QTabBar* bar = window.view()->tabBar();
    const auto everyTitleShows = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            if (tab.left() < 0 || tab.right() >= bar->width())
                return false;
        }
        return true;
    };
    ASSERT_TRUE(everyTitleShows());

    QFont larger(QStringLiteral("DejaVu Sans"));
    larger.setPointSizeF(12);
    window.setFont(larger);
    ASSERT_GT(bar->sizeHint().width(), SettingsWindow::baseSize.width()) << "titles wider than the window was";
    EXPECT_TRUE(test::waitUntil(everyTitleShows));
    EXPECT_GE(window.minimumWidth(), bar->sizeHint().width()) << "no narrower than its titles";
}

// Plasma answers a pick made while the tab shows: the two-line warning replaces a one-line note and keeps both lines.
TEST_F(SettingsWindowTest, AWarningThatComesWhileTheTabShowsGetsTheHeightOfItsLines)
{
    std::unique_ptr<AppModel> model = makeModel();
    SettingsServices services = m_services.settings();
    services.desktop = SettingsDesktop{DesktopSession::Kind::wayland, DesktopSession::Desktop::kde, {}, {}};
    SettingsWindow window(*model, services);
    window.showAndRaise();
    m_hotKey->answer({HotKeyAnswer::State::held, QStringLiteral("Meta+C")});
    auto* row = window.findChild<ShortcutStatusRow*>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->shows(), ShortcutStatusRow::Shows::boundNote);
    QCoreApplication::processEvents();

    model->setCaptureShortcut(CaptureShortcut::optionSpace);
    m_hotKey->answer({HotKeyAnswer::State::taken, {}});
    ASSERT_EQ(row->shows(), ShortcutStatusRow::Shows::warning);
    QLabel* warning = row->findChild<SymbolNote*>()->label();
    ASSERT_TRUE(test::waitUntil([&] { return warning->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_GT(warning->heightForWidth(warning->width()), warning->fontMetrics().height() * 3 / 2) << "wraps";
    EXPECT_GE(warning->height(), warning->heightForWidth(warning->width()));
}

// GNOME, with no shortcuts service: "Add to GNOME Keyboard Shortcuts" swaps its button for a one-line note while the
// tab shows, and the wrapped lines above it keep every line at the window's own size.
TEST_F(SettingsWindowTest, AddingTheGnomeShortcutKeepsEveryLineOfTheHelp)
{
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    std::unique_ptr<AppModel> model = makeModel();
    SettingsServices services = m_services.settings();
    services.desktop = SettingsDesktop{DesktopSession::Kind::wayland, DesktopSession::Desktop::gnome,
                                       [&store] { return store.shortcut(); }, {}};
    m_hotKey->answer({HotKeyAnswer::State::unavailable, {}});
    // Shown before its view is made, as a window shown by the window system first would be.
    SettingsWindow window(*model, services);
    window.show();
    QCoreApplication::processEvents();
    window.showAndRaise();
    auto* help = window.findChild<BindCommandHelp*>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return help->gnomeButton()->isVisible(); }));
    QCoreApplication::processEvents();

    help->gnomeButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return !help->gnomeText().isEmpty() && !help->gnomeButton()->isVisible(); }));
    // Every wrapped label of the help at least as tall as its lines at its width, once the layouts settle.
    const auto cutLabels = [&] {
        QStringList cut;
        for (const QLabel* label : help->findChildren<QLabel*>()) {
            if (label->isVisible() && label->wordWrap() && label->height() < label->heightForWidth(label->width()))
                cut << QStringLiteral("%1: %2 < %3").arg(label->text().left(24)).arg(label->height())
                           .arg(label->heightForWidth(label->width()));
        }
        return cut;
    };
    EXPECT_TRUE(test::waitUntil([&] { return cutLabels().isEmpty(); })) << cutLabels().join(u'\n').toStdString();
}

TEST_F(SettingsWindowTest, ALargerFontGrowsTheWindowWithinTheScreenAndEscapeOrCtrlWCloses)
{
    std::unique_ptr<AppModel> model = makeModel();
    SettingsWindow window(*model, m_services.settings());
    QFont font = window.font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    window.setFont(font);
    window.showAndRaise();
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.geometry())) << "on screen";
    EXPECT_GT(window.height(), SettingsWindow::baseSize.height());

    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        window.showAndRaise();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* focused = QApplication::focusWidget();
        QTest::keySequence(focused ? focused : &window, keys);
        EXPECT_FALSE(window.isVisible()) << keys.toString().toStdString();
    }
}

TEST(SettingsPlacementTest, CentredOverTheMainWindowAndKeptOnTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    const struct
    {
        const char* name;
        QRect over;
        QRect expected;
    } cases[] = {
        {"over the window", QRect(100, 100, 900, 640), QRect(250, 140, 600, 560)},
        {"window at the left edge", QRect(-300, 300, 500, 500), QRect(0, 240, 600, 560)},
        {"window low on the screen", QRect(300, 600, 800, 600), QRect(400, 240, 600, 560)},
        {"no window: the screen", screen, QRect(340, 120, 600, 560)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WindowPlacement::centredOver(QSize(600, 560), row.over, screen), row.expected);
    }
    // Taller than the screen: as tall as fits under the title bar.
    EXPECT_EQ(WindowPlacement::centredOver(QSize(600, 900), screen, screen),
              QRect(340, WindowPlacement::titleBand, 600, 800 - WindowPlacement::titleBand));
    // A frame known from the main window: the whole frame, its bottom border too, inside a laptop's screen (the
    // window once went 22 px below it, its frame placed where its inner area was meant to be).
    const QRect laptop(0, 0, 1366, 768);
    const QMargins frame(1, 23, 1, 4);
    for (const QRect& over : {laptop, QRect(100, 300, 1000, 680)}) {
        const QRect placed = WindowPlacement::centredOver(QSize(600, 736), over, laptop, frame);
        EXPECT_EQ(placed.size(), QSize(600, 736));
        EXPECT_TRUE(laptop.contains(placed.marginsAdded(frame))) << ::testing::PrintToString(placed);
    }
}

TEST_F(SettingsWindowTest, FailedDatabaseLeavesOnlyGeneralWithoutSetup)
{
    ASSERT_TRUE(QDir().mkpath(paths().root()));
    QFile file(paths().database());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    std::unique_ptr<AppModel> model = makeModel();
    ASSERT_TRUE(model->databaseFailure().has_value());
    SettingsView view(*model, m_services.settings());
    EXPECT_EQ(tabTitles(view), QStringList{QStringLiteral("General")});
    auto* general = qobject_cast<GeneralSettings*>(view.tabContent(QStringLiteral("General")));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->setupButton(), nullptr);
    EXPECT_EQ(general->findChild<QPushButton*>(QStringLiteral("showSetupAgain")), nullptr);
}

} // namespace
} // namespace wren
