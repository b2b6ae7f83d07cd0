/*
 * Shows the real habit widgets and painters in fixed states by building a small world around them:
 * a temporary database, a clock that stands still and the models on top. HabitsSheetWorld fills
 * the database, then runs the event loop until the habits model has caught up, and habitsSheet
 * adds cells that create a widget, draw it and drop it again. The cells share ownership of the
 * world, because they are painted after habitsSheet has returned.
 */
#include "GallerySheets.h"

#include "Features/Habits/HabitPromptRow.h"
#include "Features/Habits/HabitTickRow.h"
#include "Features/Habits/SymbolGrid.h"
#include "Features/Habits/WeekDots.h"
#include "Features/Shared/SymbolIcon.h"
#include "Models/AppEnvironment.h"
#include "Models/CalendarModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QWidget>

#include <memory>

namespace wren::gallery {

namespace {

/// Wed 12 Mar 2025 11:00 in Berlin, every run.
class HabitsSheetClock final : public Clock
{
public:
    Instant now() const override { return m_now; }
    Instant m_now;
};

Calendar habitsSheetCalendar()
{
    return Calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")));
}

Instant habitsSheetTime(const char* text)
{
    // The text must read "yyyy-MM-dd HH:mm": the first ten characters are the date, the eleventh
    // is skipped and the rest is the time.
    return habitsSheetCalendar().instant(QDate::fromString(QString::fromLatin1(text).left(10), Qt::ISODate),
                                         QTime::fromString(QString::fromLatin1(text).mid(11), QStringLiteral("HH:mm")));
}

/// A habits model over a temporary database with one habit per row state, kept alive by the cells that show it.
struct HabitsSheetWorld
{
    // The order of the members matters. Each is built from those above it, and destruction runs
    // backwards, so the models go before the database and the database before the directory that
    // holds its file.
    QTemporaryDir dir;
    HabitsSheetClock clock;
    QtScheduler scheduler;
    UserDefaults defaults;
    AppEnvironment environment{clock, scheduler, defaults};
    std::optional<AppDatabase> database;
    std::unique_ptr<LibraryModel> library;
    std::unique_ptr<CalendarModel> calendar;
    QList<FocusSession> sessions;
    std::unique_ptr<HabitsModel> habits;
    std::vector<std::pair<QString, Habit>> shown;
    QPalette palette;

    explicit HabitsSheetWorld(bool dark)
    {
        // The clock is set first, because opening the database below already reads it.
        clock.m_now = habitsSheetTime("2025-03-12 11:00");
        // Both calendars are replaced, so the day borders follow Berlin and not the time zone of
        // the machine.
        environment.currentCalendar = habitsSheetCalendar;
        environment.habitCalendar = habitsSheetCalendar;
        database.emplace(AppDatabase::open(dir.filePath(QStringLiteral("Wrenfold.sqlite")),
                                           dir.filePath(QStringLiteral("Backups")), clock.now(), habitsSheetCalendar()));
        library = std::make_unique<LibraryModel>(*database, environment);
        calendar = std::make_unique<CalendarModel>(
            *database, *library,
            std::make_unique<FileCalendarService>(defaults, dir.filePath(QStringLiteral("Calendars")), nullptr,
                                                  habitsSheetCalendar()),
            environment);
        // One session from 09:00 to 09:30 today, 1800 seconds all focused. It reaches the habits
        // model through the callback below and is there for the "focus tick" habit, which gets no
        // stored tick of its own.
        FocusSession session;
        session.id = QUuid(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
        session.startedAt = habitsSheetTime("2025-03-12 09:00");
        session.endedAt = session.startedAt + 1800;
        session.plannedSeconds = session.focusedSeconds = 1800;
        sessions = {session};
        // The callback keeps `this`, so a world must stay at the address where it was built;
        // make_shared sees to that.
        habits = std::make_unique<HabitsModel>(*database, *library, [this] { return sessions; }, *calendar,
                                               environment);

        const QString today = QStringLiteral("2025-03-12");
        // Stores a habit, ticks it for today if a kind is given, and remembers it with its label
        // in the order the rows are shown.
        const auto add = [&](const char* label, const char* name, const char* createdAt, qint64 target,
                             std::optional<qint64> focus, std::optional<HabitTick::Kind> tick) {
            const Habit habit = database->addHabit(HabitDraft(QString::fromUtf8(name), QStringLiteral("book.closed"),
                                                              target, QStringLiteral("5 pages"), QString(), focus),
                                                   habitsSheetTime(createdAt));
            if (tick)
                database->toggleHabit(habit.id, today, *tick, clock.now(), habitsSheetCalendar());
            shown.emplace_back(QString::fromUtf8(label), habit);
        };
        add("none", "Reading", "2025-03-12 09:00", 3, std::nullopt, std::nullopt);
        add("full", "Exercise", "2025-03-12 09:00", 3, std::nullopt, HabitTick::Kind::full);
        add("minimum", "Stretch", "2025-03-12 09:00", 3, std::nullopt, HabitTick::Kind::minimum);
        add("focus tick", "Deep work", "2025-03-12 09:00", 3, 25, std::nullopt);
        // Missed days come from the creation date alone: made on the 11th without a tick, the
        // habit has missed one day before today, and the next one, made on the 9th, has missed the
        // 9th, 10th and 11th.
        add("missed one", "Walk", "2025-03-11 09:00", 3, std::nullopt, std::nullopt);
        add("missed three", "Journal", "2025-03-09 09:00", 3, std::nullopt, std::nullopt);
        add("target met", "Sleep on time", "2025-03-12 09:00", 1, std::nullopt, HabitTick::Kind::full);

        QElapsedTimer waited;
        waited.start();
        // The model hears of the writes through the event loop, so it has to run here. The counts
        // match the calls above, seven habits and three with a tick, and must change with them.
        // After three seconds the sheet goes on with whatever has arrived.
        while (waited.elapsed() < 3000 && (habits->habits().size() < 7 || habits->savedTicks().size() < 3))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        if (dark) {
            palette.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
            palette.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
            palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
            palette.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
            palette.setColor(QPalette::Highlight, QColor(0x0a, 0x84, 0xff));
        } else {
            // Roles not set here keep the colours of the default palette.
            palette.setColor(QPalette::Window, QColor(0xf4, 0xf4, 0xf4));
            palette.setColor(QPalette::WindowText, QColor(0x1d, 0x1d, 0x1f));
            palette.setColor(QPalette::Highlight, QColor(0x00, 0x7a, 0xff));
        }
    }
};

void renderHabitsSheetWidget(QWidget& widget, const QPalette& palette, QPainter& painter, const QRectF& box)
{
    widget.setPalette(palette);
    widget.resize(box.size().toSize());
    // The widget is never shown, so its styling has to be asked for before it is drawn.
    widget.ensurePolished();
    // DrawChildren without the window background leaves the sheet's own colour behind the row.
    widget.render(&painter, box.topLeft().toPoint(), QRegion(), QWidget::DrawChildren);
}

} // namespace

GallerySheet habitsSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Habits"), 1100, dark);
    // Held by a shared pointer that the cells copy; the last cell to go takes the database and its
    // directory with it.
    auto world = std::make_shared<HabitsSheetWorld>(dark);
    const Instant today = HabitDays::logicalDay(world->clock.now(), habitsSheetCalendar());

    for (const bool compact : {false, true}) {
        sheet.heading(compact ? QStringLiteral("Tick rows, compact") : QStringLiteral("Tick rows, full"));
        for (const auto& [label, habit] : world->shown) {
            // At 1100 wide the right limit is 1076. A second full row would end at 560 + 520 =
            // 1080 and wraps, so they stand one to a line, while the third compact row ends at 736
            // + 340 = 1076 and just fits.
            sheet.cell(label, compact ? QSizeF(340, 34) : QSizeF(520, 72),
                       [world, habit, today, compact](QPainter& p, const QRectF& box) {
                           HabitTickRow row(*world->habits, habit, today, compact);
                           renderHabitsSheetWidget(row, world->palette, p, box);
                       });
        }
        sheet.newRow();
    }

    sheet.heading(QStringLiteral("Prompt rows"));
    for (const bool compact : {false, true}) {
        // Uses the first habit, "Reading", which has no tick for the prompt's day.
        HabitPrompt prompt{world->shown.front().second.id, QStringLiteral("2025-03-12"),
                           QStringLiteral("Book club: a long evening with a title that runs on"),
                           habitsSheetTime("2025-03-12 10:00")};
        sheet.cell(compact ? QStringLiteral("compact") : QStringLiteral("full"), QSizeF(compact ? 340 : 520, 100),
                   [world, prompt, compact](QPainter& p, const QRectF& box) {
                       HabitPromptRow row(*world->habits, prompt, compact);
                       renderHabitsSheetWidget(row, world->palette, p, box);
                   });
    }
    sheet.newRow();

    sheet.heading(QStringLiteral("Editor symbols (circle selected) and the page's glyphs"));
    QStringList symbols = SymbolGrid::choices();
    symbols << QStringLiteral("circle.lefthalf.filled") << QStringLiteral("checkmark.circle.fill")
            << QStringLiteral("lightbulb") << QStringLiteral("plus") << QStringLiteral("checkmark.seal")
            << QStringLiteral("exclamationmark.triangle");
    for (const QString& symbol : symbols) {
        sheet.cell(symbol, QSizeF(48, 48), [symbol, world](QPainter& p, const QRectF& box) {
            QColor highlight = world->palette.color(QPalette::Highlight);
            highlight.setAlphaF(0.25F);
            // The symbol cell is 26 points square and centred in the 48 point box, which leaves 11
            // points free on each side.
            paintSymbolCell(p, QRectF(box.center() - QPointF(13, 13), QSizeF(26, 26)),
                            {symbol, symbol == QStringLiteral("circle"), world->palette.color(QPalette::WindowText),
                             highlight});
        });
    }
    sheet.newRow();

    sheet.heading(QStringLiteral("Week dots"));
    // Index 2 is left unset on purpose: it is the "none" in the label.
    WeekMarks marks;
    marks[0] = HabitTick::Kind::full;
    marks[1] = HabitTick::Kind::minimum;
    marks[3] = HabitTick::Kind::full;
    sheet.cell(QStringLiteral("full, minimum, none, full"), QSizeF(80, 20), [marks, world](QPainter& p, const QRectF& box) {
        paintWeekDots(p, box, marks, DotColors::from(world->palette));
    });
    return sheet;
}

} // namespace wren::gallery
