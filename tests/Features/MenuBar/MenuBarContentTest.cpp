/*
 * Checks the tray menu and its label as plain data, without a real tray. The fixture holds a
 * session controller on a fake clock and a set of actions that write to a log. Tests bring the
 * controller or the sources into a state, build the menu entries, and compare them as lines of
 * text or choose one by its title and look at what it did. Entries describe the state at the time
 * they were built, so a test builds them again after each change.
 */
#include "support/WrenTest.h"

#include "Features/MenuBar/MenuBarContent.h"
#include "Features/MenuBar/MenuBarLabel.h"
#include "Features/Shared/SymbolIcon.h"
#include "Platform/UpdateChecker.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"
#include "WrenCore/UserDefaults.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace wren {
namespace {

using Entry = MenuModel::Entry;

/// One line per entry: "Pause", "Done [off]", "text: 24:13 left", "---", "[Habits today]" and "Plant for… >",
/// children indented, a symbol in braces.
void outline(const QList<Entry>& entries, QStringList& lines, const QString& indent = {})
{
    for (const Entry& entry : entries) {
        QString line = indent;
        switch (entry.kind) {
        case Entry::Kind::Separator:
            line += QStringLiteral("---");
            break;
        case Entry::Kind::Text:
            line += QStringLiteral("text: ") + entry.title;
            break;
        case Entry::Kind::Section:
            line += QStringLiteral("[%1]").arg(entry.title);
            break;
        case Entry::Kind::Submenu:
            line += entry.title + QStringLiteral(" >");
            break;
        case Entry::Kind::Action:
            line += entry.title;
            if (!entry.symbol.isEmpty())
                line += QStringLiteral(" {%1}").arg(entry.symbol);
            if (!entry.enabled)
                line += QStringLiteral(" [off]");
            break;
        }
        lines.append(line);
        // Children go directly after their parent, two spaces deeper, so a submenu reads as one
        // block. An entry without children ends the recursion.
        outline(entry.children, lines, indent + QStringLiteral("  "));
    }
}

QStringList outline(const QList<Entry>& entries)
{
    QStringList lines;
    outline(entries, lines);
    return lines;
}

// Searches depth first and returns the first entry with this title, whether it is an action, a
// text or a heading. The pointer leads into the given list and is good only as long as that list
// lives.
const Entry* find(const QList<Entry>& entries, const QString& title)
{
    for (const Entry& entry : entries) {
        if (entry.title == title)
            return &entry;
        if (const Entry* child = find(entry.children, title))
            return child;
    }
    return nullptr;
}

// Stands in for a click, found by title at any depth. It does not look at the enabled flag. A
// failed ASSERT leaves this helper only, so the calling test goes on after it.
void choose(const QList<Entry>& entries, const QString& title)
{
    const Entry* entry = find(entries, title);
    ASSERT_NE(entry, nullptr) << title.toStdString();
    ASSERT_TRUE(entry->action) << title.toStdString();
    entry->action();
}

const QString editor = QStringLiteral("org.gnome.TextEditor");

// Public: the case table arranges the fixture through it.
class MenuBarContentTest : public ::testing::Test
{
public:
    // The one allowed app is also the one in front, so the sessions run with the student in a
    // permitted app. The callbacks only take notes: starts keeps the announce flag of each session
    // start, and log keeps the window actions in order.
    MenuBarContentTest()
    {
        controller.setAllowedApps(AllowedApps{{editor}});
        controller.frontmostAppChanged(editor);
        controller.onSessionStarted = [this](bool announce) { starts.append(announce); };
        actions.open = [this](Page page) { log.append(QStringLiteral("open(%1)").arg(int(page))); };
        actions.showSettings = [this] { log.append(QStringLiteral("settings")); };
        actions.showFeedback = [this] { log.append(QStringLiteral("feedback")); };
        actions.quit = [this] { log.append(QStringLiteral("quit")); };
    }

    /// Moves the clock and lets the controller see it.
    void advance(double seconds)
    {
        // The clock moves first, because tick() compares the session with the time it reads then.
        clock.advance(seconds);
        controller.tick();
    }

    QList<Entry> focusItems() { return MenuBarContent::focusItems(controller, actions.open); }

    // The order of these members matters, as they are built from top to bottom: the store refers
    // to the defaults, and the controller to the store.
    UserDefaults defaults;
    UserDefaultsTimerStateStore store{defaults};
    test::FakeClock clock{Instant(1797238800.0)};
    double idle = 0.0;
    // Both functions read the fixture's members at each call, so a test changes the time or the
    // idle seconds just by setting clock or idle.
    SessionController controller{store, [this] { return clock.now(); }, [this] { return idle; }};
    MenuBarContent::Actions actions;
    QStringList log;
    QList<bool> starts;
};

// One state of the session: arrange brings the idle controller there, and label and items say what
// the tray must then show. Empty items mark the inactivity row, which is checked in a different
// way.
struct FocusCase
{
    const char* name;
    std::function<void(MenuBarContentTest&)> arrange;
    MenuBarLabel label;
    QStringList items;
};

// Indented by two spaces because outline() prints them as children of the "Plant for…" submenu.
const QStringList plantChoices{QStringLiteral("  15 min"), QStringLiteral("  25 min"), QStringLiteral("  30 min"),
                               QStringLiteral("  45 min"), QStringLiteral("  1 h"),    QStringLiteral("  1 h 30 min"),
                               QStringLiteral("  2 h")};

TEST_F(MenuBarContentTest, FocusSectionAndLabelFollowTheSession)
{
    const FocusCase cases[] = {
        {"idle at 90 minutes",
         [](MenuBarContentTest& t) { t.controller.setSelectedMinutes(90); },
         {QStringLiteral("leaf"), std::nullopt},
         QStringList{QStringLiteral("Plant 1 h 30 min"), QStringLiteral("Plant for\u2026 >")} + plantChoices +
             QStringList{QStringLiteral("Open Focus")}},
        {"running, 3903.2 s left rounds up",
         [](MenuBarContentTest& t) {
             // A 70-minute session has 4200 s. Moving on by 296.8 s leaves 3903.2 s, which rounds
             // up to 3904 s, or 1:05:04.
             t.controller.start(70, false);
             t.advance(4200 - 3903.2);
         },
         {QStringLiteral("leaf.fill"), QStringLiteral("1:05:04")},
         {QStringLiteral("text: 1:05:04 left"), QStringLiteral("Pause"), QStringLiteral("Give Up >"),
          QStringLiteral("  Give Up \u2014 Your Tree Will Die"), QStringLiteral("Open Focus")}},
        {"paused by the student",
         [](MenuBarContentTest& t) {
             // One minute into 25 leaves 24:00. The countdown stays in the label while paused.
             t.controller.start(25, false);
             t.advance(60);
             t.controller.pause();
         },
         {QStringLiteral("pause.circle"), QStringLiteral("24:00")},
         {QStringLiteral("text: 24:00 left \u00B7 paused"), QStringLiteral("Resume"), QStringLiteral("Give Up >"),
          QStringLiteral("  Give Up \u2014 Your Tree Will Die"), QStringLiteral("Open Focus")}},
        {"paused by inactivity",
         [](MenuBarContentTest& t) {
             // The idle time is raised after the start and noticed at the tick inside advance(),
             // which then pauses the session instead of counting the 600 s as focus.
             t.controller.start(25, false);
             t.idle = 1e6;
             t.advance(600);
         },
         {QStringLiteral("pause.circle"), std::nullopt}, // countdown checked below: it depends on the backdating
         {}},
        {"completed",
         [](MenuBarContentTest& t) {
             // One second past the 15 minutes, so the tick finds the session finished.
             t.controller.start(15, false);
             t.advance(15 * 60 + 1);
         },
         {QStringLiteral("tree.fill"), std::nullopt},
         {QStringLiteral("text: Your tree has grown!"), QStringLiteral("Done"), QStringLiteral("Open Focus")}},
        {"failed",
         [](MenuBarContentTest& t) {
             t.controller.start(15, false);
             t.controller.giveUp();
         },
         {QStringLiteral("leaf"), std::nullopt},
         {QStringLiteral("text: Your tree didn't make it"), QStringLiteral("Try Again"), QStringLiteral("Done"),
          QStringLiteral("Open Focus")}},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        MenuBarContentTest& t = *this;
        // All rows share one fixture, so the session of the row before has to be cleared. resume()
        // ends a pause, giveUp() ends a running session, and dismissResult() takes the result
        // away, which leads back to idle. All three are called for every state but idle, also for
        // a session that is already over.
        if (controller.state().kind() != TimerState::Kind::Idle) {
            controller.resume();
            controller.giveUp();
            controller.dismissResult();
        }
        // Without this the huge idle time of the inactivity row would pause the next row's session
        // as well.
        idle = 0.0;
        c.arrange(t);
        const MenuBarLabel label = MenuBarLabel::of(&controller);
        EXPECT_EQ(label.symbol, c.label.symbol);
        if (c.items.isEmpty()) {
            // Idle pause: the countdown stays, the status says why, and the item resumes.
            ASSERT_TRUE(controller.isIdlePaused());
            ASSERT_TRUE(label.countdown.has_value());
            const QStringList items = outline(focusItems());
            // value() gives an empty string for a missing line, so a short menu fails the
            // comparison instead of reading past the end.
            EXPECT_EQ(items.value(0),
                      QStringLiteral("text: ") + *label.countdown + QStringLiteral(" left \u00B7 paused, no activity"));
            EXPECT_EQ(items.value(1), QStringLiteral("Resume"));
            // The countdown in this row is a placeholder and no expectation, so the two
            // comparisons below are skipped.
            continue;
        }
        EXPECT_EQ(label.countdown, c.label.countdown);
        EXPECT_EQ(outline(focusItems()), c.items);
    }
}

TEST(MenuBarLabelTest, NoControllerShowsTheLeafAndTheTooltipCarriesTheCountdown)
{
    // Every symbol the label can show has a drawing, so the tray icon is never blank.
    for (const auto kind : {TimerState::Kind::Idle, TimerState::Kind::Running, TimerState::Kind::Paused,
                            TimerState::Kind::Completed, TimerState::Kind::Failed}) {
        EXPECT_TRUE(SymbolIcon::fallbackPath(MenuBarLabel::of(kind, kind == TimerState::Kind::Running, 60).symbol))
            << toString(kind).toStdString();
    }

    EXPECT_EQ(MenuBarLabel::of(nullptr), (MenuBarLabel{QStringLiteral("leaf"), std::nullopt}));
    EXPECT_EQ(MenuBarLabel::of(nullptr).toolTip(), QStringLiteral("Wrenfold"));
    // 24 × 60 + 12.5 s is 1452.5 s, rounded up to 1453 s, or 24:13.
    EXPECT_EQ(MenuBarLabel::of(TimerState::Kind::Running, true, 24 * 60 + 12.5).toolTip(),
              QStringLiteral("Wrenfold \u00B7 24:13"));
}

TEST_F(MenuBarContentTest, TrayStartsAreAnnouncedAndTheMinuteChoiceIsStored)
{
    // Choosing a length in the submenu both starts the session and makes that length the selected
    // one, which the store keeps as well.
    choose(focusItems(), QStringLiteral("45 min"));
    EXPECT_EQ(controller.state().kind(), TimerState::Kind::Running);
    EXPECT_EQ(controller.selectedMinutes(), 45);
    EXPECT_EQ(store.lastDurationMinutes(), 45);

    choose(focusItems(), QStringLiteral("Give Up \u2014 Your Tree Will Die"));
    EXPECT_EQ(controller.state().kind(), TimerState::Kind::Failed);

    choose(focusItems(), QStringLiteral("Try Again"));
    EXPECT_EQ(controller.state().kind(), TimerState::Kind::Running);
    // Two starts were recorded, the 45-minute choice and "Try Again", and both carried the
    // announce flag. Giving up adds none.
    EXPECT_EQ(starts, (QList<bool>{true, true}));

    choose(focusItems(), QStringLiteral("Open Focus"));
    EXPECT_EQ(log, QStringList{QStringLiteral("open(%1)").arg(int(Page::Focus))});
}

TEST_F(MenuBarContentTest, WithoutModelsOnlyTheWindowItemsRemain)
{
    // Empty sources leave out the focus, capture, habit and update items, each with its
    // separators; the single separator left stands before "Quit".
    const MenuModel menu = MenuBarContent::build({}, actions);
    EXPECT_EQ(outline(menu.entries), (QStringList{QStringLiteral("Open Wrenfold"), QStringLiteral("Settings\u2026"),
                                                  QStringLiteral("Send Feedback\u2026"), QStringLiteral("---"),
                                                  QStringLiteral("Quit Wrenfold")}));
    EXPECT_EQ(menu.entries.last().shortcut, QKeySequence(QStringLiteral("Ctrl+Q")));

    // The titles hold an ellipsis, which takes several bytes in UTF-8, so fromUtf8() is needed
    // here; fromLatin1() would turn it into other characters and find() would miss the entry.
    for (const char* title : {"Open Wrenfold", "Settings\u2026", "Send Feedback\u2026", "Quit Wrenfold"})
        choose(menu.entries, QString::fromUtf8(title));
    const QString home = QStringLiteral("open(%1)").arg(int(Page::Home));
    // Feedback brings the window forward on Home first, then raises the flag.
    EXPECT_EQ(
        log, (QStringList{home, QStringLiteral("settings"), home, QStringLiteral("feedback"), QStringLiteral("quit")}));
}

// With the shortcut off, the item has its bare title. Otherwise the key names follow it, and a
// text line comes after it when the shortcut does not work.
TEST_F(MenuBarContentTest, CaptureSectionNamesTheShortcutAndWarnsWhenTaken)
{
    struct Case
    {
        CaptureShortcut shortcut;
        bool works;
        QStringList lines;
    };
    const Case cases[] = {
        {CaptureShortcut::off, true, {QStringLiteral("Capture\u2026"), QStringLiteral("---")}},
        {CaptureShortcut::optionSpace, true, {QStringLiteral("Capture\u2026   Alt+Space"), QStringLiteral("---")}},
        {CaptureShortcut::controlOptionSpace,
         false,
         {QStringLiteral("Capture\u2026   Ctrl+Alt+Space"),
          QStringLiteral("text: Ctrl+Alt+Space is used by another app. Change it in Settings."),
          QStringLiteral("---")}},
    };
    int shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.shortcut).toStdString());
        MenuBarContent::Sources sources;
        // The section needs this callback: the menu built from empty sources has no capture item.
        sources.showCapture = [&shown] { ++shown; };
        sources.shortcut = c.shortcut;
        sources.shortcutWorks = c.works;
        const MenuModel menu = MenuBarContent::build(sources, actions);
        // Only the head of the menu is compared, since the window items follow in every case.
        EXPECT_EQ(outline(menu.entries).mid(0, c.lines.size()), c.lines);
        // Capture must work from the menu even when the shortcut is taken, so the item is chosen
        // in all three cases and the count ends at 3.
        menu.entries.first().action();
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(MenuBarContentTest, HabitsSectionMarksTicksAndLocksFocusTicks)
{
    MenuBarContent::Sources sources;
    int toggled = 0;
    // The two flags are "ticked" and "locked". "Run" has both, so it shows the filled mark but is
    // off, while "Stretch" has neither and gets the open circle. The ampersand stays single in the
    // entry's title, as the model holds plain text.
    sources.habits = {{QStringLiteral("Read & write"), true, false, [&toggled] { ++toggled; }},
                      {QStringLiteral("Run"), true, true, {}},
                      {QStringLiteral("Stretch"), false, false, {}}};
    const MenuModel menu = MenuBarContent::build(sources, actions);
    EXPECT_EQ(outline(menu.entries).mid(0, 5),
              (QStringList{QStringLiteral("[Habits today]"), QStringLiteral("  Read & write {checkmark.circle.fill}"),
                           QStringLiteral("  Run {checkmark.circle.fill} [off]"), QStringLiteral("  Stretch {circle}"),
                           QStringLiteral("---")}));
    choose(menu.entries, QStringLiteral("Read & write"));
    EXPECT_EQ(toggled, 1);
}

TEST_F(MenuBarContentTest, UpdateItemShowsOnlyWhenTheCheckerCanCheck)
{
    // A checker whose answer the test can switch and which counts the checks asked of it.
    struct Checker final : UpdateChecker
    {
        bool can = false;
        int checks = 0;
        bool canCheckForUpdates() const override { return can; }
        void checkForUpdates() override { ++checks; }
    } checker;
    MenuBarContent::Sources sources;
    sources.updates = &checker;
    // The entries are a temporary that ends with this statement, so the result is only compared
    // with null and not kept.
    EXPECT_EQ(find(MenuBarContent::build(sources, actions).entries, QStringLiteral("Check for Updates\u2026")),
              nullptr);
    checker.can = true;
    // The checker is asked while the menu is built, so the item appears only in a menu made after
    // the answer changed.
    const MenuModel menu = MenuBarContent::build(sources, actions);
    EXPECT_EQ(outline(menu.entries).mid(0, 2),
              (QStringList{QStringLiteral("Open Wrenfold"), QStringLiteral("Check for Updates\u2026")}));
    choose(menu.entries, QStringLiteral("Check for Updates\u2026"));
    EXPECT_EQ(checker.checks, 1);
}

} // namespace
} // namespace wren
