#include "Models/AppModelFixture.h"

#include "App/AppDelegate.h"
#include "App/Application.h"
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
#include "SampleDataGenerator.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/UserError.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"
#include "support/GnomeSettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
