/*
 * Builds the sheet for the set-up card and its symbols, using the app's real models over a
 * throwaway database. FirstRunSheetWorld fills the database, creates the models in order of
 * dependence and runs the event loop until the checklist has settled. The paint closure shares
 * ownership of that world and renders a fresh SetupCard from it. A fixed clock and calendar keep
 * the card independent of the day and the machine's time zone.
 */
#include "GallerySheets.h"

#include "Features/Setup/SetupCard.h"
#include "Features/Shared/SymbolIcon.h"
#include "Models/AppEnvironment.h"
#include "Models/CalendarModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "Models/SetupModel.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "WrenCore/Clock.h"
#include "WrenCore/GroupDraft.h"
#include "WrenCore/Habits/HabitDraft.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>

namespace wren::gallery {

namespace {

/// Wed 12 Mar 2025 11:00 in Berlin, every run.
class FirstRunSheetClock final : public Clock
{
public:
    Instant now() const override
    {
        return Instant::fromDateTime(QDateTime(QDate(2025, 3, 12), QTime(11, 0), QTimeZone("Europe/Berlin")));
    }
};

Calendar firstRunSheetCalendar()
{
    return Calendar(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")));
}

/// The models behind one set-up card over its own temporary database, with no calendars folder chosen.
struct FirstRunSheetWorld
{
    // Members are destroyed in reverse order, so the models go first, then the database, and the
    // temporary folder is removed last. Keep the folder declared before everything that has files
    // in it.
    QTemporaryDir dir;
    FirstRunSheetClock clock;
    QtScheduler scheduler;
    UserDefaults defaults;
    // Initialised from the three members above, which therefore have to be declared before it.
    AppEnvironment environment{clock, scheduler, defaults};
    // Optional because it can be opened only in the constructor's body, after the calendars are
    // set.
    std::optional<AppDatabase> database;
    std::unique_ptr<LibraryModel> library;
    std::unique_ptr<CalendarModel> calendar;
    std::unique_ptr<HabitsModel> habits;
    std::unique_ptr<SetupModel> setup;

    /// `setUp` courses and habits leave two of the four tasks.
    explicit FirstRunSheetWorld(bool setUp)
    {
        // The function itself is assigned, not a calendar made by it.
        environment.currentCalendar = firstRunSheetCalendar;
        environment.habitCalendar = firstRunSheetCalendar;
        // Stored before any model exists, so SetupModel finds the flag already set when it is
        // constructed.
        defaults.set(SetupModel::finishedKey, true);
        database.emplace(AppDatabase::open(dir.filePath(QStringLiteral("Wrenfold.sqlite")),
                                           dir.filePath(QStringLiteral("Backups")), clock.now(),
                                           firstRunSheetCalendar()));
        // The sample course and habit are written before the models are created. The suggestion
        // list must hold at least three entries for index 2.
        if (setUp) {
            GroupDraft course;
            course.name = QStringLiteral("Linear Algebra");
            database->addGroup(course, clock.now());
            database->addHabit(HabitDraft::suggestions().at(2), clock.now());
        }
        // Each model takes the ones before it, so the order is library, calendar, habits, set-up.
        library = std::make_unique<LibraryModel>(*database, environment);
        calendar = std::make_unique<CalendarModel>(
            *database, *library,
            std::make_unique<FileCalendarService>(defaults, dir.filePath(QStringLiteral("Calendars")), nullptr,
                                                  firstRunSheetCalendar()),
            environment);
        // The habits model asks this callback for focus sessions and always gets an empty list.
        habits = std::make_unique<HabitsModel>(*database, *library, [] { return QList<FocusSession>(); }, *calendar,
                                               environment);
        setup = std::make_unique<SetupModel>(*database, *library, *calendar, *habits, environment);
        const qsizetype expected = setUp ? 2 : 4;
        QElapsedTimer waited;
        waited.start();
        // Events are processed until the number of open tasks matches, 2 with sample data or 4
        // without, for at most about 3 s. A timeout raises no error: the card is then painted with
        // whatever the checklist holds. If the number of tasks changes, the expected counts must
        // change too, or each world waits out the full time.
        while (waited.elapsed() < 3000 && setup->checklist().open.size() != expected)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

// The light branch leaves the button colours at their defaults, while the dark one sets them
// explicitly.
QPalette firstRunSheetPalette(bool dark)
{
    QPalette palette;
    if (dark) {
        palette.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        palette.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
        palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
        palette.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
        palette.setColor(QPalette::Highlight, QColor(0x0a, 0x84, 0xff));
    } else {
        palette.setColor(QPalette::Window, QColor(0xf4, 0xf4, 0xf4));
        palette.setColor(QPalette::WindowText, QColor(0x1d, 0x1d, 0x1f));
        palette.setColor(QPalette::Highlight, QColor(0x00, 0x7a, 0xff));
    }
    return palette;
}

} // namespace

GallerySheet firstRunSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("First run"), 1100, dark);
    sheet.heading(QStringLiteral("Set-up card"));
    for (const bool setUp : {false, true}) {
        // Shared ownership keeps the database, folder and models alive for as long as the closure
        // or a copy of it exists. Each state has a world of its own, so the sample data of one
        // cannot reach the other.
        auto world = std::make_shared<FirstRunSheetWorld>(setUp);
        sheet.cell(setUp ? QStringLiteral("two tasks left") : QStringLiteral("after Set Up Later"), QSizeF(520, 240),
                   [world, dark](QPainter& p, const QRectF& box) {
                       SetupCard card(*world->setup);
                       card.setPalette(firstRunSheetPalette(dark));
                       // The width comes from the cell but the height from the card's own size
                       // hint, so the card need not fill the 240 given to it.
                       card.resize(box.width(), card.sizeHint().height());
                       // The card is never shown, so its styling has to be requested explicitly
                       // before rendering.
                       card.ensurePolished();
                       // Passing DrawChildren alone leaves out the window background, so the
                       // sheet's ground stays visible behind the card.
                       card.render(&p, box.topLeft().toPoint(), QRegion(), QWidget::DrawChildren);
                   });
    }
    sheet.newRow();

    sheet.heading(QStringLiteral("Set-up symbols"));
    const QColor ink = sheet.ink();
    for (const char* name : {"sparkles", "text.cursor", "checkmark.app", "globe", "moon.zzz", "checkmark.seal.fill",
                             "graduationcap"}) {
        const QString symbol = QString::fromLatin1(name);
        sheet.cell(symbol, QSizeF(48, 48), [symbol, ink](QPainter& p, const QRectF& box) {
            // A 28 × 28 symbol centred in a 48 × 48 cell has 10 free on each side.
            SymbolIcon::paint(p, QRectF(box.center() - QPointF(14, 14), QSizeF(28, 28)), symbol, ink);
        });
    }
    return sheet;
}

} // namespace wren::gallery
