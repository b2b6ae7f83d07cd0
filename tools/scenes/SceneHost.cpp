#include "SceneHost.h"

#include "SampleDataGenerator.h"
#include "SceneRun.h"

#include "App/AppDelegate.h"
#include "App/AppServices.h"
#include "App/DesktopFocusServices.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/Feedback/SoundPreview.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/NullPlaylistPlayer.h"
#include "Features/Settings/InstalledAppChooser.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/FolderChooser.h"
#include "Platform/ActiveWindowSource.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/DesktopUrlOpener.h"
#include "Platform/FileRevealer.h"
#include "Platform/HotKeyBackend.h"
#include "Platform/LoginItem.h"
#include "Platform/NoUpdates.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NullAudioClipPlayer.h"
#include "Platform/NullAudioEngine.h"
#include "Platform/NullAudioOutputSource.h"
#include "Platform/ProcessInfo.h"
#include "Platform/ReduceMotionSource.h"
#include "Platform/Relauncher.h"
#include "Platform/RunningAppsSource.h"
#include "Platform/SessionEventsSource.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <memory>

namespace wren::scenes {

namespace {

// A wall clock that stands still: each call to now() gives the instant it was built with, so dates
// and times on screen do not depend on how long the run takes.
class SceneClock final : public Clock
{
public:
    explicit SceneClock(Instant now) : m_now(now) {}
    Instant now() const override { return m_now; }

private:
    Instant m_now;
};

// A function-local static, returned by reference so that the setter and scenePalette share one
// value. Empty means the built-in dark colours are used.
std::optional<QPalette>& darkPaletteOverride()
{
    static std::optional<QPalette> palette;
    return palette;
}

std::optional<QSize>& windowSizeOverride()
{
    static std::optional<QSize> size;
    return size;
}

QPalette scenePalette(bool dark)
{
    // Starts from the style's own palette, so any role not set below keeps the style's value. The
    // light picture uses it unchanged, and the override applies to dark only.
    QPalette palette = QApplication::style()->standardPalette();
    if (!dark)
        return palette;
    if (darkPaletteOverride())
        return *darkPaletteOverride();
    // A dark desktop palette of the usual kind.
    const QColor window(0x2b, 0x2b, 0x2d);
    const QColor base(0x1e, 0x1e, 0x20);
    const QColor text(0xea, 0xea, 0xea);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x58));
    palette.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1a));
    palette.setColor(QPalette::Light, QColor(0x48, 0x48, 0x4a));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x8b, 0xfd));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // Dark desktop palettes carry a light link colour; Qt's default dark blue would not read on this window.
    palette.setColor(QPalette::Link, QColor(0x4d, 0xa3, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xb0, 0x8c, 0xf5));
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8e, 0x8e, 0x93));
    // These have to follow the calls above: setColor without a group writes the active, inactive
    // and disabled colours alike, and would overwrite this grey.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return palette;
}

/// A player app that answers each start and resume with one problem, as one that failed, quit or hangs does.
class ProblemPlaylistPlayer final : public PlaylistPlayer
{
public:
    explicit ProblemPlaylistPlayer(PlayerProblem problem) : m_problem(std::move(problem)) {}

    // The problem is reported from inside the call, before start returns, so the session hears of
    // it without any timer or event loop turn.
    void start(MusicSource, const QString&, bool, int, double) override { reportProblem(m_problem); }
    void resume(MusicSource, int, double) override { reportProblem(m_problem); }
    void stop(MusicSource, double, int) override {}
    void setLevel(MusicSource, int) override {}
    void pauseNow(MusicSource) override {}
    void listPlaylists(PlaylistsCallback done) override
    {
        // Answers at once with the same problem in place of a list; an empty callback is skipped,
        // as calling one would throw.
        if (done)
            done(m_problem);
    }
    QSet<QString> allowedAppIDs(MusicSource) const override { return {}; }

private:
    PlayerProblem m_problem;
};

} // namespace

void SceneHost::setDarkPalette(const std::optional<QPalette>& palette)
{
    darkPaletteOverride() = palette;
}

void SceneHost::setWindowSize(const std::optional<QSize>& size)
{
    windowSizeOverride() = size;
}

QDateTime SceneHost::defaultNow()
{
    return QDateTime(QDate(2025, 3, 12), QTime(10, 0), QTimeZone("Europe/Berlin"));
}

QPalette SceneHost::palette(bool dark)
{
    return scenePalette(dark);
}

SceneHost::Result SceneHost::run(const Scene& scene, bool dark)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {{}, QStringLiteral("no temporary folder")};
    // An unset QDateTime is invalid, which selects the shared default. The time zone of the chosen
    // value also becomes the calendar's zone below.
    const QDateTime now = scene.now.isValid() ? scene.now : defaultNow();
    const QLocale locale(scene.locale);
    // Set before any widget exists, because a QLocale built without a name takes the default in
    // force at that moment.
    QLocale::setDefault(locale);
    const Calendar calendar(now.timeZone(), locale);
    // The application's palette outlasts this run, so it is set for light pictures as well;
    // otherwise a light run after a dark one would keep the dark colours.
    QApplication::setPalette(scenePalette(dark));

    const AppPaths paths(folder.filePath(QStringLiteral("Data")));
    try {
        SampleDataGenerator::Options options;
        // A fixed seed and day give the same semester in each run. The day stays 12 March 2025
        // even for a scene with another `now`.
        options.seed = 1;
        options.today = QDate(2025, 3, 12);
        if (!scene.emptyData)
            SampleDataGenerator::generate(paths, options, calendar);
    } catch (const std::exception& error) {
        return {{}, QStringLiteral("sample data: %1").arg(QString::fromUtf8(error.what()))};
    }
    if (scene.brokenDatabase && scene.dailyBackupFirst) {
        try {
            const AppDatabase good = AppDatabase::open(paths.database(), paths.backups(), Instant::fromDateTime(now),
                                                       calendar);
            // Dated six hours before the scene's time: for 10:00 that is 04:00 on the same day. It
            // has to be made here, while the file is still good, and `good` goes out of scope
            // before the file is overwritten.
            good.makeBackup(paths.backups(), BackupInfo::Kind::automatic, std::nullopt, QString(),
                            Instant::fromDateTime(now) - 6 * 3600.0, calendar);
        } catch (const std::exception& error) {
            return {{}, QStringLiteral("daily backup: %1").arg(QString::fromUtf8(error.what()))};
        }
    }
    if (scene.brokenDatabase) {
        // SQLite's side files go first, since a write-ahead log left beside the file could still
        // hold pages of the good data.
        QFile::remove(paths.database() + QStringLiteral("-wal"));
        QFile::remove(paths.database() + QStringLiteral("-shm"));
        QFile database(paths.database());
        // Truncating and writing 4096 times "x" leaves a file without SQLite's header, so opening
        // it as a database fails. The QFile closes at the end of this block, before the app
        // starts.
        if (!database.open(QIODevice::WriteOnly | QIODevice::Truncate) || database.write(QByteArray(4096, 'x')) != 4096)
            return {{}, QStringLiteral("cannot break the database")};
    }

    // The clock, scheduler and defaults are declared ahead of the services and so outlive them;
    // lambdas below keep references to the clock and the defaults.
    SceneClock clock(Instant::fromDateTime(now));
    QtScheduler scheduler;
    UserDefaults defaults;
    // The scene's own settings are written after this one, so a scene may replace the calendar
    // folder too.
    defaults.set(FileCalendarService::folderKey, paths.calendars());
    for (const auto& [key, value] : scene.defaults)
        defaults.set(key, value);

    auto services = std::make_unique<AppServices>(AppEnvironment(clock, scheduler, defaults));
    services->environment.currentCalendar = [calendar] { return calendar; };
    services->environment.habitCalendar = [calendar] { return calendar; };
    services->folderChooser = std::make_unique<FolderChooser>();
    services->applicationChooser = std::make_unique<InstalledAppChooser>(InstalledApplications({}));
    services->runningApps = makeNullRunningAppsSource();
    services->fileRevealer = std::make_unique<FileRevealer>();
    services->urlOpener = std::make_unique<DesktopUrlOpener>(QStringList(), QStringList()); // knows no mail app
    services->relauncher = std::make_unique<Relauncher>(QString(), 1, [] {});
    services->loginItem = std::make_unique<LoginItem>(folder.filePath(QStringLiteral("autostart")),
                                                      QStringLiteral("wrenfold"));
    services->notifications = makeNullNotificationCenter();
    services->clipPlayer = std::make_unique<NullAudioClipPlayer>();
    services->outputSource = std::make_unique<NullAudioOutputSource>();
    services->reduceMotion = makeNullReduceMotionSource();
    std::unique_ptr<PlaylistPlayer> playlistPlayer = std::make_unique<NullPlaylistPlayer>();
    if (scene.playerProblem)
        playlistPlayer = std::make_unique<ProblemPlaylistPlayer>(*scene.playerProblem);
    // The order of these assignments matters: this call dereferences the output source and the
    // reduce-motion source, and the focus services further down need the notifications, clip
    // player and music, so each must exist by then.
    services->music = std::make_unique<MusicController>(
        defaults,
        [](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
            return std::make_unique<NullAudioEngine>(std::move(render));
        },
        *services->outputSource, *services->reduceMotion, scheduler, std::move(playlistPlayer));
    services->soundPreview = std::make_unique<SoundPreview>(*services->clipPlayer, scheduler);
    const std::unique_ptr<ActiveWindowSource> windows = makeNullActiveWindowSource();
    const std::unique_ptr<SessionEventsSource> session = makeNullSessionEventsSource();
    const ProcessInfo processes;
    services->focus = std::make_shared<FocusServices>(makeDesktopFocusServices(
        *services->notifications, defaults, *services->clipPlayer, *services->music, *windows, *session, processes));
    services->focus->idleSeconds = [idle = scene.idleSeconds] { return idle; };
    services->focus->wall = [&clock] { return clock.now(); };
    // The counter never advances, so a duration measured as the difference of two readings is
    // zero, in step with the standing wall clock.
    services->focus->ticks = [] { return std::uint64_t(1'000'000'000'000); };
    services->makeCalendarService = [&defaults, calendar](const AppPaths& at) -> std::unique_ptr<CalendarService> {
        return std::make_unique<FileCalendarService>(defaults, at.calendars(), nullptr, calendar);
    };
    services->makeHotKeyBackend = scene.hotKeyBackend;
    // An empty std::function throws when called, so a scene without a back-end gets the null one
    // here.
    if (!services->makeHotKeyBackend)
        services->makeHotKeyBackend = [] { return makeNullHotKeyBackend(); };

    Result result;
    {
        // The inner block destroys the run, window, delegate and model, in that order, while the
        // services and the temporary folder still exist. The result is declared outside it, so it
        // survives.
        AppModel model(paths, std::make_unique<NoUpdates>(), *services);
        model.finishLaunch(); // as the app does: the models' lists arrive once the launch clean-ups are done
        model.artEnvironment().setReduceMotion(true);
        AppDelegate delegate([] {});
        MainWindow window(model, services->shell(), delegate);
        window.trayAvailable = [] { return false; };
        window.show();
        // Sized once shown, as by hand: a window first shown comes inside the screen, and a scene's size may not.
        window.resize(windowSizeOverride().value_or(scene.windowSize));
        SceneRun run(model, window, services->settings());
        run.settle();
        // The models' first lists come from reader threads: a scene pictures the screens with their data.
        QDeadlineTimer loading(10'000);
        // Turns the event loop by hand, as the lists are delivered on this thread. It ends when
        // the data is ready or after ten seconds, and the test is repeated below to tell the two
        // apart.
        while (!model.isDataReady() && !loading.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        if (!model.isDataReady())
            run.fail(QStringLiteral("the data did not load"));
        run.settle();
        if (scene.act)
            scene.act(run);
        // Taken while popups and sheets are still open, since they may be what the scene shows. It
        // is also taken after a failure, so the caller gets both the image and the message.
        result.image = run.picture();
        if (!run.failure().isEmpty())
            result.failure = run.failure();
        // Popups and sheets close before the window goes.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != &window && top->isVisible())
                top->close();
        }
        // Lets the events caused by closing run while the window and model they may refer to are
        // still alive.
        run.settle();
    }
    return result;
}

} // namespace wren::scenes
