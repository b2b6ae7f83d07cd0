#include "support/WrenTest.h"

#include "App/AppDelegate.h"
#include "Features/Calendar/CalendarView.h"
#include "Features/Courses/CoursesView.h"
#include "Features/Focus/ArtWidgets/GardenScene.h"
#include "Features/Focus/Shop/TreeCard.h"
#include "Features/Focus/Shop/TreeDrawer.h"
#include "Features/Focus/Shop/TreeDrawerContent.h"
#include "Features/Focus/Shop/TreeShopButton.h"
#include "Features/Focus/Timer/Garden.h"
#include "Features/Focus/Timer/PhaseHost.h"
#include "Features/Habits/HabitsView.h"
#include "Features/Settings/BackupList.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/WindowFrame.h"
#include "Features/Shell/DataProblemView.h"
#include "Features/Shell/ErrorAlert.h"
#include "Features/Shell/MainWindow.h"
#include "Features/Shell/PlaceholderPage.h"
#include "Features/Shell/RootView.h"
#include "Features/Shell/SessionCommands.h"
#include "Features/Shell/WindowPlacement.h"
#include "Models/AppModelFixture.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "Models/SetupModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/Row.h"
#include "WrenStore/PageCheck.h"

#include "support/DamagedDataFile.h"

#include <QAction>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QApplication>

#include <cmath>
#include <functional>
#include <memory>

namespace wren {
namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Four hundred items, so the item table spans pages in the middle of the file.
void addItems(Database& db)
{
    for (int index = 0; index < 400; ++index) {
        db.execute(QStringLiteral("INSERT INTO item (id, kind, title, notes, createdAt, updatedAt) "
                                  "VALUES (?, 'task', 'Essay', ?, '2025-03-01 10:00:00.000', "
                                  "'2025-03-01 10:00:00.000')"),
                   QUuid::createUuid().toRfc4122(), QString(200, QLatin1Char('n')));
    }
}

class MainWindowTest : public test::AppModelFixture
{
protected:
    ~MainWindowTest() override
    {
        window.reset();
        model.reset();
    }

    MainWindow& make()
    {
        model = makeModel();
        delegate.exitApplication = [this] { ++exits; };
        delegate.confirmQuit = [this] {
            ++questions;
            return false;
        };
        window = std::make_unique<MainWindow>(*model, m_services.shell(), delegate);
        window->trayAvailable = [this] { return tray; };
        return *window;
    }

    /// A data file that is no database, so opening fails.
    void breakDatabase()
    {
        ASSERT_TRUE(QDir().mkpath(paths().root()));
        QFile file(paths().database());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }

    QStringList menuTitles() const
    {
        QStringList titles;
        for (QAction* action : window->menuBar()->actions())
            titles.append(QString(action->text()).remove(QLatin1Char('&')));
        return titles;
    }

    QAction* goEntry(int position) const { return window->goMenu()->actions().at(position - 1); }

    static QStringList labelTexts(const QWidget& widget)
    {
        QStringList texts;
        for (const QLabel* label : widget.findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                texts.append(label->text());
        }
        return texts;
    }

    AppDelegate delegate{[] {}};
    std::unique_ptr<AppModel> model;
    std::unique_ptr<MainWindow> window;
    bool tray = false;
    int exits = 0;
    int questions = 0;
};

TEST_F(MainWindowTest, WindowHasItsNameTitleAndMinimumSize)
{
    MainWindow& w = make();
    EXPECT_EQ(w.objectName(), QStringLiteral("main"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wrenfold"));
    w.show();
    // The start page names itself once the window shows.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Home \u2014 Wrenfold"));
    w.resize(300, 200);
    EXPECT_GE(w.width(), 760);
    EXPECT_GE(w.height(), 560);
    EXPECT_EQ(menuTitles(), (QStringList{QStringLiteral("File"), QStringLiteral("Go"), QStringLiteral("Focus"),
                                         QStringLiteral("Help")}));
}

TEST_F(MainWindowTest, TheKeyboardOpensTheMenus)
{
    MainWindow& w = make();
    // No first-run sheet over the window: the keys go to the window itself.
    ASSERT_TRUE(test::waitUntil([&] { return model->setup()->isLoaded(); }));
    model->setup()->setShowing(false);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QStringList mnemonics;
    for (QAction* top : w.menuBar()->actions())
        mnemonics.append(QKeySequence::mnemonic(top->text()).toString());
    EXPECT_EQ(mnemonics, (QStringList{QStringLiteral("Alt+F"), QStringLiteral("Alt+G"), QStringLiteral("Alt+O"),
                                      QStringLiteral("Alt+H")}));

    struct KeyCase
    {
        QKeyCombination key;
        int menu;
    };
    for (const KeyCase& c : {KeyCase{Qt::ALT | Qt::Key_F, 0}, KeyCase{Qt::ALT | Qt::Key_G, 1},
                             KeyCase{QKeyCombination(Qt::Key_F10), 0}}) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        QTest::keyClick(&w, c.key.key(), c.key.keyboardModifiers());
        QMenu* expected = w.menuBar()->actions().at(c.menu)->menu();
        ASSERT_TRUE(test::waitUntil([&] { return QApplication::activePopupWidget() == expected; }));
        expected->close();
        ASSERT_TRUE(test::waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    }
}

TEST_F(MainWindowTest, TheWindowComesBackWhereItWasLeftOrCentredWhenThatIsOnNoScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        MainWindow& first = make();
        EXPECT_EQ(first.geometry(), WindowPlacement::centred(MainWindow::defaultSize, screen)); // a first start
        first.show();
        first.setGeometry(QRect(screen.topLeft() + QPoint(12, 18), QSize(770, 570)));
        first.hide(); // closing with a tray hides; the place is written then
        ASSERT_TRUE(m_defaults.data(MainWindow::geometryKey).has_value());
    }
    window.reset();
    model.reset();
    MainWindow& again = make();
    EXPECT_EQ(again.geometry().size(), QSize(770, 570));
    // Qt's own restoring may nudge the place by a frame's width; it stays where it was left.
    EXPECT_LE((again.geometry().topLeft() - (screen.topLeft() + QPoint(12, 18))).manhattanLength(), 4);

    // Left on a screen that has gone since: centred at the default size on the one present.
    again.show();
    again.move(screen.right() + 4000, screen.top() + 100);
    again.hide();
    ASSERT_FALSE(WindowPlacement::reachable(*WindowPlacement::savedFrame(*m_defaults.data(MainWindow::geometryKey)),
                                            {screen}));
    window.reset();
    model.reset();
    EXPECT_EQ(make().geometry(), WindowPlacement::centred(MainWindow::defaultSize, screen));

    // Bytes that are no geometry: the same.
    m_defaults.set(MainWindow::geometryKey, QByteArray("damaged"));
    window.reset();
    model.reset();
    EXPECT_EQ(make().geometry(), WindowPlacement::centred(MainWindow::defaultSize, screen));
}

// Shrunk to fit a smaller screen (here the test's 800 × 600; a 125 % or 150 % laptop for a student), the window came
// back at that fitted size and place on every later start at 100 %. Only what the student did is saved.
TEST_F(MainWindowTest, ASizeOnlyFittedToTheScreenIsNotSavedAsTheStudentsOwn)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto savedSize = [this] {
        const std::optional<QByteArray> bytes = m_defaults.data(MainWindow::geometryKey);
        return bytes ? WindowPlacement::savedInnerSize(*bytes) : std::nullopt;
    };
    {
        // A first start: the default size does not fit, and nothing the student did is there to save.
        MainWindow& first = make();
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.contains(first.frameGeometry()); }));
        ASSERT_NE(first.size(), MainWindow::defaultSize);
        first.hide();
        EXPECT_FALSE(m_defaults.data(MainWindow::geometryKey).has_value());
    }
    window.reset();
    model.reset();

    // Left at 1000 × 680 on a larger screen, then started here.
    QWidget larger;
    larger.setGeometry(QRect(screen.topLeft() + QPoint(10, 40), MainWindow::defaultSize));
    m_defaults.set(MainWindow::geometryKey, larger.saveGeometry());
    {
        MainWindow& again = make();
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.contains(again.frameGeometry()); }));
        again.hide();
        // Untouched: where it was left, at the size it was left at.
        EXPECT_EQ(savedSize(), MainWindow::defaultSize);
        const auto savedPlace = [this] {
            const std::optional<QRect> frame =
                WindowPlacement::savedFrame(m_defaults.data(MainWindow::geometryKey).value_or(QByteArray()));
            return frame ? frame->topLeft() : QPoint(-1, -1);
        };
        EXPECT_LE((savedPlace() - larger.frameGeometry().topLeft()).manhattanLength(), 4);

        // Moved, not resized: the place is the student's, the size still the one they chose.
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        const QSize fitted = again.size();
        again.move(again.pos() + QPoint(-4, -4));
        again.hide();
        EXPECT_EQ(savedSize(), MainWindow::defaultSize);
        EXPECT_EQ(savedPlace(), again.frameGeometry().topLeft());

        // Resized: that size is theirs.
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        again.resize(fitted - QSize(20, 30));
        again.hide();
        EXPECT_EQ(savedSize(), fitted - QSize(20, 30));
    }
}

// Resized by the student on the laptop at 150 %, where its screen is 911 logical pixels wide, the window comes back at
// that size at 100 %: Qt's restoring refuses a geometry written on a screen of a width that far off.
TEST_F(MainWindowTest, ASizeChosenOnTheSameScreenAtAnotherScaleComesBack)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget chosen;
    chosen.setGeometry(
        QRect(screen.topLeft() + QPoint(20, 40), QSize(MainWindow::minimumWidth, MainWindow::minimumHeight)));
    QByteArray bytes = chosen.saveGeometry();
    // The screen's width, after the format's head, the frame, the normal rectangle, the screen's number and two flags.
    QDataStream width(&bytes, QIODevice::ReadWrite);
    width.setVersion(QDataStream::Qt_4_0);
    width.device()->seek(46);
    width << qint32(screen.width() * 2 / 3);
    m_defaults.set(MainWindow::geometryKey, bytes);
    MainWindow& window = make();
    EXPECT_EQ(window.size(), chosen.size());
    EXPECT_LE((window.pos() - chosen.pos()).manhattanLength(), 4);
}

// Fitted for the frame assumed before the window manager's comes: the window manager places the window, a thinner real
// frame leaves more room and the minimum grows the window to it; that was saved as the student's place and size at
// the first start.
TEST_F(MainWindowTest, OnAScaledLaptopScreenAFitTheRealFrameChangesIsStillOurs)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    MainWindow& first = make();
    bool framed = false;
    first.frameMargins = [&framed](const QWidget& window) {
        return framed ? WindowFrame::margins(window) : QMargins();
    };
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    ASSERT_NE(first.size(), MainWindow::defaultSize);
    const QRect assumedFit = first.geometry();
    framed = true;
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&first, &paint);
    ASSERT_TRUE(screen.contains(first.frameGeometry()));
    ASSERT_NE(first.geometry(), assumedFit);
    first.hide();
    EXPECT_FALSE(m_defaults.data(MainWindow::geometryKey).has_value());
}

// At 125 % the window manager hands the fitted window back a logical pixel off (683 device pixels are 546.4 logical):
// that was saved as the student's size, and every later start at 100 % came back that small at the top of the screen.
TEST_F(MainWindowTest, OnAFractionallyScaledLaptopAFitHandedBackAPixelOffIsNotSavedAsTheStudentsOwn)
{
    const qreal ratio = qApp->devicePixelRatio();
    if (qFuzzyCompare(ratio, std::round(ratio)))
        GTEST_SKIP() << "Runs at 125 % on a laptop screen: CTest's ShellTestsOnAFractionallyScaledLaptop entry.";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    MainWindow& first = make();
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.contains(first.frameGeometry()); }));
    ASSERT_NE(first.size(), MainWindow::defaultSize);
    const QRect fitted = first.geometry();
    for (const QRect& handedBack : {fitted.adjusted(0, 0, 0, 1), fitted.adjusted(1, 0, 1, 0)}) {
        first.setGeometry(handedBack);
        // The platform rounds too: what it shows may be a pixel off what was asked for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.geometry() != fitted; }));
        first.hide();
        EXPECT_FALSE(m_defaults.data(MainWindow::geometryKey).has_value()) << ::testing::PrintToString(handedBack);
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    }
    // A size the student chose is theirs, also at this scale.
    first.resize(fitted.size() - QSize(40, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.size() == fitted.size() - QSize(40, 0); }));
    first.hide();
    const std::optional<QByteArray> saved = m_defaults.data(MainWindow::geometryKey);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(WindowPlacement::savedInnerSize(*saved), fitted.size() - QSize(40, 0));
}

// A window manager may frame the window only after it shows, as the student first moves it: onto another screen, the
// first look at the frame pulled it back onto the one it opened on.
TEST_F(MainWindowTest, OnTwoScreensAWindowFramedOnlyAsItIsFirstMovedStaysWhereItWasPut)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2)
        GTEST_SKIP() << "Runs on two screens: CTest's ShellTestsOnTwoScreens entry.";
    const QRect first = screens[0]->availableGeometry();
    const QRect second = screens[1]->availableGeometry();
    MainWindow& w = make();
    bool framed = false;
    w.frameMargins = [&framed](const QWidget& window) { return framed ? WindowFrame::margins(window) : QMargins(); };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(first.contains(w.frameGeometry()));

    // Dropped mostly on the second screen, its left edge still over the first; the frame comes only after that.
    const QPoint dropped(second.left() - 100, second.top() + 60);
    w.move(dropped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.pos() == dropped && w.screen() == screens[1]; }));
    const QRect put = w.geometry();
    framed = true;
    // Neither a paint nor an activation, where the frame is looked at, moves it.
    for (const QEvent::Type type : {QEvent::UpdateRequest, QEvent::WindowActivate}) {
        QEvent event(type);
        QCoreApplication::sendEvent(&w, &event);
        EXPECT_EQ(w.geometry(), put);
    }
    const QPoint later(second.left() + 300, second.top() + 40);
    w.move(later);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.pos() == later; }));

    // On the screen it opened on, a frame that comes late and reaches past the foot still comes inside.
    w.hide();
    framed = false;
    w.move(first.left() + 50, first.bottom() + 1 - w.frameGeometry().height() + 2);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_FALSE(first.contains(w.frameGeometry()));
    framed = true;
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&w, &paint);
    EXPECT_TRUE(first.contains(w.frameGeometry())) << ::testing::PrintToString(w.frameGeometry());
}

TEST_F(MainWindowTest, FailedDatabaseShowsOnlyTheProblemScreen)
{
    breakDatabase();
    MainWindow& w = make();
    ASSERT_TRUE(model->databaseFailure().has_value());
    w.show();

    auto* problem = w.findChild<DataProblemView*>();
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(w.rootView()->sidebar(), nullptr);
    EXPECT_EQ(w.findChild<QSplitter*>(), nullptr);
    EXPECT_EQ(w.focusMenu(), nullptr);
    EXPECT_FALSE(menuTitles().contains(QStringLiteral("Focus")));

    const QStringList texts = labelTexts(*problem);
    EXPECT_TRUE(texts.contains(QStringLiteral("Wrenfold couldn't open your data")));
    EXPECT_TRUE(texts.contains(*model->databaseFailure()));
    for (const QLabel* label : problem->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }

    auto* reveal = problem->findChild<QPushButton*>(QStringLiteral("showDataFolder"));
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->text(), QStringLiteral("Show Data Folder"));
    reveal->click();
    EXPECT_EQ(revealer().revealed(), QStringList{paths().root()});
    // The file manager's failure is said, not swallowed.
    auto* revealProblem = problem->findChild<QLabel*>(QStringLiteral("revealProblem"));
    ASSERT_NE(revealProblem, nullptr);
    EXPECT_TRUE(revealProblem->isHidden());
    revealer().setFailure(QStringLiteral("No file manager answered."));
    reveal->click();
    EXPECT_FALSE(revealProblem->isHidden());
    EXPECT_EQ(revealProblem->text(), QStringLiteral("No file manager answered."));

    // Go still sets the page, the feedback flag still rises, but nothing else appears.
    goEntry(2)->trigger();
    EXPECT_EQ(model->page(), Page::Tasks);
    model->setShowingFeedback(true);
    EXPECT_EQ(w.rootView()->feedbackSheet(), nullptr);
    EXPECT_NE(w.findChild<DataProblemView*>(), nullptr);
}

TEST_F(MainWindowTest, PagesFoundDamagedAfterThePaintTurnTheOpenWindowIntoTheProblemScreen)
{
    // Items over many pages and a purchase (so the launch writes nothing), then pages in the middle overwritten:
    // the header and the tables still read, so the window opens with its sidebar and pages.
    ASSERT_TRUE(QDir().mkpath(paths().root()));
    AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), test::berlin())
        .writer()
        .write([](Database& database) {
            for (int index = 0; index < 400; ++index) {
                database.execute(QStringLiteral("INSERT INTO item (id, kind, title, notes, createdAt, updatedAt) "
                                                "VALUES (?, 'task', 'Essay', ?, ?, ?)"),
                                 QUuid::createUuid().toRfc4122(), QString(200, QLatin1Char('n')),
                                 QStringLiteral("2025-03-01 10:00:00.000"), QStringLiteral("2025-03-01 10:00:00.000"));
            }
            database.execute(QStringLiteral("INSERT INTO unlock (species, price, unlockedAt) "
                                            "VALUES ('oak', 0, '2025-03-01 10:00:00.000')"));
        });
    test::overwriteMiddlePages(paths().database());
    if (HasFatalFailure())
        return;
    model = makeModelBeforeFirstPaint();
    window = std::make_unique<MainWindow>(*model, m_services.shell(), delegate);
    MainWindow& w = *window;
    w.show();
    ASSERT_NE(w.rootView()->sidebar(), nullptr);
    ASSERT_NE(w.focusMenu(), nullptr);

    model->finishLaunch(); // as after the first paint: the walk starts
    ASSERT_TRUE(test::waitUntil([&] { return w.findChild<DataProblemView*>() != nullptr; }));
    EXPECT_EQ(w.rootView()->sidebar(), nullptr);
    EXPECT_EQ(w.rootView()->pageView(), nullptr);
    EXPECT_EQ(w.findChild<QSplitter*>(), nullptr);
    EXPECT_EQ(w.focusMenu(), nullptr);
    EXPECT_FALSE(menuTitles().contains(QStringLiteral("Focus")));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wrenfold"));
    EXPECT_TRUE(labelTexts(*w.findChild<DataProblemView*>())
                    .contains(QStringLiteral("Your Wrenfold data file is damaged, so Wrenfold can't open it. "
                                             "Nothing has been changed.")));
    EXPECT_EQ(model->library(), nullptr);
}

TEST_F(MainWindowTest, ADamagedFileOffersTheNewestSoundBackupListsTheOthersAndRestoresTheChosenAfterAsking)
{
    // Yesterday's good daily backup, a manual one from two days ago, and today's backup, damaged since it was made.
    ASSERT_TRUE(QDir().mkpath(paths().root()));
    QString damagedBackup;
    {
        AppDatabase good = AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), test::berlin());
        good.writer().write(addItems);
        good.makeBackup(paths().backups(), BackupInfo::Kind::manual, std::nullopt, QString(), m_clock.now() - 172'800,
                        test::berlin());
        good.makeBackup(paths().backups(), BackupInfo::Kind::automatic, std::nullopt, QString(),
                        m_clock.now() - 86'400, test::berlin());
        damagedBackup = good.makeBackup(paths().backups(), BackupInfo::Kind::automatic, std::nullopt, QString(),
                                        m_clock.now(), test::berlin())
                            .databasePath();
    }
    test::overwriteMiddlePages(damagedBackup);
    breakDatabase();
    if (HasFatalFailure())
        return;
    MainWindow& w = make();
    w.show();
    auto* problem = w.findChild<DataProblemView*>();
    ASSERT_NE(problem, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return problem->hasLookedUp(); }));
    EXPECT_TRUE(labelTexts(*problem).contains(QStringLiteral(
        "Wrenfold backs up your data once a day. Restore the newest backup, from 11 March 2025 at 11:00, to go on.")));
    // The damaged one is not there to choose; the others are, read-only, yesterday's chosen.
    BackupList* list = problem->backupList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->entries().size(), 2);
    EXPECT_EQ(list->entries().at(0).info.createdAt, m_clock.now() - 86'400);
    EXPECT_EQ(list->entries().at(1).info.kind, BackupInfo::Kind::manual);
    EXPECT_EQ(list->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(list->selection(), list->entries().at(0).path);

    // The student picks the older one instead.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(list->selection(), list->entries().at(1).path);
    auto* restore = problem->findChild<QPushButton*>(QStringLiteral("restoreBackup"));
    ASSERT_NE(restore, nullptr);
    ASSERT_TRUE(restore->isEnabled());
    restore->click();
    auto* box = problem->findChild<QMessageBox*>(QStringLiteral("restoreConfirmation"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Restore this backup?"));
    EXPECT_TRUE(box->informativeText().contains(QStringLiteral("10 March 2025"))) << box->informativeText().toStdString();
    QFont bold = box->font();
    bold.setBold(true);
    EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle())) << "the title shows whole";
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == QStringLiteral("Restore and Restart"))
            button->click();
    }
    EXPECT_EQ(static_cast<test::FakeRelauncher&>(*m_services.relauncher).count(), 1);
    EXPECT_TRUE(problem->findChild<QLabel*>(QStringLiteral("revealProblem"))->isHidden());
}

TEST_F(MainWindowTest, DamageMetByAFetchWhileRunningTurnsTheWindowIntoTheProblemScreen)
{
    ASSERT_TRUE(QDir().mkpath(paths().root()));
    {
        AppDatabase good = AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), test::berlin());
        good.writer().write(addItems);
    }
    MainWindow& w = make();
    w.show();
    model->finishLaunch().waitForFinished();
    ASSERT_EQ(model->database()->checkPages(), PageCheck::Answer::sound);
    ASSERT_NE(w.rootView()->sidebar(), nullptr);
    // A course saved while the file was sound stays in it: the screen must not say nothing was changed.
    model->database()->writer().write([](Database& db) {
        db.execute(QStringLiteral("INSERT INTO itemGroup (id, name, colorSlot, createdAt) VALUES (?, 'Optics', 3, "
                                  "'2025-03-01 10:00:00.000')"),
                   QByteArray(16, '\x07'));
    });

    // A failing disk, after the walk.
    test::overwriteMiddlePages(paths().database());
    const QByteArray damaged = bytesOf(paths().database());
    EXPECT_THROW(model->database()->writer().read([](Database& db) {
        return db.fetchAll(QStringLiteral("SELECT notes FROM item"), [](const Row& row) { return row.value<QString>(0); })
            .size();
    }),
                 DatabaseError);
    ASSERT_TRUE(test::waitUntil([&] { return w.findChild<DataProblemView*>() != nullptr; }));
    EXPECT_EQ(w.rootView()->sidebar(), nullptr);
    EXPECT_EQ(model->library(), nullptr);
    EXPECT_EQ(model->database(), nullptr);
    ASSERT_NE(model->dataRescue(), nullptr);
    // What happened, in plain words, no SQL.
    const QStringList texts = labelTexts(*w.findChild<DataProblemView*>());
    EXPECT_TRUE(texts.contains(QStringLiteral("Your Wrenfold data file is damaged, so Wrenfold stopped using it. "
                                              "What you saved before then is still in it; nothing has been written "
                                              "to it since.")))
        << texts.join(u'\n').toStdString();
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(QStringLiteral("SQL"))) << text.toStdString();
    EXPECT_EQ(bytesOf(paths().database()), damaged);
}

TEST_F(MainWindowTest, GoAndSidebarMoveTogetherAndEachChangeBuildsANewPage)
{
    MainWindow& w = make();
    w.show();
    QListWidget* sidebar = w.rootView()->sidebar();
    ASSERT_NE(sidebar, nullptr);
    QStringList rows;
    for (int i = 0; i < sidebar->count(); ++i)
        rows.append(sidebar->item(i)->text());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Home"), QStringLiteral("Tasks"), QStringLiteral("Calendar"),
                                 QStringLiteral("Focus"), QStringLiteral("Habits"), QStringLiteral("Courses")}));
    EXPECT_EQ(sidebar->currentRow(), 0);
    EXPECT_GE(sidebar->width(), RootView::sidebarMinimumWidth);

    for (int position = 1; position <= 6; ++position)
        EXPECT_EQ(goEntry(position)->shortcut(), QKeySequence(QStringLiteral("Ctrl+%1").arg(position)));

    QWidget* before = w.rootView()->pageView();
    goEntry(5)->trigger();
    EXPECT_EQ(model->page(), Page::Habits);
    EXPECT_EQ(sidebar->currentRow(), 4);
    auto* habits = qobject_cast<HabitsView*>(w.rootView()->pageView());
    ASSERT_NE(habits, nullptr);
    EXPECT_NE(habits, before);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Habits \u2014 Wrenfold"));
    goEntry(4)->trigger();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Focus \u2014 Wrenfold"));

    sidebar->setCurrentRow(2);
    EXPECT_EQ(model->page(), Page::Calendar);
    // Deselecting (Ctrl+click) leaves the page's row selected.
    sidebar->item(2)->setSelected(false);
    EXPECT_EQ(sidebar->selectedItems().size(), 1);
    EXPECT_EQ(sidebar->currentRow(), 2);
    auto* calendarPage = qobject_cast<CalendarView*>(w.rootView()->pageView());
    ASSERT_NE(calendarPage, nullptr);

    // Choosing the page already shown keeps its view.
    before = w.rootView()->pageView();
    goEntry(3)->trigger();
    EXPECT_EQ(w.rootView()->pageView(), before);
}

TEST_F(MainWindowTest, PageViewIsBuiltWhenItIsSeen)
{
    MainWindow& w = make();
    EXPECT_EQ(w.rootView()->pageView(), nullptr); // not at start: the window is not shown yet
    model->setPage(Page::Tasks);
    model->setPage(Page::Courses);
    EXPECT_EQ(w.rootView()->pageView(), nullptr);

    w.show();
    auto* courses = qobject_cast<CoursesView*>(w.rootView()->pageView());
    ASSERT_NE(courses, nullptr);
    EXPECT_EQ(w.rootView()->findChildren<CoursesView*>().size(), 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Courses \u2014 Wrenfold"));

    // Hidden to the tray, a new page waits for the window to show again.
    w.hide();
    model->setPage(Page::Calendar);
    EXPECT_EQ(w.rootView()->pageView(), courses);
    w.show();
    EXPECT_NE(qobject_cast<CalendarView*>(w.rootView()->pageView()), nullptr);
}

TEST_F(MainWindowTest, AlertShowsErrorsLiterallyAndOkClearsThem)
{
    MainWindow& w = make();
    LibraryModel& library = *model->library();
    ErrorAlert& alert = *w.rootView()->alert();

    // It waits while the window is hidden.
    library.setErrorMessage(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(alert.box(), nullptr);
    w.show();
    QMessageBox* box = alert.box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Something went wrong"));
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    const auto messageLabel = [&]() -> const QLabel* {
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("x")) || label->text().contains(QStringLiteral("newer")))
                return label;
        }
        return nullptr;
    };
    ASSERT_NE(messageLabel(), nullptr);
    EXPECT_EQ(messageLabel()->text(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(messageLabel()->textFormat(), Qt::PlainText);

    library.setErrorMessage(QStringLiteral("a newer one"));
    EXPECT_EQ(alert.box(), box);
    EXPECT_EQ(messageLabel()->text(), QStringLiteral("a newer one"));

    box->button(QMessageBox::Ok)->click();
    EXPECT_EQ(library.errorMessage(), std::nullopt);
    EXPECT_EQ(alert.box(), nullptr);

    library.setErrorMessage(QStringLiteral("a newer one"));
    EXPECT_NE(alert.box(), nullptr);
    // Cleared elsewhere: the alert goes without touching the message again.
    library.setErrorMessage(std::nullopt);
    EXPECT_EQ(alert.box(), nullptr);
}

TEST_F(MainWindowTest, SheetsFollowTheirFlagsAndClosingWritesFalse)
{
    MainWindow& w = make();
    w.show();
    RootView& root = *w.rootView();

    model->setShowingFeedback(true);
    QDialog* feedback = root.feedbackSheet();
    ASSERT_NE(feedback, nullptr);
    EXPECT_TRUE(feedback->isVisible());
    EXPECT_EQ(feedback->windowModality(), Qt::WindowModal);
    feedback->reject();
    EXPECT_FALSE(model->showingFeedback());
    EXPECT_EQ(root.feedbackSheet(), nullptr);

    SetupModel& setup = *model->setup();
    setup.setShowing(true);
    QDialog* firstRun = root.setupSheet();
    ASSERT_NE(firstRun, nullptr);
    EXPECT_TRUE(firstRun->isVisible());
    setup.setShowing(false);
    EXPECT_EQ(root.setupSheet(), nullptr);
    EXPECT_FALSE(firstRun->isVisible());
    setup.setShowing(true);
    ASSERT_NE(root.setupSheet(), nullptr);
    // Escape rejects: the set-up sheet stays until the model lets it go.
    root.setupSheet()->reject();
    EXPECT_TRUE(setup.isShowing());
    ASSERT_NE(root.setupSheet(), nullptr);
    EXPECT_TRUE(root.setupSheet()->isVisible());
}

TEST_F(MainWindowTest, ClosingWithoutATrayGoesThroughTheQuitGuard)
{
    MainWindow& w = make();
    w.show();
    delegate.isSessionActive = [] { return true; };

    EXPECT_FALSE(w.close());
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(exits, 0);

    // Once the guard lets the quit through, every close is accepted.
    delegate.isSessionActive = [] { return false; };
    EXPECT_FALSE(w.close());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(delegate.isQuitting());
    EXPECT_TRUE(w.close());
}

TEST_F(MainWindowTest, ClosingWithATrayOnlyHides)
{
    tray = true;
    MainWindow& w = make();
    w.show();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(exits + questions, 0);

    model->setPage(Page::Habits);
    w.open(Page::Tasks);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(model->page(), Page::Tasks);
}

TEST_F(MainWindowTest, FileAndHelpMenusReachTheGuardTheSettingsAndTheFeedbackFlag)
{
    MainWindow& w = make();
    int settings = 0;
    QObject::connect(&w, &MainWindow::settingsRequested, [&] { ++settings; });
    const auto entry = [&](const QString& menu, const QString& title) -> QAction* {
        for (QAction* top : w.menuBar()->actions()) {
            if (QString(top->text()).remove(QLatin1Char('&')) != menu)
                continue;
            for (QAction* action : top->menu()->actions()) {
                if (QString(action->text()).remove(QLatin1Char('&')) == title)
                    return action;
            }
        }
        return nullptr;
    };
    QAction* settingsEntry = entry(QStringLiteral("File"), QStringLiteral("Settings\u2026"));
    QAction* quit = entry(QStringLiteral("File"), QStringLiteral("Quit Wrenfold"));
    QAction* feedback = entry(QStringLiteral("Help"), QStringLiteral("Send Feedback\u2026"));
    ASSERT_TRUE(settingsEntry && quit && feedback);
    EXPECT_EQ(settingsEntry->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    EXPECT_EQ(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    settingsEntry->trigger();
    EXPECT_EQ(settings, 1);
    feedback->trigger();
    EXPECT_TRUE(model->showingFeedback());
    EXPECT_FALSE(w.isVisible()); // the flag only: no window opens
    quit->trigger();
    EXPECT_EQ(exits, 1);
}

// A desktop theme that has some of the pages' icons, in colour, must not mix them with our line drawings.
TEST_F(MainWindowTest, TheSidebarsIconsAreOurOwnDrawingsWhateverTheIconTheme)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir folder(root.filePath(QStringLiteral("colourTheme")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral("24x24/places")));
    QFile index(folder.filePath(QStringLiteral("index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Colour\nDirectories=24x24/places\n\n[24x24/places]\nSize=24\nType=Fixed\n");
    index.close();
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::red);
    for (const char* name : {"go-home", "x-office-calendar", "accessories-dictionary"})
        ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("24x24/places/%1.png").arg(QLatin1String(name)))));
    struct ThemeBack
    {
        QStringList searchPaths = QIcon::themeSearchPaths();
        QString name = QIcon::themeName();
        ~ThemeBack()
        {
            QIcon::setThemeName(name);
            QIcon::setThemeSearchPaths(searchPaths);
        }
    } themeBack;
    QIcon::setThemeSearchPaths({root.path()});
    QIcon::setThemeName(QStringLiteral("colourTheme"));
    ASSERT_EQ(SymbolIcon::icon(QStringLiteral("house")).name(), QStringLiteral("go-home"));

    MainWindow& w = make();
    w.show();
    QListWidget* sidebar = w.rootView()->sidebar();
    ASSERT_NE(sidebar, nullptr);
    for (int i = 0; i < sidebar->count(); ++i) {
        const QIcon icon = sidebar->item(i)->icon();
        EXPECT_FALSE(icon.isNull()) << i;
        EXPECT_TRUE(icon.name().isEmpty()) << i;
        // Drawn in the text colour: no red.
        const QImage picture = icon.pixmap(QSize(24, 24)).toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.alpha() > 0) {
                    ASSERT_LT(pixel.red() - pixel.green(), 40) << i;
                }
            }
        }
    }
}

TEST_F(MainWindowTest, AtTheFirstWindowSizeTheShopTakesTheGardenCardsFrame)
{
    MainWindow& w = make();
    w.show();
    w.resize(MainWindow::defaultSize);
    model->setPage(Page::Focus);
    QCoreApplication::processEvents();
    auto* shop = w.findChild<TreeShopButton*>();
    ASSERT_NE(shop, nullptr);
    shop->click();
    auto* drawer = w.findChild<TreeDrawer*>();
    ASSERT_NE(drawer, nullptr);
    drawer->slide().setCurrentTime(TreeDrawer::slideDurationMs);
    QCoreApplication::processEvents();

    // Not a pixel above or below the card; the cards that don't fit scroll inside it.
    const GardenScene* garden = w.findChild<GardenScene*>();
    ASSERT_NE(garden, nullptr);
    const QRect card = garden->cardRect().toAlignedRect().translated(garden->mapTo(drawer->parentWidget(), QPoint(0, 0)));
    EXPECT_EQ(drawer->geometry(), card);
    // The capsule that closes it stays in sight.
    const QRect capsule(shop->mapTo(drawer->parentWidget(), QPoint(0, 0)), shop->size());
    EXPECT_FALSE(drawer->geometry().intersects(capsule));
}

struct GardenWindowCase
{
    const char* name;
    QSize size;
};

class MainWindowGardenTest : public MainWindowTest, public ::testing::WithParamInterface<GardenWindowCase>
{
};

// The card is the garden the student sees: its heights are the card's, its shadow lies outside them, and a short
// window takes the room from elsewhere rather than from the card or the spacing under it.
TEST_P(MainWindowGardenTest, EachPhasesGardenCardHoldsItsHeightWithItsShadowInsideThePage)
{
    const QSize size = GetParam().size;
    MainWindow& w = make();
    w.show();
    // Sized by hand once shown: the window first opens inside this 800 × 600 screen.
    w.resize(size);
    model->setPage(Page::Focus);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.size(), size);
    auto* host = w.findChild<PhaseHost*>();
    ASSERT_NE(host, nullptr);
    SessionController& controller = model->focus()->controller();
    const std::function<void()> steps[] = {[] {}, [&] { controller.start(false); }, [&] { controller.giveUp(); }};
    for (const std::function<void()>& step : steps) {
        step();
        host->fade().setCurrentTime(PhaseHost::fadeDurationMs);
        QCoreApplication::processEvents();
        QWidget* view = host->phaseView();
        ASSERT_NE(view, nullptr);
        SCOPED_TRACE(view->objectName().toStdString());
        auto* garden = view->findChild<Garden*>();
        ASSERT_NE(garden, nullptr);
        const GardenScene& scene = garden->scene();
        const QRect card = scene.cardRect().toAlignedRect().translated(scene.mapTo(host, QPoint(0, 0)));
        const QRect column = host->columnRect();

        EXPECT_GE(card.height(), Garden::minimumGardenHeight);
        EXPECT_LE(card.height(), Garden::maximumGardenHeight);
        if (size == MainWindow::defaultSize) {
            EXPECT_EQ(card.height(), Garden::idealGardenHeight);
        }
        EXPECT_EQ(card.left(), column.left());
        EXPECT_EQ(card.width(), column.width());
        EXPECT_EQ(card.top(), column.top());
        EXPECT_TRUE(host->rect().contains(QRect(scene.mapTo(host, QPoint(0, 0)), scene.size())));

        // Every row below keeps the full spacing from the one above and stays inside the column.
        const QLayout* layout = view->layout();
        ASSERT_NE(layout, nullptr);
        int above = card.bottom() - view->y();
        for (int i = 1; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->isEmpty() || item->spacerItem() != nullptr)
                continue;
            EXPECT_GE(item->geometry().top() - above - 1, layout->spacing()) << i;
            above = item->geometry().bottom();
        }
        EXPECT_LE(above + view->y(), column.bottom());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MainWindowGardenTest,
    ::testing::Values(GardenWindowCase{"Smallest", QSize(MainWindow::minimumWidth, MainWindow::minimumHeight)},
                      GardenWindowCase{"First", MainWindow::defaultSize}),
    [](const ::testing::TestParamInfo<GardenWindowCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, FocusMenuFollowsTheSession)
{
    MainWindow& w = make();
    SessionCommands* menu = w.focusMenu();
    ASSERT_NE(menu, nullptr);
    SessionController& controller = model->focus()->controller();
    QList<bool> announced;
    const auto started = controller.onSessionStarted;
    controller.onSessionStarted = [&](bool announce) {
        announced.append(announce);
        if (started)
            started(announce);
    };
    const auto enabled = [&] {
        return QList<bool>{menu->plantAction()->isEnabled(), menu->pauseAction()->isEnabled(),
                           menu->giveUpAction()->isEnabled()};
    };

    EXPECT_EQ(enabled(), (QList<bool>{true, false, false}));
    EXPECT_EQ(menu->plantAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Return")));
    EXPECT_EQ(menu->pauseAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    menu->pauseAction()->trigger(); // disabled: nothing happens
    EXPECT_EQ(controller.state().kind(), TimerState::Kind::Idle);

    menu->plantAction()->trigger();
    EXPECT_EQ(controller.state().kind(), TimerState::Kind::Running);
    EXPECT_EQ(announced, QList<bool>{false});
    EXPECT_EQ(enabled(), (QList<bool>{false, true, true}));
    EXPECT_EQ(menu->pauseAction()->text(), QStringLiteral("Pause"));

    menu->pauseAction()->trigger();
    EXPECT_EQ(controller.state().kind(), TimerState::Kind::Paused);
    EXPECT_EQ(menu->pauseAction()->text(), QStringLiteral("Resume"));

    menu->giveUpAction()->trigger();
    EXPECT_EQ(controller.state().kind(), TimerState::Kind::Failed);
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false}));
}

} // namespace
} // namespace wren
