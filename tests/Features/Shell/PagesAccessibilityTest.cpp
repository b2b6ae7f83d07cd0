#include "Features/Shell/RootView.h"
#include "Features/Shell/RootViewFixture.h"

#include "Features/Calendar/CalendarView.h"
#include "Features/Calendar/WeekGrid.h"
#include "Features/Calendar/WeekView.h"
#include "Features/Courses/CourseRow.h"
#include "Features/Courses/CoursesView.h"
#include "Features/Home/DeadlinesCard.h"
#include "Features/Home/DueSoonCard.h"
#include "Features/Home/DueSoonRow.h"
#include "Features/Home/NextUpCard.h"
#include "Features/Shared/UndoBanner.h"
#include "Features/Shell/ReaderEvents.h"
#include "Features/Tasks/ItemEditor.h"
#include "Features/Tasks/ItemListModel.h"
#include "Features/Tasks/ItemListView.h"
#include "Features/Tasks/TasksView.h"
#include "Models/FocusModel.h"
#include "Models/SetupModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "support/AccessibleTree.h"
#include "support/EventLoop.h"
#include "support/ShownNotifications.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace wren::test {

namespace {

/// What happens to the widgets inside `watched` while one lives that Qt tells a screen reader of: each showing,
/// hiding, change of parent and of tooltip (the description a reader reads; the reader's bus, which would hear
/// the events themselves, is not there in tests).
class WatchedReaderEvents final : public QObject
{
public:
    explicit WatchedReaderEvents(QList<QPointer<QWidget>> watched) : m_watched(std::move(watched))
    {
        qApp->installEventFilter(this);
    }
    ~WatchedReaderEvents() override { qApp->removeEventFilter(this); }

    /// Each as "<class of the widget> <event type>".
    const QStringList& heard() const { return m_heard; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        auto* widget = qobject_cast<QWidget*>(object);
        const bool told = type == QEvent::Show || type == QEvent::Hide || type == QEvent::ParentChange ||
                          type == QEvent::ToolTipChange;
        if (widget == nullptr || !told)
            return false;
        for (const QPointer<QWidget>& watched : std::as_const(m_watched)) {
            if (watched && (widget == watched || watched->isAncestorOf(widget))) {
                m_heard.append(QString::fromLatin1(widget->metaObject()->className()) + u' ' + QString::number(type));
                break;
            }
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_watched;
    QStringList m_heard;
};

/// The pages over a course with a code, tasks due soon (one with a title too long for its card), an exam of the
/// course, a habit, and a week of lectures: Wednesday 08:15 and 12:00, Friday 10:00.
class PagesAccessibilityTest : public RootViewFixture
{
protected:
    void SetUp() override
    {
        start(CalendarAccess::granted);
        m_model->setup()->setShowing(false);
        m_course = m_model->database()->addGroup(
            GroupDraft(QStringLiteral("Calculus"), QStringLiteral("MATH201"), std::nullopt), m_clock.now());
        addItem(Item::Kind::task, QStringLiteral("Return library book"), berlinTime("2025-03-12 18:00"), true);
        addItem(Item::Kind::task, QStringLiteral("Read chapter 3"), berlinTime("2025-03-13 00:00"));
        addItem(Item::Kind::task, QStringLiteral("Summarise ") + QString(40, QLatin1Char('x')) +
                                      QStringLiteral(" <b>notes</b> for the study group"),
                berlinTime("2025-03-15 00:00"));
        addItem(Item::Kind::exam, QStringLiteral("Midterm"), berlinTime("2025-03-14 00:00"), false,
                Item::Priority::high, std::nullopt, QString(), m_course.id);
        m_model->database()->addHabit(HabitDraft(QStringLiteral("Think"), QStringLiteral("brain.head.profile"), 3,
                                                 QStringLiteral("1 page"), QString(), std::nullopt),
                                      m_clock.now());
        ScheduleEvent lecture = event(QStringLiteral("MATH201 Lecture"), "2025-03-12 08:15", 90);
        lecture.location = QStringLiteral("Main Hall 1");
        setEvents({lecture, event(QStringLiteral("MATH201 Exercises"), "2025-03-12 12:00", 60),
                   event(QStringLiteral("MATH201 Tutorial"), "2025-03-14 10:00", 60)},
                  true);
        settle();
    }

    bool holds(const QList<Item>& items, const QUuid& id) const
    {
        return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
    }

    ItemGroup m_course;
};

/// Home in front with its Due soon card's three rows, the first of which a test ticks.
class DueSoonTickTest : public PagesAccessibilityTest
{
protected:
    void SetUp() override
    {
        PagesAccessibilityTest::SetUp();
        home = qobject_cast<HomeView*>(show(Page::Home).pageView());
        ASSERT_NE(home, nullptr);
        card = home->dueSoonCard();
        rows = card->rows();
        ASSERT_EQ(rows.size(), 3);
        ticked = rows.at(0)->item();
    }

    HomeView* home = nullptr;
    DueSoonCard* card = nullptr;
    QList<DueSoonRow*> rows;
    Item ticked;
};

} // namespace

TEST_F(PagesAccessibilityTest, TheReaderHearsTheCoursesLecturesAndSymbols)
{
    expectReaderFinds({
        // The course label is painted; its name is read where it shows.
        {Page::Courses, QAccessible::StaticText, "Calculus", nullptr},
        {Page::Home, QAccessible::StaticText, "Calculus", nullptr},
        // A lecture says its day, and its description carries no direction marks.
        {Page::Calendar, QAccessible::ListItem, "MATH201 Lecture Wednesday 08:15 · Main Hall 1",
         "MATH201 Lecture\n08:15 – 09:45\nMain Hall 1\nCourse: Calculus\nLecture"},
        {Page::Calendar, QAccessible::ListItem, "MATH201 Tutorial Friday 10:00", nullptr},
        {Page::Calendar, QAccessible::Client, "Midterm", "Exam due · Calculus"},
        // A habit's symbol has a plain name.
        {Page::Habits, QAccessible::Graphic, "Brain", nullptr},
    });

    // Home reads the course in the lecture of Next up and in the exam of Assignments & exams.
    RootView& root = show(Page::Home);
    auto* home = qobject_cast<HomeView*>(root.pageView());
    ASSERT_NE(home, nullptr);
    for (QWidget* card : {static_cast<QWidget*>(home->nextUpCard()), static_cast<QWidget*>(home->deadlinesCard())}) {
        SCOPED_TRACE(card->objectName().toStdString());
        EXPECT_NE(AccessibleTree::find(*card, QAccessible::StaticText, QStringLiteral("Calculus")), nullptr);
    }

    // A course row reads as it shows: name, code, open items, then "Edit…" (the code used to come last).
    RootView& courses = show(Page::Courses);
    QStringList read;
    AccessibleTree::walk(courses, [&read](QAccessibleInterface& face) {
        const QString name = face.text(QAccessible::Name);
        if (!name.isEmpty() && (face.role() == QAccessible::StaticText || face.role() == QAccessible::Button))
            read.append(name);
    });
    const qsizetype course = read.indexOf(QStringLiteral("Calculus"));
    ASSERT_NE(course, -1) << read.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(read.mid(course, 4), (QStringList{QStringLiteral("Calculus"), QStringLiteral("MATH201"),
                                                QStringLiteral("1 open item"), QStringLiteral("Edit\u2026")}))
        << read.join(QStringLiteral(" | ")).toStdString();
}

// Names and descriptions are what a reader speaks: no tooltip markup and no direction marks on any page.
TEST_F(PagesAccessibilityTest, NoPageSpeaksMarkupOrDirectionMarks)
{
    for (const Page page : Pages::all()) {
        SCOPED_TRACE(Pages::title(page).toStdString());
        RootView& root = show(page);
        QStringList spoken;
        AccessibleTree::walk(root, [&](QAccessibleInterface& face) {
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
                const QString text = face.text(kind);
                if (text.contains(QStringLiteral("<qt>")) || text.contains(QChar(0x2068)) ||
                    text.contains(QChar(0x2069)))
                    spoken.append(text);
            }
        });
        EXPECT_EQ(spoken, QStringList());
    }
}

// Space on a due task's "Mark as done": the task leaves when the lists come back, the card keeps its other rows
// and the focus goes to the next row's circle.
TEST_F(DueSoonTickTest, SpaceOnMarkAsDoneMovesToTheNextRowAndKeepsTheCard)
{
    QToolButton* tick = rows.at(0)->tickButton();
    tick->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), tick);

    QTest::keyClick(tick, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return holds(m_model->library()->completedItems(), ticked.id); }));
    // The row leaves once the store's observation reaches the card, later than the library hears of the tick.
    ASSERT_TRUE(waitUntil([&] { return card->rows().size() == 2; })) << card->rows().size();
    for (DueSoonRow* row : card->rows())
        EXPECT_TRUE(row->isVisible()) << row->item().title.toStdString();
    EXPECT_EQ(card->rows().first()->item().title, QStringLiteral("Read chapter 3"));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, card->rows().first()->tickButton())
        << focus->metaObject()->className() << " " << focus->accessibleName().toStdString();
}

// One tick rebuilt every Due soon row: 51-67 accessibility events in 0.4 s, and a reader that drops events past
// 50 queued lost the tick's own notice. Rows that read the same stay as they are, shown all along.
TEST_F(DueSoonTickTest, OneTickTellsTheReaderOnlyOfTheRowsThatChanged)
{
    WatchedReaderEvents events({rows.at(1), rows.at(2), card->link(), home->deadlinesCard()});

    QTest::keyClick(rows.at(0)->tickButton(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return holds(m_model->library()->completedItems(), ticked.id); }));
    settle();
    m_scheduler.advance(LibraryModel::undoWindowMilliseconds);
    settle();
    QCoreApplication::processEvents();

    ASSERT_EQ(card->rows().size(), 2);
    EXPECT_EQ(card->rows().at(0), rows.at(1));
    EXPECT_EQ(card->rows().at(1), rows.at(2));
    EXPECT_EQ(events.heard(), QStringList());
}

// Deleting, undoing and ticking keep the task list's place: the row now in the gone row's place is current, an
// undone row is current again, each offer is announced, and the banner's Undo leaves the focus in the list.
TEST_F(PagesAccessibilityTest, TheTaskListKeepsItsPlaceThroughDeleteUndoAndTick)
{
    const Item alpha = addItem(Item::Kind::task, QStringLiteral("Alpha"), berlinTime("2025-04-01 00:00"));
    const Item beta = addItem(Item::Kind::task, QStringLiteral("Beta"), berlinTime("2025-04-02 00:00"));
    const Item gamma = addItem(Item::Kind::task, QStringLiteral("Gamma"), berlinTime("2025-04-03 00:00"));
    RootView& root = show(Page::Tasks);
    auto* tasks = qobject_cast<TasksView*>(root.pageView());
    ASSERT_NE(tasks, nullptr);
    ItemListView* list = tasks->list();
    ItemListModel* rows = tasks->listModel();
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(rows->index(rows->rowOf(beta.id)));
    const auto current = [&] { return list->currentIndex().data(Qt::DisplayRole).toString(); };
    const auto listed = [&](const Item& item) { return rows->rowOf(item.id) >= 0; };
    ShownNotifications told;

    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_TRUE(waitUntil([&] { return !listed(beta); }));
    EXPECT_EQ(current(), QStringLiteral("Gamma"));

    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return listed(beta); }));
    EXPECT_EQ(current(), QStringLiteral("Beta"));

    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return holds(m_model->library()->completedItems(), beta.id); }));
    settle();
    EXPECT_EQ(current(), QStringLiteral("Beta")) << "it lingers, drawn done";
    m_scheduler.advance(LibraryModel::undoWindowMilliseconds);
    ASSERT_TRUE(waitUntil([&] { return !listed(beta); }));
    EXPECT_EQ(current(), QStringLiteral("Gamma"));
    EXPECT_EQ(told.names(),
              (QStringList{QStringLiteral("Moved \u201CBeta\u201D to Recently Deleted"),
                           QStringLiteral("Completed \u201CBeta\u201D")}));

    // The banner's own Undo, reached from the keyboard.
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_TRUE(waitUntil([&] { return !listed(gamma); }));
    EXPECT_EQ(current(), QStringLiteral("Alpha")) << "the last row went: the one before it";
    auto* banner = root.findChild<UndoBanner*>();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isVisible());
    auto* undo = banner->findChild<QPushButton*>(QStringLiteral("undoButton"));
    ASSERT_NE(undo, nullptr);
    undo->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), undo);
    QTest::keyClick(undo, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return listed(gamma); }));
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(current(), QStringLiteral("Gamma"));
    (void)alpha;
}

// Ctrl+2 just after Space on Home's "Mark as done" hid the page with the keyboard in it: the focus went down the
// window past the page's end to the banner's "Undo", and one more Space undid the tick unheard. Ctrl+1 from the
// task list the same. The keyboard goes on to the new page.
TEST_F(PagesAccessibilityTest, SwitchingPageWhileTheBannerShowsLeavesTheKeyboardOnTheNewPage)
{
    RootView& root = show(Page::Home);
    auto* home = qobject_cast<HomeView*>(root.pageView());
    ASSERT_NE(home, nullptr);
    QToolButton* tick = home->dueSoonCard()->rows().at(0)->tickButton();
    const qsizetype completedBefore = m_model->library()->completedItems().size();
    tick->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tick, Qt::Key_Space);
    const auto bannerShows = [&] {
        auto* banner = root.findChild<UndoBanner*>();
        return banner != nullptr && banner->isVisible();
    };
    ASSERT_TRUE(waitUntil(bannerShows));
    const auto keyboardOnPage = [&] {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && root.pageView()->isAncestorOf(focus);
    };
    ASSERT_TRUE(keyboardOnPage());

    for (const Page page : {Page::Tasks, Page::Home}) {
        SCOPED_TRACE(Pages::title(page).toStdString());
        show(page);
        ASSERT_TRUE(bannerShows());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(focus, root.findChild<UndoBanner*>()->undoButton());
        EXPECT_TRUE(keyboardOnPage()) << focus->metaObject()->className() << " "
                                      << focus->accessibleName().toStdString();
    }
    EXPECT_EQ(m_model->library()->completedItems().size(), completedBefore + 1) << "nothing undone";
}

// Ctrl+1...6 from inside a page put the keyboard on the sidebar, and a reader said "Pages. List with 6 items."
// The keyboard lands on the new page, and the page is told by name.
TEST_F(PagesAccessibilityTest, GoingToAPageFromInsideAnotherTellsThePage)
{
    RootView& root = show(Page::Courses);
    for (const Page page : Pages::all()) {
        SCOPED_TRACE(Pages::title(page).toStdString());
        QWidget* inPage = firstControlInPage();
        ASSERT_NE(inPage, nullptr);
        inPage->setFocus(Qt::TabFocusReason);
        ShownNotifications told;

        show(page);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(root.pageView()->isAncestorOf(focus)) << focus->objectName().toStdString();
        EXPECT_EQ(told.names(), QStringList{Pages::title(page)});
    }
}

// Building the Habits page sends more than 50 events, and a reader that drops events past its flood limit lost the
// page's notice among them: Ctrl+5 from inside a page said nothing of "Habits" (6 of 8). The notice is the last
// event the switch sends, after the new page is built and the old one is hidden and deleted.
TEST_F(PagesAccessibilityTest, APagesNoticeIsTheLastEventItsSwitchSends)
{
    RootView& root = show(Page::Courses);
    QWidget* inPage = firstControlInPage();
    ASSERT_NE(inPage, nullptr);
    inPage->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(root.pageView()->isAncestorOf(QApplication::focusWidget()));

    /// What the window tells a reader of, in order: widgets shown, hidden and deleted, and notices by name.
    class SwitchEvents final : public QObject
    {
    public:
        explicit SwitchEvents(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }
        ~SwitchEvents() override { qApp->removeEventFilter(this); }
        QStringList heard;
        std::function<void()> onNotice;

    protected:
        bool eventFilter(QObject* object, QEvent* event) override
        {
            auto* widget = qobject_cast<QWidget*>(object);
            const QEvent::Type type = event->type();
            if (widget == nullptr || (widget != &m_window && !m_window.isAncestorOf(widget)))
                return false;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            if (type == QEvent::Show && face != nullptr && face->role() == QAccessible::Notification) {
                heard.append(QStringLiteral("notice ") + face->text(QAccessible::Name));
                if (onNotice)
                    onNotice();
            } else if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::DeferredDelete) {
                heard.append(QString::fromLatin1(widget->metaObject()->className()) + u' ' + QString::number(type));
            }
            return false;
        }

    private:
        QWidget& m_window;
    };

    SwitchEvents events(root);
    // Inside the event loop, as a key press is handled, so the old page is deleted as the app deletes it.
    QEventLoop loop;
    events.onNotice = [&] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); };
    QTimer::singleShot(0, &root, [&] { m_model->setPage(Page::Habits); });
    QTimer::singleShot(waitCeiling, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(events.heard.last(), QStringLiteral("notice Habits")) << events.heard.join(u'|').toStdString();
    EXPECT_EQ(events.heard.count(QStringLiteral("notice Habits")), 1);
    const QString deleted = QStringLiteral("wren::CoursesView ") + QString::number(QEvent::DeferredDelete);
    EXPECT_TRUE(events.heard.contains(deleted)) << "the old page went within the switch: "
                                                << events.heard.join(u'|').toStdString();
}

// Ctrl+Return plants from any page, and a session may end while another page is in front: the Focus page, which
// shows both, was not there to say them, and the reader heard nothing.
TEST_F(PagesAccessibilityTest, ASessionStartedOrEndedOutOfTheFocusPagesSightIsTold)
{
    SessionController& controller = m_model->focus()->controller();
    RootView& root = show(Page::Tasks);
    root.sidebar()->setFocus(Qt::TabFocusReason);
    ShownNotifications told;
    controller.start(false); // Focus › Plant
    ASSERT_EQ(controller.state().kind(), TimerState::Kind::Running);
    controller.giveUp();
    EXPECT_EQ(told.names(),
              (QStringList{QStringLiteral("Focus session started. Stay focused for 25 min."),
                           QStringLiteral("Your tree didn't make it. You gave up on a 25 min session.")}));

    // On the Focus page the keyboard lands on what the timer shows, which says it.
    show(Page::Focus);
    controller.dismissResult();
    settle();
    root.pageView()->findChild<QPushButton*>(QStringLiteral("plant"))->setFocus(Qt::TabFocusReason);
    const QStringList before = told.names();
    controller.start(false);
    controller.giveUp();
    EXPECT_EQ(told.names(), before);
}

// The week grid is one Tab stop whose arrows walk its events: Up and Down through a day, Left and Right to the
// nearest event of the day before or after.
TEST_F(PagesAccessibilityTest, ArrowsWalkTheWeekGridsEvents)
{
    RootView& root = show(Page::Calendar);
    auto* calendar = qobject_cast<CalendarView*>(root.pageView());
    ASSERT_NE(calendar, nullptr);
    WeekGrid* grid = calendar->weekView()->grid();
    EXPECT_EQ(calendar->weekView()->scrollArea()->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(face, nullptr);
    const auto focused = [&] {
        QAccessibleInterface* child = face->focusChild();
        return child != nullptr && child->state().focused ? child->text(QAccessible::Name) : QString();
    };
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    EXPECT_EQ(focused(), QStringLiteral("MATH201 Lecture Wednesday 08:15 · Main Hall 1"));

    const struct
    {
        Qt::Key key;
        const char* lands;
    } steps[] = {
        {Qt::Key_Down, "MATH201 Exercises Wednesday 12:00"},
        {Qt::Key_Down, "MATH201 Exercises Wednesday 12:00"}, // the day's last event
        {Qt::Key_Right, "MATH201 Tutorial Friday 10:00"},
        {Qt::Key_Left, "MATH201 Lecture Wednesday 08:15 · Main Hall 1"}, // nearest to 10:00
        {Qt::Key_Up, "MATH201 Lecture Wednesday 08:15 · Main Hall 1"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.lands);
        QTest::keyClick(grid, step.key);
        EXPECT_EQ(focused(), QString::fromUtf8(step.lands));
    }
}

// The courses' "Edit…" buttons come before "Archived" in the Tab order, as they do on the page.
TEST_F(PagesAccessibilityTest, TabReachesTheCoursesBeforeTheArchivedOnes)
{
    const ItemGroup old = m_model->database()->addGroup(
        GroupDraft(QStringLiteral("Old Course"), QString(), std::nullopt), m_clock.now());
    m_model->database()->setGroupArchived(old.id, true, m_clock.now());
    ASSERT_TRUE(waitUntil([&] { return m_model->library()->archivedGroups().size() == 1; }));
    RootView& root = show(Page::Courses);
    auto* courses = qobject_cast<CoursesView*>(root.pageView());
    ASSERT_NE(courses, nullptr);
    ASSERT_EQ(courses->rows().size(), 1);
    courses->addButton()->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("editCourse"), QStringLiteral("archivedCourses")}));
}

// Tab from a just-ticked task used to reach "Undo" only when the banner had been made after the page: a page
// built later (back from another page) sent Tab past it to the sidebar. "Undo" is the page's last Tab stop.
TEST_F(PagesAccessibilityTest, TabFromTheListReachesUndoWhicheverWasBuiltFirst)
{
    for (const bool pageAfterBanner : {false, true}) {
        SCOPED_TRACE(pageAfterBanner ? "page built after the banner" : "banner made after the page");
        RootView& root = show(Page::Tasks);
        auto* tasks = qobject_cast<TasksView*>(root.pageView());
        ASSERT_NE(tasks, nullptr);
        tasks->list()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tasks->list(), Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] {
            auto* banner = root.findChild<UndoBanner*>();
            return banner != nullptr && banner->isVisible();
        }));
        if (pageAfterBanner) {
            show(Page::Home);
            show(Page::Tasks);
            tasks = qobject_cast<TasksView*>(root.pageView());
            ASSERT_NE(tasks, nullptr);
        }
        auto* banner = root.findChild<UndoBanner*>();
        ASSERT_TRUE(banner->isVisible());
        // The list is the page's last Tab stop.
        tasks->list()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), banner->undoButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), root.sidebar());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), banner->undoButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), tasks->list());
        m_scheduler.advance(LibraryModel::undoWindowMilliseconds);
        settle();
    }
}

// A field that holds text selects it as Tab enters, and Qt told a reader of that caret move before the field's
// focus: the reader took the field as already focused and said nothing. The field now selects its text only once
// the focus has been told (after the focus change, in the next turn of the event loop).
TEST_F(PagesAccessibilityTest, AFieldEnteredWithTabSelectsItsTextAfterItsFocusIsTold)
{
    RootView& root = show(Page::Tasks);
    auto* tasks = qobject_cast<TasksView*>(root.pageView());
    ASSERT_NE(tasks, nullptr);
    tasks->list()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tasks->list(), Qt::Key_Return);
    settle();
    ItemEditor* editor = tasks->editor();
    ASSERT_NE(editor, nullptr);
    QApplication::setActiveWindow(editor->window());
    auto* title = editor->findChild<QLineEdit*>(QStringLiteral("itemTitle"));
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->text().isEmpty());
    title->deselect();

    title->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(title->hasFocus());
    EXPECT_FALSE(title->hasSelectedText()) << "selected before the focus was told";
    QCoreApplication::processEvents();
    EXPECT_EQ(title->selectedText(), title->text()) << "Tab still selects the text";
}

} // namespace wren::test
