/*
 * Fills an empty data folder with a made-up semester: database rows for courses, items, captures,
 * focus sessions, unlocks and habits, plus two calendar files. generate refuses a folder that
 * already has a database, lets fill do the work and removes the database files if fill throws.
 * fill takes its random values from a single Dice, so an added, removed or moved draw changes all
 * data drawn after it. The rows go in first, in one write callback; the calendar files follow, as
 * the lectures need the finished course list. connectCalendars is a separate step that touches
 * only the user defaults.
 */
#include "SampleDataGenerator.h"

#include "Platform/Calendar/FileCalendarService.h"
#include "WrenCore/UserDefaults.h"

#include "WrenCore/Capture.h"
#include "WrenCore/FileError.h"
#include "WrenCore/Focus/CoinRule.h"
#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitDays.h"
#include "WrenCore/Habits/HabitTick.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"
#include "WrenCore/Unlock.h"
#include "WrenCore/UserError.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Records/CaptureRecord.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/HabitRecord.h"
#include "WrenStore/Records/HabitTickRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/UnlockRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <random>

namespace wren {

namespace {

// Seconds in a day, for arithmetic on Unix seconds. personalCalendar has a local lambda of the
// same name that hides it.
constexpr double day = 86'400.0;

/// Everything drawn from one seeded generator, so a seed and a day give the same data.
class Dice
{
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}

    // Both ends are included, and low must not be greater than high.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    // The number drawn lies from 0 up to but not including 1, so a probability of 0 never hits and
    // 1 does every time.
    bool chance(double probability) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine) < probability; }
    // The list must not be empty, as the range would become 0 to -1. The result refers into the
    // list, so the list has to outlive it.
    template <class T> const T& pick(const QList<T>& list) { return list.at(between(0, int(list.size()) - 1)); }
    QUuid uuid()
    {
        std::array<uchar, 16> bytes{};
        for (uchar& byte : bytes)
            byte = static_cast<uchar>(between(0, 255));
        // Keeps the low four bits and sets the high ones to 4: 0xAB becomes 0x4B.
        bytes[6] = static_cast<uchar>((bytes[6] & 0x0F) | 0x40); // version 4
        // Keeps the low six bits and sets the top two to binary 10, giving 0x80 to 0xBF: 0xFF
        // becomes 0xBF.
        bytes[8] = static_cast<uchar>((bytes[8] & 0x3F) | 0x80); // variant
        return QUuid::fromRfc4122(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }

private:
    // The standard fixes this engine's number sequence but leaves the distributions' algorithm to
    // the library, so equal data for equal seeds holds within one standard library.
    std::mt19937 m_engine;
};

struct CourseName
{
    const char* name;
    const char* code;
};

// Order counts: a normal run takes the first six, and the sixth, Intro to Psychology, is the one
// that gets archived. The texts are read as Latin-1.
constexpr CourseName courseNames[] = {
    {"Linear Algebra", "MATH201"},     {"Organic Chemistry", "CHEM210"}, {"Academic Writing", "ENG105"},
    {"Microeconomics", "ECON101"},     {"Data Structures", "CS220"},     {"Intro to Psychology", "PSY100"},
    {"Statistics", "STAT150"},         {"World History", "HIST120"},     {"Cell Biology", "BIO230"},
    {"Philosophy of Mind", "PHIL240"},
};

const QStringList taskTitles{
    "Read chapter",      "Problem set",        "Lab report",      "Flashcards for",        "Summarise lecture on",
    "Email tutor about", "Prepare slides for", "Review notes on", "Practice questions on", "Outline essay on",
};
const QStringList topics{
    "eigenvalues", "reaction mechanisms", "thesis statements", "supply and demand", "hash tables",   "memory",
    "regression",  "the Reformation",     "mitosis",           "consciousness",     "vector spaces", "stereochemistry",
};
const QStringList places{"Main Hall 1", "Room B204", "Library Seminar Room", "Lab 3", "Audimax"};
// Eleven texts, as many as a normal run has captures, so each appears once there and the last one
// is the capture left waiting.
const QStringList captureTexts{
    "buy printer paper",   "essay draft by friday", "!ask about exam dates",  "return library books tomorrow",
    "group meeting notes", "check lab safety quiz", "renew bus pass",         "MATH201 sheet 5 by monday",
    "cancel gym trial",    "book study room",       "CS220 read about tries",
};

QString title(Dice& dice)
{
    return dice.pick(taskTitles) + QLatin1Char(' ') + dice.pick(topics);
}

// Hour must be 0 to 23 and minute 0 to 59; QTime is invalid outside that. The calendar supplies
// the time zone.
Instant at(const Calendar& calendar, QDate date, int hour, int minute = 0)
{
    return calendar.instant(date, QTime(hour, minute));
}

/// A weekly lecture per course over the semester, in floating local time so every zone sees it at 10:15.
QByteArray lecturesCalendar(const QList<ItemGroup>& courses, QDate semesterStart)
{
    // iCalendar lines end in CR LF, hence the \r\n throughout both calendars.
    QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Wrenfold//Sample data//EN\r\n"
                     "X-WR-CALNAME:Lectures\r\n";
    // Monday of the semester's first week.
    const QDate monday = semesterStart.addDays(1 - semesterStart.dayOfWeek());
    // Counts lectures written, not courses seen, so a skipped course leaves no gap in the
    // timetable.
    int index = 0;
    for (const ItemGroup& course : courses) {
        if (course.archivedAt || !course.code)
            continue;
        // Weekdays repeat after five lectures and start hours after four, so twenty pass before a
        // slot is used twice. The first five fall on Monday 08:15, Tuesday 10:15, Wednesday 12:15,
        // Thursday 14:15 and Friday 08:15.
        const QDate first = monday.addDays(index % 5);
        const int hour = 8 + 2 * (index % 4);
        const QByteArray stamp = first.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        // Hour 8 gives T081500, and the end below T094500, a lecture of 90 minutes. Without a
        // trailing Z the time is floating.
        const QByteArray start = stamp + QStringLiteral("T%1").arg(hour, 2, 10, QLatin1Char('0')).toLatin1() + "1500";
        const QByteArray end = stamp + QStringLiteral("T%1").arg(hour + 1, 2, 10, QLatin1Char('0')).toLatin1() + "4500";
        // The UID comes from the course code, which differs for every course, and DTSTAMP from the
        // first lecture's date, so neither depends on the moment of writing.
        ics += "BEGIN:VEVENT\r\nUID:lecture-" + course.code->toLatin1() +
               "@sample.wrenfold\r\n"
               "DTSTAMP:" +
               stamp + "T000000Z\r\nDTSTART:" + start + "\r\nDTEND:" + end +
               "\r\n"
               "RRULE:FREQ=WEEKLY;COUNT=14\r\nSUMMARY:" +
               course.code->toUtf8() +
               " Lecture\r\n"
               "LOCATION:" +
               places.at(index % places.size()).toUtf8() + "\r\nEND:VEVENT\r\n";
        ++index;
    }
    ics += "END:VCALENDAR\r\n";
    return ics;
}

/// The student's own calendar in the week of `today`: an all-day day and a two-day trip, a weekly run, and a study
/// group and a call that overlap each other (and a lecture), all in floating local time.
QByteArray personalCalendar(QDate today)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday goes back six days and still
    // belongs to the week that is ending.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const auto day = [&](int offset) -> QByteArray { return monday.addDays(offset).toString(QStringLiteral("yyyyMMdd")).toLatin1(); };
    const auto event = [](const QByteArray& uid, const QByteArray& start, const QByteArray& end,
                          const QByteArray& summary, const QByteArray& extra) -> QByteArray {
        // DTSTART and DTEND have no separator here: start and end bring their own, ":" before a
        // time or ";VALUE=DATE:" before a date. extra has to be empty or end in \r\n, or
        // END:VEVENT would join its last line.
        return "BEGIN:VEVENT\r\nUID:" + uid + "@sample.wrenfold\r\nDTSTAMP:20250101T000000Z\r\nDTSTART" + start +
               "\r\nDTEND" + end + "\r\nSUMMARY:" + summary + "\r\n" + extra + "END:VEVENT\r\n";
    };
    QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Wrenfold//Sample data//EN\r\n"
                     "X-WR-CALNAME:Personal\r\n";
    // The end date of an all-day event is exclusive: day 3 to day 4 is Thursday alone, and the
    // trip from day 5 to day 7 covers Saturday and Sunday.
    ics += event("birthday", ";VALUE=DATE:" + day(3), ";VALUE=DATE:" + day(4), "Sam's birthday", "");
    ics += event("trip", ";VALUE=DATE:" + day(5), ";VALUE=DATE:" + day(7), "Weekend in the mountains", "");
    ics += event("run", ":" + day(1) + "T073000", ":" + day(1) + "T081500", "Morning run",
                 "RRULE:FREQ=WEEKLY;COUNT=12\r\n");
    ics += event("study-group", ":" + day(0) + "T100000", ":" + day(0) + "T113000", "Study group",
                 "LOCATION:Library, room 2\r\n");
    // From 10:45 to 11:15, wholly inside the study group's 10:00 to 11:30.
    ics += event("call", ":" + day(0) + "T104500", ":" + day(0) + "T111500", "Call with advisor", "");
    ics += event("dinner", ":" + day(2) + "T190000", ":" + day(2) + "T213000", "Dinner with friends", "");
    ics += "END:VCALENDAR\r\n";
    return ics;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw FileError(FileError::Operation::createFolder, QFileInfo(path).absolutePath(), QStringLiteral("denied"));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier file at this path as it was.
    QSaveFile file(path);
    // The order matters: commit is reached only after the file has opened and all bytes were
    // taken, and a short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(FileError::Operation::writeFile, path, file.errorString());
}

} // namespace

QString SampleDataGenerator::existingDataMessage(const QString& path)
{
    return QStringLiteral("%1 exists already; sample data is only written into an empty data folder.").arg(path);
}

SampleDataGenerator::Summary SampleDataGenerator::generate(const AppPaths& paths, const Options& options,
                                                           const Calendar& calendar)
{
    // Stands before the try, so a refusal does not reach the clean-up, which would delete the very
    // database it found.
    if (QFileInfo::exists(paths.database()))
        throw UserError(existingDataMessage(paths.database()));
    if (!QDir().mkpath(paths.root()))
        throw FileError(FileError::Operation::createFolder, paths.root(), QStringLiteral("denied"));
    // When the handler runs, fill's local AppDatabase has been destroyed, so its files are removed
    // after that. Calendar files already written stay behind; the next successful run replaces
    // them.
    try {
        return fill(paths, options, calendar);
    } catch (...) {
        // The database did not exist before: a half-filled one would only block the next try.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(paths.database() + QLatin1String(suffix));
        // Passes on the original exception with its type, so callers can still tell a FileError
        // from others.
        throw;
    }
}

SampleDataGenerator::Summary SampleDataGenerator::fill(const AppPaths& paths, const Options& options,
                                                       const Calendar& calendar)
{
    Dice dice(options.seed);
    // An invalid date stands for "not given". The system date then applies, and the same seed
    // gives different data on another day.
    const QDate today = options.today.isValid() ? options.today : QDate::currentDate();
    // Eight whole weeks back, so the semester starts on today's weekday: for 28 April 2025 it is 3
    // March.
    const QDate semesterStart = today.addDays(-56);
    // Pinned to 10:00 on the chosen day, not read from the clock, so that times derived from it
    // repeat.
    const Instant now = at(calendar, today, 10);
    // Counts only together with large; 0 or a negative scale is taken as 1. A scale of 3 gives
    // 60'000 items, 60'000 sessions and 15'000 captures.
    const int scale = options.large ? std::max(options.scale, 1) : 1;
    const int courseCount = options.large ? 40 : 6;
    const int itemCount = options.large ? 20'000 * scale : 60;
    const int sessionCount = options.large ? 20'000 * scale : 120;
    const int captureCount = options.large ? 5'000 * scale : 10;

    Summary summary;
    AppDatabase database = AppDatabase::open(paths.database(), paths.backups(), now, calendar);
    // Declared outside the callback because the lecture calendar needs the courses after the rows
    // are written.
    QList<ItemGroup> courses;
    database.writer().write([&](Database& db) {
        // Courses: the last of the first six is archived; --large adds numbered ones.
        for (int index = 0; index < courseCount; ++index) {
            ItemGroup course;
            course.id = dice.uuid();
            // Past the ten names the courses are numbered from their position: index 10 becomes
            // "Seminar 11" with code SEM011.
            if (index < int(std::size(courseNames))) {
                course.name = QString::fromLatin1(courseNames[index].name);
                course.code = QString::fromLatin1(courseNames[index].code);
            } else {
                course.name = QStringLiteral("Seminar %1").arg(index + 1);
                course.code = QStringLiteral("SEM%1").arg(index + 1, 3, 10, QLatin1Char('0'));
            }
            // Slots run from 0 to 15, so the seventeenth course has the same one as the first.
            course.colorSlot = index % 16;
            course.sortOrder = index;
            course.createdAt = at(calendar, semesterStart, 9);
            // Goes by position, so a large run has this one archived course too, closed 36 days
            // before today.
            if (index == 5)
                course.archivedAt = at(calendar, semesterStart.addDays(20), 18);
            RecordOps::insert(db, course);
            courses.append(course);
        }
        // Items and sessions pick their course from this list, which keeps the archived one out.
        // It holds 5 courses, or 39 in a large run, so pick has something to draw from.
        QList<ItemGroup> active;
        for (const ItemGroup& course : std::as_const(courses)) {
            if (!course.archivedAt)
                active.append(course);
        }

        // Tasks, assignments and exams due over the semester; past ones mostly done, two in Recently Deleted.
        QList<Item> items;
        for (int index = 0; index < itemCount; ++index) {
            Item item;
            item.id = dice.uuid();
            const int kindRoll = dice.between(0, 9);
            // Of the ten rolls 0 to 5 make a task, 6 to 8 an assignment and 9 an exam.
            item.kind = kindRoll < 6 ? Item::Kind::task : (kindRoll < 9 ? Item::Kind::assignment : Item::Kind::exam);
            const ItemGroup& course = dice.pick(active);
            // The course is drawn even if the item ends up without a group, so an exam's title can
            // name a course it is not linked to.
            item.groupID = dice.chance(0.85) ? std::optional<QUuid>(course.id) : std::nullopt;
            if (item.kind == Item::Kind::exam) {
                item.title = course.name + QStringLiteral(" exam");
                item.weight = double(dice.between(2, 6)) * 10.0;
                item.location = dice.pick(places);
            } else if (item.kind == Item::Kind::assignment) {
                item.title = QStringLiteral("Assignment %1: ").arg(dice.between(1, 9)) + dice.pick(topics);
                item.weight = double(dice.between(1, 4)) * 5.0;
            } else {
                item.title = title(dice);
            }
            const int dueOffset = dice.between(-35, 35);
            const QDate due = today.addDays(dueOffset);
            // An exam has a time in any case and skips the draw, so the number of draws per item
            // depends on its kind.
            item.dueHasTime = item.kind == Item::Kind::exam || dice.chance(0.2);
            // One item in ten gets no due date. The others are due on a full hour from 8 to 17, or
            // at the start of the day if they carry no time.
            item.dueAt = dice.chance(0.9)
                             ? std::optional<Instant>(item.dueHasTime ? at(calendar, due, dice.between(8, 17))
                                                                      : calendar.startOfDay(due))
                             : std::nullopt;
            item.priority = dice.chance(0.15) ? Item::Priority::high : Item::Priority::normal;
            item.createdAt = at(calendar, semesterStart.addDays(dice.between(0, 40)), dice.between(8, 22));
            if (item.createdAt > now)
                item.createdAt = now;
            item.updatedAt = item.createdAt;
            // Tests the drawn offset, not dueAt, so an item without a due date can be completed
            // too.
            if (dueOffset < 0 && dice.chance(0.8)) {
                item.completedAt = Instant::fromUnixSeconds(
                    std::min(now.unixSeconds(), at(calendar, due, 12).unixSeconds() - day / 2));
                // Needed because an item may be created after its due day: due 35 days ago is day
                // 21 of the semester, while creation can fall as late as day 40. Completion is
                // then moved up to creation.
                if (item.completedAt < item.createdAt)
                    item.completedAt = item.createdAt;
                item.updatedAt = *item.completedAt;
            }
            // The first item was deleted two days before now, the second three. This follows the
            // completion step so that updatedAt ends up as the time of deletion.
            if (index < 2) {
                item.deletedAt = Instant::fromUnixSeconds(now.unixSeconds() - double(index + 2) * day);
                item.updatedAt = *item.deletedAt;
            }
            items.append(item);
        }

        // Captures: the first ones made items (linked by source id); the last one still waits for the app.
        QList<Capture> captures;
        // Runs one past captureCount, so a normal run makes 11 captures. The last matches neither
        // branch below and keeps no item.
        for (int index = 0; index <= captureCount; ++index) {
            Capture capture;
            capture.id = dice.uuid();
            capture.text = options.large && index >= captureTexts.size() ? title(dice)
                                                                         : captureTexts.at(index % captureTexts.size());
            // Captures lie an hour apart and end at now: with a count of 10, index 0 is ten hours
            // old and index 10 is new.
            capture.capturedAt = Instant::fromUnixSeconds(now.unixSeconds() - double(captureCount - index) * 3'600.0);
            capture.kind = Item::Kind::task;
            // The two deleted items are passed over, so captures 0 and 1 go to the branch below
            // and get new items. A normal run links the next eight and ends with 62 items.
            if (index < captureCount && index < items.size() && !items[index].deletedAt) {
                items[index].sourceID = capture.sourceID();
                capture.itemID = items[index].id;
            } else if (index < captureCount) {
                capture.itemID = std::nullopt;
                // More captures than items: each still gets an item of its own.
                Item item;
                item.id = dice.uuid();
                item.title = capture.text;
                item.sourceID = capture.sourceID();
                item.createdAt = capture.capturedAt;
                item.updatedAt = capture.capturedAt;
                items.append(item);
                capture.itemID = item.id;
            }
            captures.append(capture);
        }
        // Inserted only now, as the loop above still sets sourceID on items and appends more.
        // Items go before captures, which hold their ids.
        for (const Item& item : std::as_const(items))
            RecordOps::insert(db, item);
        for (const Capture& capture : std::as_const(captures))
            RecordOps::insert(db, capture);
        summary.items = int(items.size());
        summary.captures = captureCount + 1;

        // Focus sessions, mostly completed, spread over the semester's days and evenings.
        const QList<qint64> plans{25, 25, 30, 45, 60, 90};
        // Matches the welcome-bonus unlock below, whose price of -100 stands for coins received.
        qint64 coins = 100; // the welcome bonus
        for (int index = 0; index < sessionCount; ++index) {
            FocusSession session;
            session.id = dice.uuid();
            // At most 55 days after the start, which is yesterday, so no session lies in the
            // future.
            const QDate date = semesterStart.addDays(dice.between(0, 55));
            session.startedAt = at(calendar, date, dice.between(8, 21), dice.between(0, 59));
            session.plannedSeconds = double(dice.pick(plans) * 60);
            const int outcome = dice.between(0, 9);
            session.outcome =
                outcome < 8 ? FocusSession::Outcome::completed
                            : (outcome == 8 ? FocusSession::Outcome::gaveUp : FocusSession::Outcome::leftAllowedApps);
            // A broken-off session stops at least a minute after its start and a minute before its
            // end: for 25 minutes, from 60 to 1440 seconds.
            session.focusedSeconds = session.outcome == FocusSession::Outcome::completed
                                         ? session.plannedSeconds
                                         : double(dice.between(60, int(session.plannedSeconds) - 60));
            session.endedAt = Instant::fromUnixSeconds(session.startedAt.unixSeconds() + session.focusedSeconds);
            // Needs the outcome and focused time set above, since the rule works from both.
            session.coins = CoinRule::coins(session.isCompleted(), session.plannedSeconds, session.focusedSeconds);
            coins += session.coins;
            // Oak is listed twice to come up in half of the draws, daisy and bee in a quarter
            // each.
            const QList<TreeSpecies> grown{TreeSpecies::oak, TreeSpecies::oak, TreeSpecies::daisy, TreeSpecies::bee};
            session.species = toString(dice.pick(grown));
            session.groupID = dice.chance(0.8) ? std::optional<QUuid>(dice.pick(active).id) : std::nullopt;
            RecordOps::insert(db, session);
        }
        summary.sessions = sessionCount;

        // The welcome bonus, then three purchases the coins cover.
        RecordOps::insert(db, Unlock{QStringLiteral("welcome-bonus"), -100, at(calendar, semesterStart, 9)});
        const TreeSpecies bought[] = {TreeSpecies::daisy, TreeSpecies::bee, TreeSpecies::tulip};
        for (int index = 0; index < 3; ++index) {
            const qint64 price = speciesPrice(bought[index]);
            // Stops at the first species the balance does not cover, without trying the later
            // ones. Purchases fall on days 7, 17 and 27 of the semester, but the balance counts
            // the coins of all sessions.
            if (price > coins)
                break;
            coins -= price;
            RecordOps::insert(
                db, Unlock{toString(bought[index]), price, at(calendar, semesterStart.addDays(7 + 10 * index), 20)});
        }

        // Four habits with ticks on most recent days, each one the habit editor can show and save as it is.
        struct HabitName
        {
            const char* name;
            const char* symbol;
            qint64 target;
            const char* minimum;
        };
        const HabitName habits[] = {
            {"Read 20 pages", "book.closed", 5, "Read 1 page"},
            {"Exercise", "figure.run", 3, "10 push-ups"},
            {"Review flashcards", "brain.head.profile", 6, "5 cards"},
            {"Sleep by midnight", "bed.double", 7, "In bed by one"},
        };
        int sortOrder = 0;
        for (const HabitName& entry : habits) {
            Habit habit;
            habit.id = dice.uuid();
            habit.name = QString::fromLatin1(entry.name);
            habit.symbol = QString::fromLatin1(entry.symbol);
            habit.weeklyTarget = entry.target;
            habit.minimumText = QString::fromLatin1(entry.minimum);
            habit.sortOrder = sortOrder++;
            habit.createdAt = at(calendar, semesterStart, 9);
            RecordOps::insert(db, habit);
            // Six weeks back from yesterday. Today stays without a tick, and all days lie after
            // the habit's creation 56 days ago.
            for (int offset = 1; offset <= 42; ++offset) {
                // Dividing by 8 leaves gaps even for a target of 7, which ticks on 7/8 of days,
                // about 37 of 42. A target of 3 gives about 16.
                if (!dice.chance(double(entry.target) / 8.0))
                    continue;
                HabitTick tick;
                tick.habitID = habit.id;
                tick.day = HabitDays::key(today.addDays(-offset));
                tick.kind = dice.chance(0.85) ? HabitTick::Kind::full : HabitTick::Kind::minimum;
                RecordOps::insert(db, tick);
            }
        }
        summary.habits = int(std::size(habits));

        // Records a migration named v99, so the database looks as if a newer version had written
        // it. The table has to exist by now, and coming last, the entry does not affect the
        // inserts above.
        if (options.newerVersion)
            db.execute(QStringLiteral("INSERT INTO grdb_migrations (identifier) VALUES (?)"), QStringLiteral("v99"));
    });
    summary.courses = courseCount;

    // An error here also leaves through generate's handler, so the finished database is removed
    // again.
    writeFile(QDir(paths.calendars()).filePath(QStringLiteral("Lectures.ics")),
              lecturesCalendar(courses, semesterStart));
    writeFile(QDir(paths.calendars()).filePath(QStringLiteral("Personal.ics")), personalCalendar(today));
    return summary;
}

// Returns the folder already in use if it was left alone, or nothing once the sample folder has
// been stored.
std::optional<QString> SampleDataGenerator::connectCalendars(const AppPaths& paths, UserDefaults& defaults)
{
    // Made absolute and cleaned of "." and ".." parts, since the comparison below is between plain
    // texts.
    const QString folder = QDir::cleanPath(QFileInfo(paths.calendars()).absoluteFilePath());
    const std::optional<QString> stored = defaults.string(FileCalendarService::folderKey);
    // A stored folder is kept if it is a different one and its access is anything but notAsked.
    // Otherwise the sample folder takes its place.
    if (stored && *stored != folder && FileCalendarService::accessOf(stored) != CalendarAccess::notAsked)
        return stored;
    defaults.set(FileCalendarService::folderKey, folder);
    return std::nullopt;
}

} // namespace wren
