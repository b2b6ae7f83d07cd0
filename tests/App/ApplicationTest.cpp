#include "Models/AppModelFixture.h"

#include "App/AppDelegate.h"
#include "App/Application.h"
#include "App/RestartEnd.h"
#include "Features/Capture/CaptureController.h"
#include "Features/Capture/CaptureDraft.h"
#include "Features/Focus/Timer/SessionView.h"
#include "Features/MenuBar/MenuBarItem.h"
#include "Features/Setup/FirstRunView.h"
#include "Features/Shell/MainWindow.h"
#include "Features/Shell/SettingsWindow.h"
#include "Models/AppModel.h"
#include "Models/CaptureControl.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "Models/SetupModel.h"
#include "Platform/Calendar/CalendarTestSupport.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/GnomeCustomShortcut.h"
#include "Platform/TerminationSignals.h"
#include "Features/Shell/DataProblemView.h"
#include "Models/DataModel.h"
#include "SampleDataGenerator.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/ItemDraft.h"
#include "WrenCore/UserError.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Queries.h"
#include "support/GnomeSettingsStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMutex>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>

namespace wren::test {
namespace {

/// Fails the test on any warning Qt or our categories log while it lives.
class NoWarnings
{
public:
    NoWarnings() { s_previous = qInstallMessageHandler(&handle); }
    ~NoWarnings() { qInstallMessageHandler(s_previous); }
    NoWarnings(const NoWarnings&) = delete;
    NoWarnings& operator=(const NoWarnings&) = delete;

    static QStringList take()
    {
        QMutexLocker lock(&s_mutex);
        return std::exchange(s_messages, {});
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtDebugMsg || type == QtInfoMsg)
            return;
        QMutexLocker lock(&s_mutex);
        s_messages.append(message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QStringList s_messages;
};

class ApplicationTest : public AppModelFixture
{
protected:
    std::unique_ptr<Application> makeApplication() { return std::make_unique<Application>(*qApp, paths(), m_services); }
};

TEST_F(ApplicationTest, StartsOnSampleDataWithoutAWarning)
{
    SampleDataGenerator::Options options;
    options.today = QDate(2025, 3, 12);
    SampleDataGenerator::generate(paths(), options, berlin());

    NoWarnings warnings;
    {
        auto application = makeApplication();
        ASSERT_NE(application->model().database(), nullptr);
        application->show();
        ASSERT_TRUE(waitUntil([&] { return application->mainWindow().isVisible(); }));
        // The data comes once the window has painted.
        ASSERT_TRUE(waitUntil([&] { return application->model().isDataReady(); }));
        settle();
        // Home is the start page.
        EXPECT_EQ(application->mainWindow().windowTitle(), QStringLiteral("Home \u2014 Wrenfold"));
        EXPECT_NE(application->mainWindow().focusMenu(), nullptr);
        // The items arrive by observation, off the main thread: on a busy machine after the calendar settles.
        EXPECT_TRUE(waitUntil([&] { return !application->model().library()->openItems().isEmpty(); }));
    }
    EXPECT_EQ(NoWarnings::take(), QStringList());
}

TEST_F(ApplicationTest, DataAndCleanUpsWaitForTheWindowsFirstPaint)
{
    // A capture still waiting for its item becomes one only once the window has painted.
    ASSERT_TRUE(QDir().mkpath(paths().root()));
    {
        AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
        Database database(paths().database());
        database.execute(QStringLiteral("INSERT INTO capture (id, text, capturedAt) VALUES (?, 'essay draft', ?)"),
                         QUuid::createUuid().toRfc4122(), QStringLiteral("2025-03-12 09:00:00.000"));
    }
    auto application = makeApplication();
    AppModel& model = application->model();
    const auto pendingCaptures = [this] {
        Database database(paths().database(), Database::OpenMode::readOnly);
        return database
            .fetchOne(QStringLiteral("SELECT COUNT(*) FROM capture WHERE itemID IS NULL"),
                      [](const Row& row) { return row.value<qint64>(0); })
            .value_or(-1);
    };
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.isDataReady());
    EXPECT_EQ(pendingCaptures(), 1);

    application->show();
    ASSERT_TRUE(waitUntil([&] { return model.isDataReady(); }));
    ASSERT_TRUE(waitUntil([&] { return model.library()->openItems().size() == 1; }));
    EXPECT_EQ(model.library()->openItems().first().title, QStringLiteral("essay draft"));
    EXPECT_EQ(pendingCaptures(), 0);
}

TEST_F(ApplicationTest, ALaunchCaptureOnAFirstRunOpensThePanelOnceTheSetUpSheetHasTheFocus)
{
    // No data yet: the set-up sheet opens once the data check answers, and takes the focus as it shows.
    auto application = makeApplication();
    application->openCaptureAfterLaunch();
    application->show();
    CaptureControl* capture = application->model().capture();
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(waitUntil([&] { return capture->panel() && capture->panel()->isVisible(); }));
    const auto* sheet = application->mainWindow().findChild<FirstRunView*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    // Had the panel opened before the sheet, the sheet would hold the focus and the panel be gone.
    ASSERT_TRUE(waitUntil([&] { return capture->panel()->isActiveWindow(); }));
    settle();
    EXPECT_TRUE(capture->panel()->isVisible());
    EXPECT_TRUE(capture->panel()->isActiveWindow());
}

TEST_F(ApplicationTest, QuitHookAsksOnlyWhileASessionRunsOrPauses)
{
    auto application = makeApplication();
    const auto& active = application->delegate().isSessionActive;
    SessionController& controller = application->model().focus()->controller();
    EXPECT_FALSE(active());
    controller.start(25, false);
    EXPECT_TRUE(active());
    controller.pause();
    EXPECT_TRUE(active());
    controller.resume();
    advance(25 * 60 + 1);
    controller.tick();
    ASSERT_EQ(controller.state().kind(), TimerState::Kind::Completed);
    EXPECT_FALSE(active()); // the result still shows
}

// A restore is started in the settings window: Ctrl+Q typed there quits as it does in the main window.
TEST_F(ApplicationTest, CtrlQInTheSettingsWindowQuits)
{
    auto application = makeApplication();
    int exits = 0;
    application->delegate().exitApplication = [&exits] { ++exits; };
    SettingsWindow& settings = application->settingsWindow();
    settings.show();
    settings.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    QTest::keyClick(&settings, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(exits, 1);
}

// The capture key while "Your tree is still growing" is up: the question closes as "Cancel" and the panel gets the
// keys, so what the student types lands in the box and a space presses no "Quit Anyway". "Give up this session?"
// (a sheet on the main window) stays open and does not stand in the way either.
TEST_F(ApplicationTest, TheCaptureKeyOverTheQuitQuestionGetsTheKeysAndQuitsNothing)
{
    m_defaults.set(SetupModel::finishedKey, true); // no set-up sheet
    auto application = makeApplication();
    application->show();
    ASSERT_TRUE(waitUntil([&] { return application->mainWindow().isActiveWindow(); }));
    AppModel& model = application->model();
    int exits = 0;
    application->delegate().exitApplication = [&] { ++exits; };
    model.focus()->controller().start(25, false);
    CaptureControl* capture = model.capture();
    ASSERT_NE(capture, nullptr);
    const auto panelHasTheKeys = [&] {
        return capture->panel() && capture->panel()->isVisible() && capture->panel()->isActiveWindow()
            && QGuiApplication::focusWindow() == capture->panel()->windowHandle();
    };
    // Keys go where the keyboard is, as a student's do.
    const auto type = [](const QString& text) {
        for (const QChar character : text)
            QTest::keyClick(QGuiApplication::focusWindow(), character.toLatin1());
    };

    bool questionWasUp = false;
    QTimer::singleShot(0, application.get(), [&] {
        questionWasUp = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        model.toggleCapture(); // the hot key's action
        if (!waitUntil(panelHasTheKeys))
            return;
        type(QStringLiteral(" essay"));
    });
    application->delegate().requestQuit(); // returns once the question is gone
    EXPECT_TRUE(questionWasUp);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(panelHasTheKeys());
    EXPECT_EQ(qobject_cast<CaptureController*>(capture)->draft().text(), QStringLiteral(" essay"));
    EXPECT_TRUE(model.focus()->controller().state().isActive());

    // "Give up this session?" is up in the main window.
    capture->toggle();
    model.setPage(Page::Focus);
    application->mainWindow().activateWindow();
    ASSERT_TRUE(waitUntil([&] { return application->mainWindow().isActiveWindow(); }));
    auto* session = application->mainWindow().findChild<SessionView*>();
    ASSERT_NE(session, nullptr);
    session->confirmGiveUp();
    ASSERT_TRUE(waitUntil([&] { return session->giveUpConfirmation() && session->giveUpConfirmation()->isActiveWindow(); }));
    model.toggleCapture();
    ASSERT_TRUE(waitUntil(panelHasTheKeys));
    type(QStringLiteral(" draft"));
    EXPECT_EQ(qobject_cast<CaptureController*>(capture)->draft().text(), QStringLiteral(" essay draft"));
    EXPECT_TRUE(model.focus()->controller().state().isActive());
    EXPECT_EQ(exits, 0);
}

TEST_F(ApplicationTest, FailedDatabaseKeepsTrayAndSettingsButNeverAsks)
{
    ASSERT_TRUE(QDir().mkpath(paths().root()));
    {
        AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
        Database database(paths().database());
        database.execute(QStringLiteral("INSERT INTO grdb_migrations (identifier) VALUES ('v99')"));
    }
    auto application = makeApplication();
    EXPECT_TRUE(application->model().databaseFailure());
    EXPECT_FALSE(application->delegate().isSessionActive());
    EXPECT_EQ(application->mainWindow().focusMenu(), nullptr);
    EXPECT_EQ(application->menuBarItem().content().entries.first().title, QStringLiteral("Open Wrenfold"));
    EXPECT_EQ(application->settingsWindow().windowTitle(), QStringLiteral("Settings"));
}

TEST_F(ApplicationTest, WithoutAPaintTheFallbackStillFollowsTheAudioOutputs)
{
    int finished = 0;
    m_services.finishLaunch = [&] { ++finished; };
    auto application = makeApplication();
    application->show();
    // No event has run: neither the paint nor any data has come.
    m_scheduler.advance(Application::finishLaunchFallbackMs);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(application->model().isDataReady());
}

// Added from a build folder, GNOME's entry of ours would go on running that copy after an install, and nothing once
// the folder is gone: once the launch is done it runs this one, on the keys it had.
TEST_F(ApplicationTest, OnGnomeOurShortcutRunsThisCopyOnceTheLaunchIsDone)
{
    test::GnomeSettingsStore store;
    if (!store.isValid())
        GTEST_SKIP() << "glib-compile-schemas did not run";
    store.shortcut()->write(CaptureShortcut::controlOptionSpace,
                            QStringLiteral("/home/sam/src/wrenfold/build/Wrenfold/wrenfold --capture"));
    m_services.gnomeShortcuts = [&] { return store.shortcut(); };
    m_services.captureCommand = QStringLiteral("wrenfold --capture");
    auto application = makeApplication();
    application->show();
    m_scheduler.advance(Application::finishLaunchFallbackMs);
    EXPECT_EQ(store.entry("command"), QStringLiteral("'wrenfold --capture'"));
    EXPECT_EQ(store.entry("binding"), QStringLiteral("'<Control><Alt>space'"));
}

TEST_F(ApplicationTest, AudioOutputsAndTrayWaitForThePaintAndTheStartPagesData)
{
    int finished = 0;
    bool dataReadyFirst = false;
    std::unique_ptr<Application> application;
    m_services.finishLaunch = [&] {
        ++finished;
        dataReadyFirst = application->model().isDataReady();
    };
    application = makeApplication();
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 0);
    application->show();
    EXPECT_TRUE(waitUntil([&] { return finished > 0; }));
    EXPECT_TRUE(dataReadyFirst);
}

/// Every row of the tables the generator writes, in a fixed order.
QString contentOf(const QString& path)
{
    Database database(path);
    QString content;
    for (const char* query :
         {"SELECT group_concat(row, '|') FROM (SELECT hex(id) || name || ifnull(archivedAt, '') AS row FROM itemGroup "
          "ORDER BY id)",
          "SELECT group_concat(row, '|') FROM (SELECT hex(id) || title || ifnull(dueAt, '') || ifnull(completedAt, '') "
          "|| ifnull(deletedAt, '') AS row FROM item ORDER BY id)",
          "SELECT group_concat(row, '|') FROM (SELECT hex(id) || startedAt || outcome || coins AS row FROM "
          "focusSession ORDER BY id)",
          "SELECT group_concat(row, '|') FROM (SELECT species || unlockedAt AS row FROM unlock ORDER BY species)",
          "SELECT group_concat(row, '|') FROM (SELECT hex(habitID) || day || kind AS row FROM habitTick "
          "ORDER BY habitID, day)",
          "SELECT group_concat(row, '|') FROM (SELECT hex(id) || text || ifnull(hex(itemID), '-') AS row FROM capture "
          "ORDER BY id)"}) {
        content +=
            database
                .fetchOne(QString::fromLatin1(query),
                          [](const Row& row) { return row.value<std::optional<QString>>(0).value_or(QString()); })
                .value_or(QString()) +
            QLatin1Char('\n');
    }
    return content;
}

TEST(SampleData, SameSeedAndDayGiveTheSameDataAndNothingIsOverwritten)
{
    QTemporaryDir dir;
    SampleDataGenerator::Options options;
    options.seed = 7;
    options.today = QDate(2025, 3, 12);
    const AppPaths first(dir.filePath(QStringLiteral("first")));
    const AppPaths second(dir.filePath(QStringLiteral("second")));
    const auto summary = SampleDataGenerator::generate(first, options, berlin());
    SampleDataGenerator::generate(second, options, berlin());
    EXPECT_EQ(summary.courses, 6);
    EXPECT_EQ(summary.captures, 11);
    const QString content = contentOf(first.database());
    EXPECT_EQ(content, contentOf(second.database()));
    EXPECT_TRUE(QFileInfo::exists(QDir(first.calendars()).filePath(QStringLiteral("Lectures.ics"))));
    {
        // The personal calendar gives the calendar page an all-day day and overlapping events in today's week.
        UserDefaults defaults;
        defaults.set(FileCalendarService::folderKey, first.calendars());
        FileCalendarService service(defaults, first.calendars(), nullptr, berlin());
        const Instant monday = berlin().instant(QDate(2025, 3, 10), QTime(0, 0));
        const QList<ScheduleEvent> events =
            test::awaited(service.events(monday, monday + 7 * 86400.0, {QStringLiteral("Personal.ics")}));
        const auto count = [&](const std::function<bool(const ScheduleEvent&)>& keep) {
            return std::count_if(events.cbegin(), events.cend(), keep);
        };
        EXPECT_EQ(count([](const ScheduleEvent& e) { return e.isAllDay; }), 2);
        EXPECT_EQ(count([&](const ScheduleEvent& e) {
                      return !e.isAllDay && e.start < monday + 11.5 * 3600 && e.end > monday + 10.75 * 3600;
                  }),
                  2)
            << "the study group and the call overlap";
    }

    // A second run over the same folder refuses and leaves the data as it was.
    EXPECT_THROW(SampleDataGenerator::generate(first, options, berlin()), UserError);
    EXPECT_EQ(contentOf(first.database()), content);

    options.seed = 8;
    const AppPaths third(dir.filePath(QStringLiteral("third")));
    SampleDataGenerator::generate(third, options, berlin());
    EXPECT_NE(contentOf(third.database()), content);
}

TEST_F(ApplicationTest, NewerVersionSampleDataShowsOnlyTheProblem)
{
    SampleDataGenerator::Options options;
    options.newerVersion = true;
    options.today = QDate(2025, 3, 12);
    SampleDataGenerator::generate(paths(), options, berlin());
    auto application = makeApplication();
    EXPECT_TRUE(application->model().databaseFailure());
    EXPECT_EQ(application->model().library(), nullptr);
}

/// A restore and its restart as `Application::run` takes them: the app over a data file with a daily backup, the
/// process's termination-signal listener and its restart end, a relauncher that quits through the guard as the
/// app's own does, and the end of the process.
class RestoreRestartTest : public ApplicationTest
{
protected:
    RestoreRestartTest()
    {
        m_services.relauncher = std::make_unique<FakeRelauncher>([this] {
            if (m_duringTheRestartsQuit)
                m_duringTheRestartsQuit();
            if (m_services.requestQuit)
                m_services.requestQuit();
        });
        m_services.terminationSignals = &m_terminationSignals;
        m_defaults.set(SetupModel::finishedKey, true);
    }

    FakeRelauncher& relauncher() { return static_cast<FakeRelauncher&>(*m_services.relauncher); }

    /// A data file with "In the backup", a daily backup of it from yesterday, then "Written after the backup".
    BackupEntry prepareData()
    {
        EXPECT_TRUE(QDir().mkpath(paths().root()));
        AppDatabase database = AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
        ItemDraft kept;
        kept.title = QStringLiteral("In the backup");
        database.addItem(kept, std::nullopt, m_clock.now());
        const BackupEntry backup = database.makeBackup(paths().backups(), BackupInfo::Kind::automatic, std::nullopt,
                                                       QString(), m_clock.now() - 86'400, berlin());
        ItemDraft later;
        later.title = QStringLiteral("Written after the backup");
        database.addItem(later, std::nullopt, m_clock.now());
        return backup;
    }

    void start()
    {
        m_restartEnd = std::make_unique<RestartEnd>(*qApp, relauncher(), m_signalsAtStart);
        m_application = makeApplication();
        m_application->delegate().exitApplication = [this] { ++m_exits; };
        m_application->show();
        ASSERT_TRUE(waitUntil([&] { return m_application->mainWindow().isVisible(); }));
    }

    /// The event loop has ended: what was on its way is read, then `afterTheLastLook` runs, the app is torn down
    /// and the end decides. True when the new instance was told to start.
    bool end(const std::function<void()>& afterTheLastLook = {})
    {
        m_application->settleQuit();
        if (afterTheLastLook)
            afterTheLastLook();
        m_application.reset();
        const bool told = m_restartEnd->decide();
        EXPECT_EQ(relauncher().starts(), told ? 1 : 0);
        return told;
    }

    void expectTheRestoredData()
    {
        AppDatabase next = AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
        QStringList titles;
        for (const Item& item : next.writer().read([](Database& db) { return Queries::openItems(db); }))
            titles.append(item.title);
        EXPECT_EQ(titles, QStringList{QStringLiteral("In the backup")}) << "the next start opens the restored data";
    }

    /// Settings › Data › "Restore and Restart", to the restart's own quit.
    void restoreFromTheDataSettings(const BackupEntry& backup)
    {
        DataModel* data = m_application->model().data();
        ASSERT_NE(data, nullptr);
        data->restore(backup);
        ASSERT_TRUE(waitUntil([&] { return relauncher().count() > 0; }));
    }

    TerminationSignals m_terminationSignals;
    const int m_signalsAtStart = TerminationSignals::receivedCount();
    std::unique_ptr<RestartEnd> m_restartEnd;
    std::unique_ptr<Application> m_application;
    std::function<void()> m_duringTheRestartsQuit;
    int m_exits = 0;
};

/// How a quit reaches the app as a restore ends: Ctrl+Q (the main window's "Quit Wrenfold"), the key itself on its
/// way to the window that had the keys, a termination signal, the desktop session's end; or no quit at all. The
/// last two also once the app has taken its last look as its loop ended: the signal is then heard by the process's
/// listener, and the session manager's save request waits in its connection (here: a queued call) until read.
enum class QuitWay
{
    none,
    quitCommand,
    quitKey,
    terminationSignal,
    logOut,
    terminationSignalAfterTheLastLook,
    logOutAfterTheLastLook,
};

/// A quit sent while a restore works or ends, and read by the event loop only after the restore's restart has
/// begun its own quit, or even after the loop's end: the restore completes and nothing starts again. Without a
/// quit the app starts again.
class QuitDuringARestoreTest : public RestoreRestartTest, public ::testing::WithParamInterface<QuitWay>
{
protected:
    void start()
    {
        RestoreRestartTest::start();
        if (GetParam() == QuitWay::quitKey) {
            m_keysWindow.show();
            m_keysWindow.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&m_keysWindow));
        }
    }

    /// Sends the parameter's quit; the event loop reads it later.
    void sendQuit()
    {
        switch (GetParam()) {
        case QuitWay::none:
        case QuitWay::terminationSignalAfterTheLastLook:
        case QuitWay::logOutAfterTheLastLook:
            break;
        case QuitWay::quitCommand:
            for (QAction* action : m_application->mainWindow().findChildren<QAction*>()) {
                if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q))
                    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
            }
            break;
        case QuitWay::quitKey:
            QCoreApplication::postEvent(&m_keysWindow,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier));
            break;
        case QuitWay::terminationSignal:
            std::raise(SIGTERM);
            break;
        case QuitWay::logOut:
            QMetaObject::invokeMethod(&m_application->delegate(), &AppDelegate::beginSystemQuit,
                                      Qt::QueuedConnection);
            break;
        }
    }

    void sendQuitAfterTheLastLook()
    {
        if (GetParam() == QuitWay::terminationSignalAfterTheLastLook)
            std::raise(SIGTERM);
        else if (GetParam() == QuitWay::logOutAfterTheLastLook)
            QMetaObject::invokeMethod(m_restartEnd.get(), &RestartEnd::sessionEnds, Qt::QueuedConnection);
    }

    /// The event loop has ended: what was on its way is read, the app is torn down and its end starts the new
    /// instance or not, as `Application::run` does. Then the restored data is checked as the next start opens it.
    void endAndExpectTheRestoredData()
    {
        EXPECT_EQ(relauncher().count(), 1);
        EXPECT_EQ(m_exits, 1);
        const bool told = end([this] {
            // A Ctrl+Q typed into a window still showing through the teardown was read by nothing, and the app
            // started again: once the restart is decided, no window of ours is left to take a key.
            if (GetParam() == QuitWay::none) {
                for (QWidget* window : QApplication::topLevelWidgets())
                    EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
            }
            sendQuitAfterTheLastLook();
        });
        EXPECT_EQ(told, GetParam() == QuitWay::none);
        expectTheRestoredData();
    }

    /// Stands for the window of ours that had the keys while the restore ran (its question, closing), where no
    /// shortcut of the app answers Ctrl+Q.
    QWidget m_keysWindow;
};

// Settings › Data › "Restore and Restart": the quit comes between the restore's end and its continuation, which
// asks for the restart before the loop reads the quit.
TEST_P(QuitDuringARestoreTest, FromTheDataSettings)
{
    const BackupEntry backup = prepareData();
    start();
    m_duringTheRestartsQuit = [this] { sendQuit(); };
    restoreFromTheDataSettings(backup);
    endAndExpectTheRestoredData();
}

// The data-problem screen restores on the main thread: a quit sent meanwhile is read only after its restart.
TEST_P(QuitDuringARestoreTest, FromTheDataProblemScreen)
{
    prepareData();
    {
        QFile file(paths().database());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    start();
    auto* problem = m_application->mainWindow().findChild<DataProblemView*>();
    ASSERT_NE(problem, nullptr);
    ASSERT_TRUE(waitUntil([&] { return problem->hasLookedUp(); }));
    auto* restore = problem->findChild<QPushButton*>(QStringLiteral("restoreBackup"));
    ASSERT_NE(restore, nullptr);
    ASSERT_TRUE(restore->isEnabled());
    restore->click();
    auto* box = problem->findChild<QMessageBox*>(QStringLiteral("restoreConfirmation"));
    ASSERT_NE(box, nullptr);
    QAbstractButton* restoreAndRestart = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == QStringLiteral("Restore and Restart"))
            restoreAndRestart = button;
    }
    ASSERT_NE(restoreAndRestart, nullptr);
    sendQuit();
    restoreAndRestart->click();
    endAndExpectTheRestoredData();
}

INSTANTIATE_TEST_SUITE_P(Application, QuitDuringARestoreTest,
                         ::testing::Values(QuitWay::none, QuitWay::quitCommand, QuitWay::quitKey,
                                           QuitWay::terminationSignal, QuitWay::logOut,
                                           QuitWay::terminationSignalAfterTheLastLook,
                                           QuitWay::logOutAfterTheLastLook),
                         [](const ::testing::TestParamInfo<QuitWay>& info) {
                             switch (info.param) {
                             case QuitWay::none:
                                 return std::string("WithoutAQuitItRestarts");
                             case QuitWay::quitCommand:
                                 return std::string("QuitCommand");
                             case QuitWay::quitKey:
                                 return std::string("QuitKeyToTheWindowThatHadTheKeys");
                             case QuitWay::terminationSignal:
                                 return std::string("TerminationSignal");
                             case QuitWay::logOut:
                                 return std::string("LogOut");
                             case QuitWay::terminationSignalAfterTheLastLook:
                                 return std::string("TerminationSignalAfterTheLastLook");
                             case QuitWay::logOutAfterTheLastLook:
                                 return std::string("LogOutAfterTheLastLook");
                             }
                             return std::string();
                         });

/// Every way a student asks to quit while a tree grows, each answered "Cancel" at "Your tree is still growing" (the
/// capture key answers it so too).
enum class TakenBackQuit
{
    fileMenu,
    trayMenu,
    quitKeyInTheMainWindow,
    quitKeyInTheSettings,
    captureKeyOverTheQuestion,
    closingTheMainWindowWithoutATray,
};

class QuitTakenBackTest : public RestoreRestartTest, public ::testing::WithParamInterface<TakenBackQuit>
{
protected:
    /// Asks for the quit the parameter's way; returns once the question is gone.
    void quitAndTakeItBack()
    {
        MainWindow& window = m_application->mainWindow();
        SettingsWindow& settings = m_application->settingsWindow();
        QWidget* keys = GetParam() == TakenBackQuit::quitKeyInTheSettings ? static_cast<QWidget*>(&settings) : &window;
        if (GetParam() == TakenBackQuit::quitKeyInTheSettings)
            settings.show();
        keys->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(keys));
        window.trayAvailable = [] { return false; };

        // The tray's item quits from a queued call: the answer waits for the question, wherever it comes from.
        bool asked = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, m_application.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            asked = box->text() == QStringLiteral("Your tree is still growing");
            if (GetParam() == TakenBackQuit::captureKeyOverTheQuestion) {
                m_application->model().toggleCapture(); // the hot key's action
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QStringLiteral("Cancel"))
                    button->click();
            }
        });
        answer.start(0);
        switch (GetParam()) {
        case TakenBackQuit::fileMenu:
            for (QAction* action : window.findChildren<QAction*>()) {
                if (action->text() == QStringLiteral("&Quit Wrenfold"))
                    action->trigger();
            }
            break;
        case TakenBackQuit::trayMenu:
            for (QAction* action : m_application->menuBarItem().menu().actions()) {
                if (action->text() == QStringLiteral("Quit Wrenfold"))
                    action->trigger();
            }
            break;
        case TakenBackQuit::quitKeyInTheMainWindow:
        case TakenBackQuit::quitKeyInTheSettings:
            QTest::keyClick(keys, Qt::Key_Q, Qt::ControlModifier);
            break;
        case TakenBackQuit::captureKeyOverTheQuestion:
            m_application->delegate().requestQuit();
            break;
        case TakenBackQuit::closingTheMainWindowWithoutATray:
            window.close();
            break;
        }
        EXPECT_TRUE(waitUntil([&] { return !answer.isActive(); }));
        EXPECT_TRUE(asked);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
};

// Plant, quit, "Cancel", give up, then "Restore and Restart": the app opens again after the restore. Only a quit that
// goes on cancels a restart.
TEST_P(QuitTakenBackTest, LeavesALaterRestoresRestartAsItWas)
{
    const BackupEntry backup = prepareData();
    start();
    SessionController& controller = m_application->model().focus()->controller();
    controller.start(25, false);
    quitAndTakeItBack();
    EXPECT_EQ(m_exits, 0);
    ASSERT_TRUE(controller.state().isActive());
    controller.giveUp();
    ASSERT_FALSE(controller.state().isActive());
    if (CaptureControl* capture = m_application->model().capture(); capture->panel() && capture->panel()->isVisible())
        capture->toggle();

    restoreFromTheDataSettings(backup);
    EXPECT_EQ(m_exits, 1);
    EXPECT_TRUE(end());
    expectTheRestoredData();
}

INSTANTIATE_TEST_SUITE_P(Application, QuitTakenBackTest,
                         ::testing::Values(TakenBackQuit::fileMenu, TakenBackQuit::trayMenu,
                                           TakenBackQuit::quitKeyInTheMainWindow, TakenBackQuit::quitKeyInTheSettings,
                                           TakenBackQuit::captureKeyOverTheQuestion,
                                           TakenBackQuit::closingTheMainWindowWithoutATray),
                         [](const ::testing::TestParamInfo<TakenBackQuit>& info) {
                             switch (info.param) {
                             case TakenBackQuit::fileMenu:
                                 return std::string("FileMenu");
                             case TakenBackQuit::trayMenu:
                                 return std::string("TrayMenu");
                             case TakenBackQuit::quitKeyInTheMainWindow:
                                 return std::string("QuitKeyInTheMainWindow");
                             case TakenBackQuit::quitKeyInTheSettings:
                                 return std::string("QuitKeyInTheSettings");
                             case TakenBackQuit::captureKeyOverTheQuestion:
                                 return std::string("CaptureKeyOverTheQuestion");
                             case TakenBackQuit::closingTheMainWindowWithoutATray:
                                 return std::string("ClosingTheMainWindowWithoutATray");
                             }
                             return std::string();
                         });

TEST(ApplicationNames, DescribeNamesTheAppAndItsDesktopFile)
{
    Application::describe(*qApp);
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Wrenfold"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("app.wrenfold.Wrenfold"));
    EXPECT_FALSE(QCoreApplication::applicationVersion().isEmpty());
    // Found from the executable: the build has the icons in the place an install has them.
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
}

} // namespace
} // namespace wren::test
