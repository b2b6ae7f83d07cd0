/*
 * Puts the home page's real cards on a sheet, fed by real models over two temporary databases: one
 * with the sample semester, one empty. HomeSheetWorld opens the database, builds the models on it
 * with focus services that do nothing, and runs the event loop until they have loaded. homeSheet
 * then adds cells that make a card, draw it through renderHomeSheetWidget and delete it. Cells
 * share ownership of their world, as they are painted after homeSheet has returned.
 */
#include "GallerySheets.h"

#include "SampleDataGenerator.h"

#include "Features/Home/CountdownRing.h"
#include "Features/Home/DeadlinesCard.h"
#include "Features/Home/DueSoonCard.h"
#include "Features/Home/FocusCard.h"
#include "Features/Home/HabitsCard.h"
#include "Features/Home/HomeCard.h"
#include "Features/Home/HomeHeader.h"
#include "Features/Home/NextUpCard.h"
#include "Features/Home/TodayCard.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/AppEnvironment.h"
#include "Models/CalendarModel.h"
#include "Models/FocusModel.h"
#include "Models/FocusServices.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "Platform/AppPaths.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include <memory>

namespace wren::gallery {

namespace {

/// Wed 12 Mar 2025 in Berlin, at the time the cell asks for.
class HomeSheetClock final : public Clock
{
public:
    Instant now() const override { return m_now; }
    Instant m_now;
};

Calendar homeSheetCalendar()
{
    return Calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")));
}

Instant homeSheetTime(const char* time)
{
    // The date is fixed here, so cells need to name just a time as "HH:mm".
    return homeSheetCalendar().instant(QDate(2025, 3, 12), QTime::fromString(QString::fromLatin1(time),
                                                                             QStringLiteral("HH:mm")));
}

/// Focus services that stay silent: the sheet starts no session.
struct HomeSheetQuiet
{
    // The empty bodies let FocusModel be built and run without showing, playing or watching
    // anything on the machine that writes the sheet.
    struct Notifier final : FocusServices::Notifier
    {
        void showWarning(int, const std::optional<QString>&) override {}
        void clearWarning() override {}
        void requestPermission() override {}
    };
    struct Feedback final : FocusServices::Feedback
    {
        void countdownBeep(int) override {}
        void sessionStarted(int, bool) override {}
        void sessionEnded(const TimerState&) override {}
    };
    struct Music final : FocusServices::Music
    {
        void setOnExternalAppChanged(std::function<void(const QSet<QString>&)>) override {}
        void publishExternalApp() override {}
        void start() override {}
        void sessionStateChanged(const TimerState&) override {}
    };
    struct Monitor final : FocusServices::Monitor
    {
        void start() override {}
    };
};

/// The home page's models over the sample semester (or over nothing, for a new student), kept alive by the cells.
struct HomeSheetWorld
{
    // Declared in the order of need and destroyed in reverse: the habits model reads sessions from
    // the focus model, so it comes after it, and the directory comes first so that it outlives the
    // open database.
    QTemporaryDir dir;
    HomeSheetClock clock;
    QtScheduler scheduler;
    UserDefaults defaults;
    AppEnvironment environment{clock, scheduler, defaults};
    std::optional<AppDatabase> database;
    std::unique_ptr<LibraryModel> library;
    std::unique_ptr<CalendarModel> calendar;
    FocusServices services;
    std::unique_ptr<FocusModel> focus;
    std::unique_ptr<HabitsModel> habits;
    QPalette palette;

    HomeSheetWorld(bool sample, bool dark)
    {
        // Must come before the database and the models, which take their time from this clock.
        clock.m_now = homeSheetTime("10:15");
        environment.currentCalendar = homeSheetCalendar;
        environment.habitCalendar = homeSheetCalendar;
        const AppPaths paths(dir.filePath(QStringLiteral("Data")));
        if (sample) {
            // The sample is written to the paths before the database there is opened. The calendar
            // folder is stored in the defaults for this world alone; the empty one goes without
            // it, which gives the cards their "not connected" state.
            SampleDataGenerator::Options options;
            options.today = QDate(2025, 3, 12);
            SampleDataGenerator::generate(paths, options, homeSheetCalendar());
            defaults.set(FileCalendarService::folderKey, paths.calendars());
        }
        database.emplace(AppDatabase::open(paths.database(), paths.backups(), clock.now(), homeSheetCalendar()));
        library = std::make_unique<LibraryModel>(*database, environment);
        calendar = std::make_unique<CalendarModel>(
            *database, *library,
            std::make_unique<FileCalendarService>(defaults, paths.calendars(), nullptr, homeSheetCalendar()),
            environment);
        // The services are factories, and the model asks them for its own notifier, feedback and
        // monitors.
        services.makeNotifier = [](const QString&) -> std::unique_ptr<FocusServices::Notifier> {
            return std::make_unique<HomeSheetQuiet::Notifier>();
        };
        services.makeFeedback = []() -> std::unique_ptr<FocusServices::Feedback> {
            return std::make_unique<HomeSheetQuiet::Feedback>();
        };
        services.music = std::make_shared<HomeSheetQuiet::Music>();
        services.makeAppMonitor = [](FocusInputs&) -> std::unique_ptr<FocusServices::Monitor> {
            return std::make_unique<HomeSheetQuiet::Monitor>();
        };
        // A monitor that does nothing serves for sites as well as for apps.
        services.makeSiteMonitor = services.makeAppMonitor;
        services.idleSeconds = [] { return 0.0; };
        // Wall time follows the world's clock and the tick count below is a constant, so no time
        // passes for the focus model however long the loading takes. Keeping `this` means the
        // world must not move once built.
        services.wall = [this] { return clock.now(); };
        services.ticks = [] { return std::uint64_t(1'000'000'000'000); };
        focus = std::make_unique<FocusModel>(*database, *library, services, environment);
        habits = std::make_unique<HabitsModel>(
            *database, *library, [this] { return focus->sessions(); }, *calendar, environment);

        QElapsedTimer waited;
        waited.start();
        const auto ready = [&] {
            if (!(library->isLoaded() && calendar->isLoaded() && focus->isLoaded() && habits->isLoaded()))
                return false;
            // The sample also waits for its events and lectures, which may still be missing when
            // the models call themselves loaded. The empty world has none, and would wait out the
            // whole limit if it were asked for them.
            return !sample || (!calendar->events().isEmpty() && !calendar->lectureIDs().isEmpty());
        };
        // Loading needs the event loop. After ten seconds the cards are drawn with whatever is
        // there.
        while (waited.elapsed() < 10'000 && !ready())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        if (dark) {
            palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2d));
            palette.setColor(QPalette::WindowText, QColor(0xea, 0xea, 0xea));
            palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3c));
            palette.setColor(QPalette::ButtonText, QColor(0xea, 0xea, 0xea));
            palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
            palette.setColor(QPalette::Text, QColor(0xea, 0xea, 0xea));
            palette.setColor(QPalette::Highlight, QColor(0x3d, 0x8b, 0xfd));
        } else {
            palette.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
            palette.setColor(QPalette::WindowText, QColor(0x1d, 0x1d, 0x1f));
            palette.setColor(QPalette::Highlight, QColor(0x00, 0x7a, 0xff));
        }
    }
};

/// Draws `widget` on the window colour at the top of `box`, as tall as it wants to be at the box's width (at most
/// the box), as the grid places its cards.
void renderHomeSheetWidget(QWidget& widget, const QPalette& palette, QPainter& painter, const QRectF& box)
{
    // Palette and styling come first, because the font and margins they bring can change the
    // height the widget asks for.
    widget.setPalette(palette);
    widget.ensurePolished();
    const int width = static_cast<int>(box.width());
    // The width has to be in place before the height is asked for, since wrapped text grows taller
    // as it gets narrower. Running the events lets the layout settle at that width.
    widget.resize(width, static_cast<int>(box.height()));
    QCoreApplication::processEvents();
    const int wanted = widget.hasHeightForWidth() ? widget.heightForWidth(width) : widget.sizeHint().height();
    // In a 340 × 300 box, a card that wants 180 is drawn 180 high and one that wants 420 is cut to
    // 300. The lower limit of 1 keeps the size valid for a widget that has no size hint.
    widget.resize(width, std::clamp(wanted, 1, static_cast<int>(box.height())));
    // Fills the whole box, also below a short card, because the render call leaves out the
    // widget's own background.
    painter.fillRect(box, palette.color(QPalette::Window));
    widget.render(&painter, box.topLeft().toPoint(), QRegion(), QWidget::DrawChildren);
}

} // namespace

GallerySheet homeSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Home"), 1100, dark);
    // Each world loads its own database, so building the sheet can wait twice.
    auto sample = std::make_shared<HomeSheetWorld>(true, dark);
    auto empty = std::make_shared<HomeSheetWorld>(false, dark);
    const Calendar calendar = homeSheetCalendar();
    const QSizeF cardSize(340, 300);

    sheet.heading(QStringLiteral("Greeting and Next up through the day (sample semester)"));
    for (const char* time : {"10:15", "12:55", "13:20", "18:00"}) {
        const QString label = QString::fromLatin1(time);
        // `time` is a pointer to a string literal, so it still holds when the cell is painted.
        sheet.cell(label, QSizeF(520, 290), [sample, time, calendar](QPainter& p, const QRectF& box) {
            // The host lives for one painting. Its layout hands it the header and the card as
            // children, so they are deleted with it.
            QWidget host;
            auto* column = new QVBoxLayout(&host);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(20);
            auto* header = new HomeHeader;
            // Header and card are told the cell's time directly; the models' clock stays at 10:15
            // for all four cells.
            header->setNow(homeSheetTime(time), calendar);
            column->addWidget(header);
            column->addWidget(new NextUpCard(*sample->calendar, [] {}, homeSheetTime(time), calendar));
            // Takes up any spare height, so the header and the card are not stretched apart.
            column->addStretch(1);
            renderHomeSheetWidget(host, sample->palette, p, box);
        });
    }
    sheet.newRow();

    sheet.heading(QStringLiteral("The grid's cards at 10:15 (sample semester)"));
    const Instant morning = homeSheetTime("10:15");
    // Adds one card of the common size. `make` returns a new widget that the cell owns and deletes
    // after drawing, so every render gets a fresh one. The sheet is held by reference, which is
    // enough because this helper is called within homeSheet; the world and `make` are copied into
    // the cell, which lives longer.
    const auto card = [&sheet, cardSize](const QString& label, std::shared_ptr<HomeSheetWorld> world,
                                         std::function<QWidget*(HomeSheetWorld&)> make) {
        sheet.cell(label, cardSize, [world, make](QPainter& p, const QRectF& box) {
            std::unique_ptr<QWidget> widget(make(*world));
            renderHomeSheetWidget(*widget, world->palette, p, box);
        });
    };
    // Cards 340 wide stand three to a row, the third ending exactly at the right limit (736 + 340
    // = 1076), so these five take two rows.
    card(QStringLiteral("Today"), sample,
         [morning, calendar](HomeSheetWorld& w) { return new TodayCard(*w.calendar, morning, calendar); });
    card(QStringLiteral("Due soon"), sample, [morning, calendar](HomeSheetWorld& w) {
        return new DueSoonCard(*w.library, [] {}, 6, morning, calendar);
    });
    card(QStringLiteral("Assignments & exams"), sample, [morning, calendar](HomeSheetWorld& w) {
        return new DeadlinesCard(*w.library, [] {}, 5, morning, calendar);
    });
    card(QStringLiteral("Focus"), sample, [morning, calendar](HomeSheetWorld& w) {
        return new FocusCard(*w.focus, *w.library, [] {}, morning, calendar);
    });
    card(QStringLiteral("Habits"), sample,
         [](HomeSheetWorld& w) { return new HabitsCard(*w.habits, w.environment, [] {}); });
    sheet.newRow();

    sheet.heading(QStringLiteral("A new student's cards (no data, calendars not connected)"));
    // The same cards over the empty world, with Next up added, since the section above shows it
    // with the greeting.
    card(QStringLiteral("Next up"), empty, [morning, calendar](HomeSheetWorld& w) {
        return new NextUpCard(*w.calendar, [] {}, morning, calendar);
    });
    card(QStringLiteral("Today"), empty,
         [morning, calendar](HomeSheetWorld& w) { return new TodayCard(*w.calendar, morning, calendar); });
    card(QStringLiteral("Due soon"), empty, [morning, calendar](HomeSheetWorld& w) {
        return new DueSoonCard(*w.library, [] {}, 6, morning, calendar);
    });
    card(QStringLiteral("Assignments & exams"), empty, [morning, calendar](HomeSheetWorld& w) {
        return new DeadlinesCard(*w.library, [] {}, 5, morning, calendar);
    });
    card(QStringLiteral("Focus"), empty, [morning, calendar](HomeSheetWorld& w) {
        return new FocusCard(*w.focus, *w.library, [] {}, morning, calendar);
    });
    card(QStringLiteral("Habits"), empty,
         [](HomeSheetWorld& w) { return new HabitsCard(*w.habits, w.environment, [] {}); });
    sheet.newRow();

    sheet.heading(QStringLiteral("Countdown rings by urgency, and the card frame"));
    struct RingCell
    {
        const char* label;
        double fraction;
        DeadlineCountdown::Urgency urgency;
        const char* text;
    };
    // The fractions count down over 14 days: with 10 days left (14 - 10) / 14 = 4/14, with 5 left
    // 9/14, and tomorrow 13/14. At 20 days the ring is still empty, and once overdue it is full.
    // The urgency is written out by hand beside each one, so these cells test the drawing and not
    // the rule that picks it.
    for (const RingCell& ring : {RingCell{"calm, 10 days", 4.0 / 14, DeadlineCountdown::Urgency::calm, "10"},
                                 RingCell{"soon, 5 days", 9.0 / 14, DeadlineCountdown::Urgency::soon, "5"},
                                 RingCell{"imminent, tomorrow", 13.0 / 14, DeadlineCountdown::Urgency::imminent, "1"},
                                 RingCell{"overdue", 1.0, DeadlineCountdown::Urgency::overdue, "!"},
                                 RingCell{"calm, 20 days", 0.0, DeadlineCountdown::Urgency::calm, "20"}}) {
        sheet.cell(QString::fromLatin1(ring.label), QSizeF(68, 68), [ring, sample](QPainter& p, const QRectF& box) {
            const QPalette& palette = sample->palette;
            p.fillRect(box, palette.color(QPalette::Window));
            RingParams params;
            params.fraction = ring.fraction;
            params.track = UiColor::quaternary(palette);
            params.arc = CountdownRing::urgencyColor(ring.urgency, palette);
            params.text = QString::fromLatin1(ring.text);
            params.font = TextStyle(TextStyle::caption, QFont::Bold).font();
            params.textColor = palette.color(QPalette::WindowText);
            p.save();
            // Moves to the box's corner before doubling the scale; the other way round the offset
            // would be doubled too. The ring is then drawn at its normal size around the origin
            // and comes out twice as large.
            p.translate(box.topLeft());
            p.scale(2, 2);
            paintCountdownRing(p, QRectF(0, 0, CountdownRing::side, CountdownRing::side), params);
            p.restore();
        });
    }
    sheet.cell(QStringLiteral("card frame"), QSizeF(200, 100), [sample](QPainter& p, const QRectF& box) {
        p.fillRect(box, sample->palette.color(QPalette::Window));
        // Drawn 10 points inside the box, so that the frame's edge stands out against the window
        // colour around it.
        paintCardBackground(p, box.adjusted(10, 10, -10, -10), sample->palette);
    });
    return sheet;
}

} // namespace wren::gallery
