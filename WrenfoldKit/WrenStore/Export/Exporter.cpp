/*
 * Turns one read of the database into a folder holding a JSON document and six CSV tables.
 * `exportTo` drives it: it counts and fetches inside a single read, renders and writes the files
 * into a hidden sibling folder, then has `publish` rename that folder into place. Progress runs
 * through one callback, whose count is shifted by a base as each phase ends. A failure while
 * writing removes the hidden folder, and `removeUnfinished` clears those that a killed process
 * left.
 */
#include "WrenStore/Export/Exporter.h"

#include "WrenCore/CSV.h"
#include "WrenCore/FileError.h"
#include "WrenStore/DataWork/SafeFile.h"
#include "WrenStore/DataWork/WorkControl.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Export/ExportNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace wren::Exporter {

namespace {

using CSV::date;

// A missing value and an empty string both become an empty cell, so the CSV does not tell them
// apart.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// QString::number ignores the locale, so integers keep ASCII digits without grouping, unlike the
// decimals.
QString whole(qint64 value)
{
    return QString::number(value);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

/// The name for `id` among `names`; empty for no id or an id that matches nothing.
QString nameOf(const QHash<QUuid, QString>& names, const std::optional<QUuid>& id)
{
    return id ? names.value(*id) : QString();
}

/// The header line, then one line per record, quoted by CSV's own rules: the same text as CSV::text, built
/// straight into UTF-8 line by line, since a table may hold hundreds of thousands of rows.
template <class T, class F>
QByteArray csv(const QStringList& header, const QList<T>& records, F row, qint64& done,
               const ExportFile::RowsDone& built)
{
    QByteArray out = CSV::text(header, {}).toUtf8();
    // An estimate of 100 bytes a row; longer rows only cost further reallocations.
    out.reserve(out.size() + records.size() * 100);
    QString line;
    for (const T& record : records) {
        line.resize(0); // keeps the capacity for the next line
        const QStringList cells = row(record);
        for (qsizetype index = 0; index < cells.size(); ++index) {
            if (index > 0)
                line += QLatin1Char(',');
            line += CSV::field(cells[index]);
        }
        line += QLatin1StringView("\r\n");
        out += line.toUtf8();
        // `done` belongs to the caller and runs on across tables, so reports fall on multiples of
        // 4096 whatever the table: after 4000 earlier rows, the first report comes at this table's
        // 96th. Without a callback nothing is counted.
        if (built && ++done % ExportFile::rowsPerReport == 0)
            built(done);
    }
    return out;
}

void createFolder(const QString& path)
{
    std::error_code error;
    // Missing parents are made too, and a folder that already exists is no error.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error)
        throw FileError(FileError::Operation::createFolder, path, error);
}

void removeQuietly(const QString& path) noexcept
{
    // A failed removal ends up in `error` and is dropped, so a handler calling this can still
    // rethrow the failure it caught.
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
}

/// Moves the finished files into `folder`: the whole folder in one rename when it is new, else file by file
/// over an export of the same minute (each file replaced in one step), the hidden folder removed after.
void publish(const QString& partial, const QString& folder)
{
    const QByteArray target = QFile::encodeName(folder);
    // On POSIX a directory may also take the place of an empty one, so an empty folder of that
    // name is replaced here as well.
    if (::rename(QFile::encodeName(partial).constData(), target.constData()) == 0)
        return;
    // Copied at once, since later calls may overwrite errno.
    const int renameError = errno;
    // A target folder that is not empty gives either of these two codes, depending on the
    // platform. Any other error, such as ENOTDIR for a plain file of that name, ends the export.
    if (renameError != EEXIST && renameError != ENOTEMPTY)
        throw FileError(FileError::Operation::writeFile, folder, FileError::reasonFor(renameError));
    // The hidden folder is flat, so a list of its files covers it. Files in the target under other
    // names are not touched.
    const QStringList names = QDir(partial).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // Anything but a file where one goes would stop the moves halfway: refused before the first.
    for (const QString& name : names) {
        const QFileInfo existing(QDir(folder).filePath(name));
        // exists() follows links and is false for a dangling one, so isSymLink is asked too. A
        // free name or a plain file passes; a folder or any link, even one to a plain file, is
        // refused.
        if ((existing.exists() || existing.isSymLink()) && (existing.isSymLink() || !existing.isFile()))
            throw FileError(FileError::Operation::writeFile, existing.filePath(),
                            FileError::reasonFor(existing.isDir() ? EISDIR : EEXIST));
    }
    for (const QString& name : names) {
        const QString to = QDir(folder).filePath(name);
        if (::rename(QFile::encodeName(QDir(partial).filePath(name)).constData(), QFile::encodeName(to).constData()) !=
            0)
            throw FileError(FileError::Operation::writeFile, to, FileError::reasonFor(errno));
    }
    // Its files have moved out by now. The single rename above needs no such step, as it leaves
    // nothing under the hidden name.
    removeQuietly(partial);
}

// Counts the lists that have a CSV file; purchases and calendar choices go into the JSON alone.
// `csvRows` in `exportTo` must hold the same six lists, or the last report would miss the total.
qint64 csvRecordCount(const ExportFile& file)
{
    return file.courses.size() + file.items.size() + file.focusSessions.size() + file.habits.size() +
           file.habitTicks.size() + file.captures.size();
}

QString randomSuffix()
{
    // 64 bits in base 36 are at most 13 digits, with lower-case letters: the form that the pattern
    // in `removeUnfinished` accepts. The suffix keeps apart the hidden folders of exports made in
    // the same minute.
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

} // namespace

QString folderName(Instant now, const Calendar& calendar)
{
    const QDateTime local = now.toDateTime().toTimeZone(calendar.timeZone());
    // The C locale keeps the digits ASCII whatever the calendar's locale, as `removeUnfinished`
    // expects. The name stops at the minute, so two exports within one minute meet in `publish`.
    return QStringLiteral("Wrenfold Export ") + QLocale::c().toString(local, QStringLiteral("yyyy-MM-dd HH.mm"));
}

QList<std::pair<QString, QByteArray>> csvFiles(const ExportFile& file, const Calendar& calendar,
                                               const ExportFile::RowsDone& built)
{
    // One counter for all six tables, so the callback sees a rising count that does not restart
    // with each file.
    qint64 done = 0;
    const QLocale& locale = calendar.locale();
    const auto decimal = [&locale](double value) { return ExportNumber::decimal(value, locale); };

    // Rows hold only ids; the hash gives each its name without searching the list again for every
    // row.
    QHash<QUuid, QString> courseNames;
    courseNames.reserve(file.courses.size());
    for (const ItemGroup& course : file.courses)
        courseNames.insert(course.id, course.name);
    QHash<QUuid, QString> habitNames;
    habitNames.reserve(file.habits.size());
    for (const Habit& habit : file.habits)
        habitNames.insert(habit.id, habit.name);

    QList<std::pair<QString, QByteArray>> files;
    files.emplace_back(QStringLiteral("courses.csv"),
                       csv({QStringLiteral("name"), QStringLiteral("code"), QStringLiteral("colour"),
                            QStringLiteral("created"), QStringLiteral("archived")},
                           file.courses, [](const ItemGroup& course) {
                               // Cells must follow the header's order: `csv` joins them by
                               // position and compares no counts. The colour is the stored slot
                               // plus one, so slot 0 reads as 1.
                               return QStringList{course.name, text(course.code), whole(course.colorSlot + 1),
                                                  date(course.createdAt), date(course.archivedAt)};
                           },
                           done, built));
    files.emplace_back(QStringLiteral("tasks.csv"),
                       csv({QStringLiteral("type"), QStringLiteral("title"), QStringLiteral("course"),
                            QStringLiteral("due"), QStringLiteral("has time"), QStringLiteral("priority"),
                            QStringLiteral("weight %"), QStringLiteral("location"), QStringLiteral("notes"),
                            QStringLiteral("done"), QStringLiteral("created"), QStringLiteral("deleted")},
                           file.items, [&](const Item& item) {
                               // An absent weight leaves its cell empty, while a weight of zero is
                               // written as "0". An item without a course, or whose course is not
                               // in the list, gets an empty course cell.
                               return QStringList{toString(item.kind),
                                                  item.title,
                                                  nameOf(courseNames, item.groupID),
                                                  date(item.dueAt),
                                                  yesNo(item.dueHasTime),
                                                  toString(item.priority),
                                                  item.weight ? decimal(*item.weight) : QString(),
                                                  text(item.location),
                                                  item.notes,
                                                  date(item.completedAt),
                                                  date(item.createdAt),
                                                  date(item.deletedAt)};
                           },
                           done, built));
    files.emplace_back(QStringLiteral("focus-sessions.csv"),
                       csv({QStringLiteral("started"), QStringLiteral("ended"), QStringLiteral("planned minutes"),
                            QStringLiteral("focused minutes"), QStringLiteral("outcome"), QStringLiteral("coins"),
                            QStringLiteral("plant"), QStringLiteral("course")},
                           file.focusSessions, [&](const FocusSession& session) {
                               // Dividing by 60.0 rather than 60 keeps the part minutes: 90
                               // seconds is 1.5, not 1.
                               return QStringList{date(session.startedAt),
                                                  date(session.endedAt),
                                                  decimal(session.plannedSeconds / 60.0),
                                                  decimal(session.focusedSeconds / 60.0),
                                                  toString(session.outcome),
                                                  whole(session.coins),
                                                  session.species,
                                                  nameOf(courseNames, session.groupID)};
                           },
                           done, built));
    files.emplace_back(QStringLiteral("habits.csv"),
                       csv({QStringLiteral("name"), QStringLiteral("weekly target"), QStringLiteral("minimum"),
                            QStringLiteral("calendar keyword"), QStringLiteral("focus minutes"),
                            QStringLiteral("created"), QStringLiteral("archived")},
                           file.habits, [](const Habit& habit) {
                               // No focus minutes gives an empty cell, which stays distinct from
                               // 0.
                               return QStringList{habit.name,
                                                  whole(habit.weeklyTarget),
                                                  habit.minimumText,
                                                  text(habit.calendarKeyword),
                                                  habit.focusMinutes ? whole(*habit.focusMinutes) : QString(),
                                                  date(habit.createdAt),
                                                  date(habit.archivedAt)};
                           },
                           done, built));
    files.emplace_back(
        QStringLiteral("habit-ticks.csv"),
        csv({QStringLiteral("habit"), QStringLiteral("day"), QStringLiteral("kind"), QStringLiteral("source")},
            file.habitTicks, [&](const HabitTick& tick) {
                // `day` is copied as it is stored, without the `date` conversion that the instants
                // go through. A tick whose habit is not in the list keeps its row, with an empty
                // name.
                return QStringList{habitNames.value(tick.habitID), tick.day, toString(tick.kind),
                                   toString(tick.source)};
            },
            done, built));
    files.emplace_back(
        QStringLiteral("captures.csv"),
        csv({QStringLiteral("captured"), QStringLiteral("text")}, file.captures, [](const Capture& capture) {
            return QStringList{date(capture.capturedAt), capture.text};
        },
        done, built));
    return files;
}

QString exportTo(DatabaseWriter& writer, const QString& parentFolder, Instant now, const Calendar& calendar,
                 const WorkControl* control)
{
    // Progress in rows: every record is read and turned into JSON, and those of the CSV files into a line and
    // written. The first total, counted in the same read, is an upper bound until the CSV lines are known.
    qint64 total = 0;
    // Rows finished in earlier phases. Each phase counts from zero, and `rowsDone` holds this by
    // reference, so raising it shifts the reports of the phase that follows.
    qint64 base = 0;
    const auto rowsDone = [&](qint64 rows) {
        if (control)
            control->report(base + rows, std::max(total, base + rows));
    };
    // Without a control this is an empty function, which `csv` tests before it counts.
    const ExportFile::RowsDone progress = control ? ExportFile::RowsDone(rowsDone) : ExportFile::RowsDone();

    // One read, so the files form one snapshot; the writing happens after it has ended.
    const ExportFile file = writer.read([&](Database& database) {
        const qint64 rows = ExportFile::rowCount(database);
        // Four steps a row at most: read, JSON, CSV line, CSV write. With 1000 rows of which 700
        // go into CSV files, this is 4000, and the later total is 2 * 1000 + 2 * 700 = 3400.
        total = 4 * rows;
        WorkControl::checkpoint(control);
        return ExportFile::fetch(database, now, progress);
    });
    const qint64 records = file.recordCount();
    const qint64 csvRecords = csvRecordCount(file);
    total = 2 * records + 2 * csvRecords;
    base = records;

    const QDir parent(parentFolder);
    const QString folder = parent.filePath(folderName(now, calendar));
    // Written under a hidden name and moved into place at the end: a failed or cancelled export leaves nothing,
    // and a kill leaves no half export under the real name.
    createFolder(parentFolder);
    // Both names come from the same `now` and lie in the same parent, so the final rename stays
    // within one folder.
    const QString partial = parent.filePath(QLatin1Char('.') + folderName(now, calendar) +
                                            QStringLiteral(".partial-") + randomSuffix());
    // The hidden folder may exist from the next call on, so whatever can throw after this point
    // must stay inside the try.
    try {
        createFolder(partial);
        const QDir dir(partial);
        const QByteArray json = file.jsonBytes(progress);
        base = 2 * records;
        SafeFile::write(dir.filePath(QStringLiteral("Wrenfold.json")), json, {}, SafeFile::Sync::none);
        // Reports the end of the JSON phase exactly, since the periodic reports come only every
        // 4096 rows.
        rowsDone(0);
        const auto csv = csvFiles(file, calendar, progress);
        // The lines are built, and what remains is one step for each CSV row as its file is
        // written.
        base = 2 * records + csvRecords;
        qint64 filed = 0;
        // Must keep the order of the pairs from `csvFiles`: rows are matched to files by index.
        // Their sum is `csvRecords`, which brings the last report to `total`.
        const QList<qint64> csvRows{file.courses.size(),    file.items.size(),      file.focusSessions.size(),
                                    file.habits.size(),     file.habitTicks.size(), file.captures.size()};
        for (qsizetype index = 0; index < csv.size(); ++index) {
            SafeFile::write(dir.filePath(csv[index].first), csv[index].second, {}, SafeFile::Sync::none);
            filed += csvRows.value(index);
            rowsDone(filed);
        }
        // Nothing is reported during the moves, so a cancel cannot stop them halfway.
        publish(partial, folder);
    } catch (const FileError& error) {
        // The suffix of the path is kept: a failure at "<hidden folder>/tasks.csv" is thrown again
        // as one at "<real folder>/tasks.csv".
        removeQuietly(partial);
        // The hidden folder means nothing to the student: name the folder the export was going to.
        if (error.path().startsWith(partial))
            throw FileError(error.operation(), folder + error.path().mid(partial.size()), error.reason());
        // A path outside the hidden folder, such as those `publish` names, goes on unchanged.
        throw;
    } catch (...) {
        // Takes in what is not a FileError, a cancel thrown from a report included; the bare throw
        // keeps its type.
        removeQuietly(partial);
        throw;
    }
    return folder;
}

// Must not run while an export into the same parent is under way, since that export's hidden
// folder matches too.
QStringList removeUnfinished(const QString& parentFolder)
{
    // Exactly what `exportTo` names its folder under way: "." + `folderName` + ".partial-<base 36>".
    static const QRegularExpression underWay(
        QStringLiteral("^\\.Wrenfold Export \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.partial-[0-9a-z]{1,13}$"));
    QStringList removed;
    const QDir parent(parentFolder);
    for (const QString& name : parent.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!underWay.match(name).hasMatch())
            continue;
        const QString path = parent.filePath(name);
        // The listing includes links to folders; skipping them leaves both the link and what it
        // points to in place.
        if (QFileInfo(path).isSymLink())
            continue;
        removeQuietly(path);
        // The removal reports nothing, so the disk is asked: a folder that could not be deleted is
        // left out of the result and is found again by the next call.
        if (!QFileInfo::exists(path))
            removed.append(path);
    }
    return removed;
}

} // namespace wren::Exporter
