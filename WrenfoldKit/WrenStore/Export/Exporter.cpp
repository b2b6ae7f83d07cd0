#include "WrenStore/Export/Exporter.h"

#include "WrenCore/CSV.h"
#include "WrenCore/FileError.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Export/ExportNumber.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace wren::Exporter {

namespace {

using CSV::date;

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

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
template <class T, class F> QByteArray csv(const QStringList& header, const QList<T>& records, F row)
{
    QByteArray out = CSV::text(header, {}).toUtf8();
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
    }
    return out;
}

void createFolder(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error)
        throw FileError(FileError::Operation::createFolder, path, error);
}

/// Replaces the file at `path` with `bytes` in one step: a reader sees the old file or the new one, never a
/// part of either.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(FileError::Operation::writeFile, path, file.errorString());
}

} // namespace

QString folderName(Instant now, const Calendar& calendar)
{
    const QDateTime local = now.toDateTime().toTimeZone(calendar.timeZone());
    return QStringLiteral("Wrenfold Export ") + QLocale::c().toString(local, QStringLiteral("yyyy-MM-dd HH.mm"));
}

QList<std::pair<QString, QByteArray>> csvFiles(const ExportFile& file, const Calendar& calendar)
{
    const QLocale& locale = calendar.locale();
    const auto decimal = [&locale](double value) { return ExportNumber::decimal(value, locale); };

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
                               return QStringList{course.name, text(course.code), whole(course.colorSlot + 1),
                                                  date(course.createdAt), date(course.archivedAt)};
                           }));
    files.emplace_back(QStringLiteral("tasks.csv"),
                       csv({QStringLiteral("type"), QStringLiteral("title"), QStringLiteral("course"),
                            QStringLiteral("due"), QStringLiteral("has time"), QStringLiteral("priority"),
                            QStringLiteral("weight %"), QStringLiteral("location"), QStringLiteral("notes"),
                            QStringLiteral("done"), QStringLiteral("created"), QStringLiteral("deleted")},
                           file.items, [&](const Item& item) {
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
                           }));
    files.emplace_back(QStringLiteral("focus-sessions.csv"),
                       csv({QStringLiteral("started"), QStringLiteral("ended"), QStringLiteral("planned minutes"),
                            QStringLiteral("focused minutes"), QStringLiteral("outcome"), QStringLiteral("coins"),
                            QStringLiteral("plant"), QStringLiteral("course")},
                           file.focusSessions, [&](const FocusSession& session) {
                               return QStringList{date(session.startedAt),
                                                  date(session.endedAt),
                                                  decimal(session.plannedSeconds / 60.0),
                                                  decimal(session.focusedSeconds / 60.0),
                                                  toString(session.outcome),
                                                  whole(session.coins),
                                                  session.species,
                                                  nameOf(courseNames, session.groupID)};
                           }));
    files.emplace_back(QStringLiteral("habits.csv"),
                       csv({QStringLiteral("name"), QStringLiteral("weekly target"), QStringLiteral("minimum"),
                            QStringLiteral("calendar keyword"), QStringLiteral("focus minutes"),
                            QStringLiteral("created"), QStringLiteral("archived")},
                           file.habits, [](const Habit& habit) {
                               return QStringList{habit.name,
                                                  whole(habit.weeklyTarget),
                                                  habit.minimumText,
                                                  text(habit.calendarKeyword),
                                                  habit.focusMinutes ? whole(*habit.focusMinutes) : QString(),
                                                  date(habit.createdAt),
                                                  date(habit.archivedAt)};
                           }));
    files.emplace_back(
        QStringLiteral("habit-ticks.csv"),
        csv({QStringLiteral("habit"), QStringLiteral("day"), QStringLiteral("kind"), QStringLiteral("source")},
            file.habitTicks, [&](const HabitTick& tick) {
                return QStringList{habitNames.value(tick.habitID), tick.day, toString(tick.kind),
                                   toString(tick.source)};
            }));
    files.emplace_back(
        QStringLiteral("captures.csv"),
        csv({QStringLiteral("captured"), QStringLiteral("text")}, file.captures, [](const Capture& capture) {
            return QStringList{date(capture.capturedAt), capture.text};
        }));
    return files;
}

QString exportTo(DatabaseWriter& writer, const QString& parentFolder, Instant now, const Calendar& calendar)
{
    // One read, so the files form one snapshot; the writing happens after it has ended.
    const ExportFile file = writer.read([now](Database& database) { return ExportFile::fetch(database, now); });

    const QString folder = QDir(parentFolder).filePath(folderName(now, calendar));
    createFolder(folder);
    const QDir dir(folder);
    writeFile(dir.filePath(QStringLiteral("Wrenfold.json")), file.jsonBytes());
    for (const auto& [name, bytes] : csvFiles(file, calendar))
        writeFile(dir.filePath(name), bytes);
    return folder;
}

} // namespace wren::Exporter
