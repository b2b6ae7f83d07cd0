/*
 * Builds a complete set of focus models over a temporary data folder and hands screens the context
 * that ties them together. A fill function writes the data first, then the database is opened on
 * it, and the library, music, services and focus model are stacked on top in that order. The
 * constructor then runs the event loop until sessions and groups have been delivered. Callers
 * either share one set for the whole process or build their own over other data.
 */
#include "Screens/ScreenModels.h"

#include "SampleDataGenerator.h"

#include "App/DesktopFocusServices.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/NullPlaylistPlayer.h"
#include "Models/AppEnvironment.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "Platform/ActiveWindowSource.h"
#include "Platform/AppPaths.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NullAudioClipPlayer.h"
#include "Platform/NullAudioEngine.h"
#include "Platform/NullAudioOutputSource.h"
#include "Platform/ProcessInfo.h"
#include "Platform/ReduceMotionSource.h"
#include "Platform/SessionEventsSource.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <optional>

namespace wren::bench {

// Owns everything the context leads to. Members are destroyed in reverse order, so the declaration
// order is a rule: the context and the models go first, then what they were built from, and the
// temporary folder last.
struct ScreenModels::Parts
{
    QTemporaryDir dir;
    SystemClock clock;
    QtScheduler scheduler;
    UserDefaults defaults;
    // Empty until the constructor body runs. The database in particular can only be opened once
    // the data folder has been filled.
    std::optional<AppEnvironment> environment;
    std::optional<AppDatabase> database;
    std::unique_ptr<LibraryModel> library;
    std::unique_ptr<NotificationCenter> notifications = makeNullNotificationCenter();
    NullAudioClipPlayer clips;
    NullAudioOutputSource output;
    std::unique_ptr<ReduceMotionSource> reduceMotion = makeNullReduceMotionSource();
    std::unique_ptr<MusicController> music;
    std::unique_ptr<ActiveWindowSource> windows = makeNullActiveWindowSource();
    std::unique_ptr<SessionEventsSource> session = makeNullSessionEventsSource();
    ProcessInfo processes;
    std::unique_ptr<FocusServices> services;
    std::unique_ptr<FocusModel> focus;
    ArtEnvironment art;
    std::unique_ptr<FocusContext> context;
};

namespace {

// Owned by the post routine that shared() registers, which deletes it.
ScreenModels* screenBenchModels = nullptr;

} // namespace

ScreenModels& ScreenModels::shared()
{
    // Made on first use and gone with the application object, before Qt is torn down.
    if (!screenBenchModels) {
        screenBenchModels = new ScreenModels([](const AppPaths& paths, const Calendar& calendar) {
            SampleDataGenerator::Options options;
            options.today = QDate::currentDate();
            SampleDataGenerator::generate(paths, options, calendar);
        });
        // qAddPostRoutine takes a plain function pointer, so the lambda cannot capture and reaches
        // the models through the namespace-level pointer. Resetting that pointer means a later
        // shared() would build a new set instead of returning a deleted one.
        qAddPostRoutine([] {
            delete screenBenchModels;
            screenBenchModels = nullptr;
        });
    }
    return *screenBenchModels;
}

// Every call builds a separate set, with its own folder and database, and the caller owns it.
// Nothing ties it to the application's end, so the caller has to see to that.
std::unique_ptr<ScreenModels> ScreenModels::over(const Fill& fill)
{
    return std::unique_ptr<ScreenModels>(new ScreenModels(fill));
}

ScreenModels::ScreenModels(const Fill& fill) : m_parts(std::make_unique<Parts>())
{
    Parts& p = *m_parts;
    p.environment.emplace(p.clock, p.scheduler, p.defaults);
    p.environment->currentCalendar = [] { return Calendar::current(); };
    p.environment->habitCalendar = [] { return Calendar::current(); };

    const AppPaths paths(p.dir.filePath(QStringLiteral("Data")));
    fill(paths, Calendar::current());
    p.database.emplace(
        AppDatabase::open(paths.database(), paths.backups(), p.clock.now(), Calendar::current()));
    p.library = std::make_unique<LibraryModel>(*p.database, *p.environment);
    p.music = std::make_unique<MusicController>(
        p.defaults,
        [](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
            // Accepts the render callback like a real engine would, so the music controller can be
            // wired in full without a sound device.
            return std::make_unique<NullAudioEngine>(std::move(render));
        },
        p.output, *p.reduceMotion, p.scheduler, std::make_unique<NullPlaylistPlayer>());
    p.services = std::make_unique<FocusServices>(
        makeDesktopFocusServices(*p.notifications, p.defaults, p.clips, *p.music, *p.windows, *p.session, p.processes));
    // Replaces the desktop's idle reading with a constant 0, so time without input during a run
    // never counts as idleness. Set before the focus model is given the services.
    p.services->idleSeconds = [] { return 0.0; };
    p.focus = std::make_unique<FocusModel>(*p.database, *p.library, *p.services, *p.environment);
    p.context = std::make_unique<FocusContext>(FocusContext{*p.focus, *p.library, *p.music, *p.environment, p.art});

    // The screens open on delivered data, as they do in the app.
    QElapsedTimer waited;
    waited.start();
    // Goes on while either list is still empty, so sessions without groups are not enough. After
    // 20 s it gives up without an error, and data lacking one of the two always costs that full
    // wait.
    while ((p.focus->sessions().isEmpty() || p.library->activeGroups().isEmpty()) && waited.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Defined here because destroying the unique_ptr needs the complete Parts, which the header only
// declares.
ScreenModels::~ScreenModels() = default;

// The reference is valid only as long as this ScreenModels lives.
const FocusContext& ScreenModels::focusContext() const
{
    return *m_parts->context;
}

} // namespace wren::bench
