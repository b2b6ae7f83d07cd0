#include "Features/Shell/RootView.h"
#include "Features/Shell/RootViewFixture.h"

#include "Features/Focus/FocusView.h"
#include "Features/Home/DeadlinesCard.h"
#include "Features/Home/DueSoonCard.h"
#include "Features/Home/FocusCard.h"
#include "Features/Home/HabitsCard.h"
#include "Features/Home/HomeHeader.h"
#include "Features/Home/NextUpCard.h"
#include "Features/Home/TodayCard.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Shared/LinkButton.h"
#include "Features/Shared/NumericText.h"
#include "Features/Shell/ReaderEvents.h"
#include "Features/Shell/SettingsWindow.h"
#include "Models/DataModel.h"
#include "Models/SetupModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/SiteBlocklist.h"
#include "WrenCore/Focus/TimerState.h"
#include "support/AccessibleTree.h"
#include "support/LogCapture.h"
#include "support/ShownNotifications.h"

#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSlider>
#include <QTest>

#include <algorithm>

namespace wren::test {

namespace {

/// Every page of the window over a little of everything: a course, tasks due soon, a lecture and a habit.
class AccessibilityTest : public RootViewFixture
{
protected:
    void SetUp() override
    {
        start(CalendarAccess::granted);
        m_model->setup()->setShowing(false);
        const ItemGroup course = m_model->database()->addGroup(
            GroupDraft(QStringLiteral("Calculus"), QStringLiteral("MATH201"), std::nullopt), m_clock.now());
        addItem(Item::Kind::task, QStringLiteral("Read chapter 3"), berlinTime("2025-03-13 00:00"));
        addItem(Item::Kind::exam, QStringLiteral("Midterm"), berlinTime("2025-03-14 00:00"), false,
                Item::Priority::high, std::nullopt, QString(), course.id);
        m_model->database()->addHabit(HabitDraft(QStringLiteral("Read"), QStringLiteral("book.closed"), 3,
                                                 QStringLiteral("1 page"), QString(), std::nullopt),
                                      m_clock.now());
        ScheduleEvent lecture = event(QStringLiteral("MATH201 Lecture"), "2025-03-12 08:15", 90);
        lecture.location = QStringLiteral("Main Hall 1");
        setEvents({lecture}, true);
        settle();
    }
};

} // namespace

TEST_F(AccessibilityTest, EveryPageNamesEveryControlAReaderReaches)
{
    for (const Page page : Pages::all()) {
        SCOPED_TRACE(Pages::title(page).toStdString());
        RootView& root = show(page);
        EXPECT_EQ(AccessibleTree::unnamedControls(root), QStringList());
    }
    // A running session's page too.
    m_model->focus()->controller().start(25, false);
    settle();
    RootView& root = show(Page::Focus);
    EXPECT_EQ(AccessibleTree::unnamedControls(root), QStringList());
}

TEST_F(AccessibilityTest, TheReaderHearsWhatThePagesShow)
{
    expectReaderFinds({
        {Page::Home, QAccessible::Button, "Mark as done", "Read chapter 3"},
        {Page::Calendar, QAccessible::ListItem, "MATH201 Lecture Wednesday 08:15 · Main Hall 1",
         "MATH201 Lecture\n08:15 – 09:45\nMain Hall 1\nCourse: Calculus\nLecture"},
        {Page::Calendar, QAccessible::List, "Timed events", nullptr},
        {Page::Courses, QAccessible::Button, "Edit…", "Calculus"},
        {Page::Habits, QAccessible::Button, "Min", "Read, Minimum version: 1 page"},
        {Page::Focus, QAccessible::StaticText, "25 min", nullptr},
        {Page::Focus, QAccessible::Slider, "Duration", nullptr},
    });

    // The length slider speaks minutes, in steps of five.
    RootView& root = show(Page::Focus);
    QAccessibleInterface* slider = AccessibleTree::find(root, QAccessible::Slider, QStringLiteral("Duration"));
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), 25);
    EXPECT_EQ(slider->valueInterface()->minimumValue().toInt(), 5);
    EXPECT_EQ(slider->valueInterface()->maximumValue().toInt(), 180);
    EXPECT_EQ(slider->valueInterface()->minimumStepSize().toInt(), 5);

    // The running countdown is read as the time it shows.
    m_model->focus()->controller().start(25, false);
    settle();
    show(Page::Focus);
    auto* countdown = root.findChild<NumericText*>(QStringLiteral("countdown"));
    ASSERT_NE(countdown, nullptr);
    EXPECT_FALSE(countdown->text().isEmpty());
    EXPECT_NE(AccessibleTree::find(root, QAccessible::StaticText, countdown->text()), nullptr)
        << AccessibleTree::names(root, QAccessible::StaticText).join(QStringLiteral(" | ")).toStdString();
}

// Arrowing through the sidebar and pressing Return on "Focus" opens the page; it never plants a tree.
TEST_F(AccessibilityTest, ReturnOnTheSidebarsFocusRowStartsNothing)
{
    RootView& root = show(Page::Home);
    QListWidget* sidebar = root.sidebar();
    ASSERT_NE(sidebar, nullptr);
    sidebar->setFocus();
    sidebar->setCurrentRow(static_cast<int>(Pages::all().indexOf(Page::Focus)));
    settle();
    QTest::keyClick(sidebar, Qt::Key_Return);
    QTest::keyClick(sidebar, Qt::Key_Enter);
    settle();
    EXPECT_EQ(m_model->page(), Page::Focus);
    EXPECT_FALSE(m_model->focus()->controller().isRunning());
}

// Rows delivered after the page was built used to come last in the Tab order: the cards' own buttons first.
TEST_F(AccessibilityTest, HomeTabsInReadingOrderWhateverArrivedLast)
{
    RootView& root = show(Page::Home);
    auto* home = qobject_cast<HomeView*>(root.pageView());
    ASSERT_NE(home, nullptr);
    addItem(Item::Kind::task, QStringLiteral("Late arrival"), berlinTime("2025-03-12 18:00"), true);
    settle();
    QCoreApplication::processEvents();

    const QList<QWidget*> parts{static_cast<QWidget*>(home->header()), home->setupSlot(),
                                static_cast<QWidget*>(home->nextUpCard()), static_cast<QWidget*>(home->todayCard()),
                                static_cast<QWidget*>(home->dueSoonCard()), static_cast<QWidget*>(home->deadlinesCard()),
                                static_cast<QWidget*>(home->focusCard()), static_cast<QWidget*>(home->habitsCard())};
    const auto partOf = [&](const QWidget* widget) {
        for (qsizetype index = 0; index < parts.size(); ++index) {
            if (parts.at(index) == widget || parts.at(index)->isAncestorOf(widget))
                return static_cast<int>(index);
        }
        return -1;
    };
    QList<QWidget*> shown;
    for (QWidget* stop : home->tabStops()) {
        if (stop->isVisibleTo(home) && stop->isEnabled())
            shown.append(stop);
    }
    ASSERT_GT(shown.size(), 3);
    shown.first()->setFocus(Qt::TabFocusReason);
    QList<int> visited{partOf(QApplication::focusWidget())};
    int dueSoonTicks = 0;
    for (qsizetype step = 1; step < shown.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        visited.append(partOf(focused));
        if (partOf(focused) == 4 && focused->accessibleName() == QStringLiteral("Mark as done"))
            ++dueSoonTicks;
    }
    EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end())) << ::testing::PrintToString(visited);
    EXPECT_FALSE(visited.contains(-1)) << "Tab left the page early";
    EXPECT_EQ(dueSoonTicks, 2) << "both tasks due soon, the late one too";
}

// A card's title and link came after its rows: a reader heard the tasks before "Due soon", and Tab reached
// "All Tasks" only after them, though both sit above the rows.
TEST_F(AccessibilityTest, HomeCardsReadTheirHeaderBeforeTheirRows)
{
    RootView& root = show(Page::Home);
    auto* home = qobject_cast<HomeView*>(root.pageView());
    ASSERT_NE(home, nullptr);
    DueSoonCard& card = *home->dueSoonCard();
    ASSERT_NE(card.link(), nullptr);

    QStringList read;
    AccessibleTree::walk(card, [&read](QAccessibleInterface& face) { read.append(face.text(QAccessible::Name)); });
    const qsizetype title = read.indexOf(QStringLiteral("Due soon"));
    const qsizetype link = read.indexOf(QStringLiteral("All Tasks"));
    const qsizetype firstRow = read.indexOf(QStringLiteral("Mark as done"));
    ASSERT_NE(firstRow, -1) << read.join(QStringLiteral(" | ")).toStdString();
    EXPECT_LT(title, link);
    EXPECT_LT(link, firstRow) << read.join(QStringLiteral(" | ")).toStdString();
    EXPECT_GE(title, 0);

    card.link()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), QStringLiteral("Mark as done"));

    // A link landed on by Tab says its card: "Open" alone would not tell Focus from Habits.
    for (HomeCard* withLink : std::initializer_list<HomeCard*>{&card, home->focusCard(), home->habitsCard()}) {
        if (withLink->link() != nullptr) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(withLink->link())->text(QAccessible::Description),
                      withLink->title());
        }
    }
}

// The settings window is a frame to the reader, and every tab names its controls (combo boxes by their labels,
// the backups' columns by their headers).
TEST_F(AccessibilityTest, TheSettingsWindowAndItsTabs)
{
    SiteBlocklist blocklist = m_model->focus()->controller().siteBlocklist();
    blocklist.domains = QStringList{QStringLiteral("youtube.com"), QStringLiteral("vimeo.com")};
    m_model->focus()->controller().setSiteBlocklist(blocklist);
    SettingsWindow window(*m_model, m_services.settings());
    window.showAndRaise();
    settle();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Settings"));
    LogCapture log("default");
    for (int tab = 0; tab < window.view()->count(); ++tab) {
        SCOPED_TRACE(window.view()->tabText(tab).toStdString());
        window.view()->setCurrentIndex(tab);
        settle();
        QCoreApplication::processEvents();
        EXPECT_EQ(AccessibleTree::unnamedControls(window), QStringList());
        // The desktop's reader names a combo box by the label that is its buddy (its own name is its value).
        if (tab == 0) {
            EXPECT_EQ(AccessibleTree::labelsOf(window, QAccessible::ComboBox), QStringList{QStringLiteral("Shortcut")});
        }
    }
    for (const QString& message : log.take())
        EXPECT_FALSE(message.contains(QStringLiteral("Invalid index"))) << message.toStdString();

    // Drawn controls a reader still finds by their names; a drawn button does what a click does.
    const struct
    {
        const char* tab;
        QAccessible::Role role;
        const char* name;
        const char* parentName; // null: not checked
    } rows[] = {
        {"Websites", QAccessible::ListItem, "youtube.com", "Blocked websites"},
        {"Websites", QAccessible::Button, "Stop blocking vimeo.com", "vimeo.com"},
        {"Websites", QAccessible::Button, "Stop blocking youtube.com", "youtube.com"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* content = window.view()->tabContent(QString::fromUtf8(row.tab));
        ASSERT_NE(content, nullptr);
        window.view()->setCurrentIndex(window.view()->indexOf(content->parentWidget()->parentWidget()));
        settle();
        QCoreApplication::processEvents();
        QAccessibleInterface* found = AccessibleTree::find(window, row.role, QString::fromUtf8(row.name));
        ASSERT_NE(found, nullptr) << AccessibleTree::names(window, row.role).join(QStringLiteral(" | ")).toStdString();
        if (row.parentName != nullptr) {
            ASSERT_NE(found->parent(), nullptr);
            EXPECT_EQ(found->parent()->text(QAccessible::Name), QString::fromUtf8(row.parentName));
            EXPECT_EQ(found->parent()->child(found->parent()->indexOfChild(found)), found);
        }
    }
    QAccessibleInterface* stop =
        AccessibleTree::find(window, QAccessible::Button, QStringLiteral("Stop blocking youtube.com"));
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(stop->actionInterface(), nullptr);
    EXPECT_EQ(stop->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    stop->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_model->focus()->controller().siteBlocklist().domains, QStringList{QStringLiteral("vimeo.com")});
    EXPECT_EQ(AccessibleTree::names(window, QAccessible::Button).filter(QStringLiteral("Stop blocking")),
              QStringList{QStringLiteral("Stop blocking vimeo.com")});
    window.close();
}

// The Focus page as a reader meets it in each phase and on its statistics: every row a control or a drawn item,
// its role, its name and (where it carries one) its value.
TEST_F(AccessibilityTest, TheFocusPageReadsWhatItShows)
{
    // Half an hour of Calculus this morning, so the statistics have a bar, a week and a day.
    const QList<ItemGroup> courses = m_model->library()->activeGroups();
    ASSERT_FALSE(courses.isEmpty());
    const Instant morning = berlinTime("2025-03-12 08:00");
    const qsizetype sessionsBefore = m_model->focus()->sessions().size();
    ASSERT_TRUE(m_model->database()->recordSession(TimerState::completed(
        PlannedSession(QUuid::createUuid(), morning, 30 * 60.0, TreeSpecies::oak, courses.first().id),
        morning + 30 * 60.0)));
    // The page reads the session's coins once the store's observation delivers it, later on a loaded machine.
    ASSERT_TRUE(waitUntil([&] { return m_model->focus()->sessions().size() > sessionsBefore; }));

    enum class Scene { setup, session, result, stats };
    const struct
    {
        Scene scene;
        QAccessible::Role role;
        const char* name;
        const char* value; // null: not checked
    } rows[] = {
        {Scene::setup, QAccessible::Button, "Choose what to grow. Growing Oak. 130 coins.", nullptr},
        {Scene::setup, QAccessible::ButtonMenu, "No course", nullptr},
        {Scene::setup, QAccessible::Button, "Plant", nullptr},
        {Scene::setup, QAccessible::Button, "Your Forest", nullptr},
        {Scene::session, QAccessible::Button, "Pause", nullptr},
        {Scene::session, QAccessible::Button, "Give Up", nullptr},
        {Scene::session, QAccessible::Button, "Background sound, not playing", nullptr},
        {Scene::result, QAccessible::StaticText, "Your tree didn't make it", nullptr},
        {Scene::result, QAccessible::StaticText, "You gave up on a 25 min session.", nullptr},
        {Scene::result, QAccessible::Button, "Try Again", nullptr},
        {Scene::stats, QAccessible::Chart, "Focus per day", nullptr},
        {Scene::stats, QAccessible::ListItem, "Wed, Calculus, 30 min", "30 min"},
        {Scene::stats, QAccessible::Chart, "Last 8 weeks", nullptr},
        {Scene::stats, QAccessible::ListItem, "Week of 10 Mar, 30 min", "30 min"},
        {Scene::stats, QAccessible::List, "This year", nullptr},
        {Scene::stats, QAccessible::ListItem, "Wed, 12 Mar 2025 · 30 min", nullptr},
        {Scene::stats, QAccessible::ListItem, "Tue, 11 Mar 2025 · no focus", nullptr},
        {Scene::stats, QAccessible::ListItem, "Thu, 13 Mar 2025", nullptr},
    };
    const auto enter = [&](Scene scene) {
        SessionController& controller = m_model->focus()->controller();
        switch (scene) {
        case Scene::setup:
            break;
        case Scene::session:
            controller.start(25, false);
            break;
        case Scene::result:
            controller.giveUp();
            break;
        case Scene::stats:
            controller.dismissResult();
            m_defaults.set(FocusView::tabKey, QStringLiteral("stats"));
            show(Page::Home); // the page is built afresh on the stored tab
            break;
        }
        settle();
        return &show(Page::Focus);
    };
    std::optional<Scene> shown;
    RootView* root = nullptr;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (shown != row.scene) {
            root = enter(row.scene);
            shown = row.scene;
            EXPECT_EQ(AccessibleTree::unnamedControls(*root), QStringList());
        }
        QAccessibleInterface* found = AccessibleTree::find(*root, row.role, QString::fromUtf8(row.name));
        ASSERT_NE(found, nullptr) << AccessibleTree::names(*root, row.role).join(QStringLiteral(" | ")).toStdString();
        if (row.value != nullptr) {
            EXPECT_EQ(found->text(QAccessible::Value), QString::fromUtf8(row.value));
        }
    }
}

// A session that ended while another page showed: opening Focus from the sidebar (or Go › Focus, which leaves
// the keyboard where it was) puts the keyboard on the result's button, and Return ends the result. The page
// used to be built outside the window and put the keyboard there, so Return did nothing.
TEST_F(AccessibilityTest, ReturnEndsTheResultOfASessionThatEndedBehindAnotherPage)
{
    SessionController& controller = m_model->focus()->controller();
    for (const bool fromSidebar : {true, false}) {
        SCOPED_TRACE(fromSidebar ? "sidebar" : "the tasks page");
        RootView& root = show(Page::Tasks);
        if (fromSidebar)
            root.sidebar()->setFocus(Qt::TabFocusReason);
        else
            root.pageView()->setFocus(Qt::TabFocusReason);
        controller.start(25, false);
        settle();
        controller.giveUp();
        settle();
        ASSERT_EQ(controller.state().kind(), TimerState::Kind::Failed);

        show(Page::Focus);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name), QStringLiteral("Try Again"));
        QTest::keyClick(focused, Qt::Key_Return);
        settle();
        EXPECT_EQ(controller.state().kind(), TimerState::Kind::Idle);
    }
}

// Tab into a list used to name the list and not its row: Qt tells of the row just before the list itself, and
// the reader settles on the last one told. The current row is told again after the list.
TEST_F(AccessibilityTest, EnteringAListTellsTheReaderItsCurrentRowLast)
{
    SiteBlocklist blocklist = m_model->focus()->controller().siteBlocklist();
    blocklist.domains = QStringList{QStringLiteral("youtube.com")};
    m_model->focus()->controller().setSiteBlocklist(blocklist);
    m_model->data()->backUpNow();
    ASSERT_TRUE(waitUntil([&] { return !m_model->data()->backups().isEmpty(); }));

    const auto enterList = [](QWidget& window, const char* name) -> QString {
        QAccessibleInterface* list = AccessibleTree::find(window, QAccessible::List, QString::fromUtf8(name));
        if (list == nullptr)
            list = AccessibleTree::find(window, QAccessible::Table, QString::fromUtf8(name));
        if (list == nullptr)
            list = AccessibleTree::find(window, QAccessible::Tree, QString::fromUtf8(name));
        if (list == nullptr || !list->object()->isWidgetType())
            return QStringLiteral("(no list)");
        auto* widget = static_cast<QWidget*>(list->object());
        widget->clearFocus(); // a tab's first stop may hold the keyboard already
        ReaderEvents told;
        widget->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        return told.lastFocused();
    };

    const struct
    {
        Page page;
        const char* list;
        const char* row; // the start of the current row's name
    } pages[] = {
        {Page::Tasks, "Tasks", "Read chapter 3"},
        {Page::Calendar, "Timed events", "MATH201 Lecture"},
        {Page::Focus, "This year", "Wed, 12 Mar 2025"},
    };
    m_defaults.set(FocusView::tabKey, QStringLiteral("stats"));
    for (const auto& row : pages) {
        SCOPED_TRACE(row.list);
        const QString told = enterList(show(row.page), row.list);
        EXPECT_TRUE(told.startsWith(QString::fromUtf8(row.row))) << told.toStdString();
    }

    SettingsWindow window(*m_model, m_services.settings());
    window.showAndRaise();
    QApplication::setActiveWindow(&window);
    const struct
    {
        const char* tab;
        const char* list;
    } settings[] = {{"Allowed Apps", "Allowed apps"}, {"Websites", "Blocked websites"}, {"Data", "Backups"}};
    for (const auto& row : settings) {
        SCOPED_TRACE(row.list);
        QWidget* content = window.view()->tabContent(QString::fromUtf8(row.tab));
        ASSERT_NE(content, nullptr);
        window.view()->setCurrentIndex(window.view()->indexOf(content->parentWidget()->parentWidget()));
        settle();
        QCoreApplication::processEvents();
        const QString told = enterList(window, row.list);
        EXPECT_FALSE(told.isEmpty());
        EXPECT_NE(told, QString::fromUtf8(row.list)) << "the list, not a row";
        EXPECT_NE(told, QStringLiteral("(no list)"));
    }
    window.close();
}

// A combo box's value used to reach no reader: it is the box's text and value, named by its label; a choice made
// with the keys is told as a notice.
TEST_F(AccessibilityTest, ComboBoxesGiveTheReaderTheirValue)
{
    SettingsWindow window(*m_model, m_services.settings());
    window.showAndRaise();
    QApplication::setActiveWindow(&window);
    QWidget* content = window.view()->tabContent(QStringLiteral("Focus"));
    ASSERT_NE(content, nullptr);
    window.view()->setCurrentIndex(window.view()->indexOf(content->parentWidget()->parentWidget()));
    settle();
    auto* idle = window.findChild<QComboBox*>(QStringLiteral("idlePicker"));
    ASSERT_NE(idle, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(idle);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Stop the countdown after no activity for"));
    EXPECT_EQ(face->text(QAccessible::Value), idle->currentText());
    ASSERT_NE(face->textInterface(), nullptr);
    EXPECT_EQ(face->textInterface()->text(0, -1), idle->currentText());
    EXPECT_EQ(face->childCount(), 0);

    idle->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(idle->hasFocus());
    const int before = idle->currentIndex();
    ShownNotifications told;
    QTest::keyClick(idle, before + 1 < idle->count() ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(idle->currentIndex(), before);
    EXPECT_EQ(told.names(), QStringList{idle->currentText()});
    EXPECT_EQ(face->text(QAccessible::Value), idle->currentText());
    window.close();
}

} // namespace wren::test
