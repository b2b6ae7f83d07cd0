/*
 * Exports an in-memory store to a temporary folder and checks the folder name, the JSON file and
 * the six CSV files. exportTo is tested from the outside, on an empty store, on a filled fixture
 * compared with golden files, on a repeated export and on targets that cannot be written. Some
 * tests go through ExportFile::fetch and AppDatabase::csvFiles instead, which give the same
 * content without touching the disk. The time and the calendar are passed in, so results do not
 * depend on the machine's clock or time zone.
 */
#include "WrenStore/InMemoryStoreTest.h"
#include "support/WrenTest.h"

#include "WrenCore/FileError.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Export/Exporter.h"
#include "WrenStore/Records/CalendarChoiceRecord.h"
#include "WrenStore/Records/CaptureRecord.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/HabitRecord.h"
#include "WrenStore/Records/HabitTickRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/UnlockRecord.h"
#include "WrenStore/StoreRecords.h"
#include "WrenStore/StoreTestFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace wren;

namespace {

// The golden test walks this list, and its size stands for the complete content of an export
// folder. A new export file has to be added here as well.
const QStringList exportFiles{QStringLiteral("Wrenfold.json"), QStringLiteral("courses.csv"),
                              QStringLiteral("tasks.csv"),     QStringLiteral("focus-sessions.csv"),
                              QStringLiteral("habits.csv"),    QStringLiteral("habit-ticks.csv"),
                              QStringLiteral("captures.csv")};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, the same as an empty file; comparing with a
    // non-empty text tells the caller that it is missing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList entries(const QString& folder)
{
    // Hidden entries are included so that leftover temporary files would show. The sort is
    // case-sensitive, which puts "Wrenfold.json" before "captures.csv" in the expected lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class ExporterTest : public test::InMemoryStoreTest
{
protected:
    /// 14:05 on the wall clock of Berlin.
    const Instant m_now = test::utc(QStringLiteral("2026-03-03 13:05"));
    // Deleted with its content along with the fixture, so each test starts with an empty parent
    // folder.
    QTemporaryDir m_dir;

    /// The store the golden files were made from; each row is there for one rule of the export.
    void fillFixture()
    {
        const QUuid maths = test::uuid(1);
        const QUuid history = test::uuid(2);
        // No course is inserted under this id; the orphan task at the end points to it.
        const QUuid gone = test::uuid(99);
        // The id the ticks refer to, made from the same number 31 as the habit below. The two have
        // to change together.
        const QUuid reading = test::uuid(31);

        // Courses go in before the tasks that point to them, because foreign keys are enforced
        // during this write. Changing a value here changes the golden files too.
        write([&](Database& db) {
            // Colour slots 0 and 15 show as 1 and 16; the archived course still names its tasks.
            RecordOps::insert(db, ItemGroup{maths, QStringLiteral("Maths, Part II"), QStringLiteral("MA2"), 0, 0,
                                            test::utc(QStringLiteral("2026-02-01 08:00")), std::nullopt});
            RecordOps::insert(db, ItemGroup{history, QStringLiteral("History"), std::nullopt, 15, 1,
                                            test::utc(QStringLiteral("2026-02-02 08:00")),
                                            test::utc(QStringLiteral("2026-02-20 10:00"))});

            // The quotes and the line break in the title, like the comma in the location, are
            // characters a CSV field can hold only when quoted.
            Item essay = test::item(11, QStringLiteral("Essay \"draft\"\nsecond part"), maths);
            essay.dueAt = test::utc(QStringLiteral("2026-03-05 14:30"));
            essay.dueHasTime = true;
            essay.priority = Item::Priority::high;
            essay.weight = 12.5;
            essay.location = QStringLiteral("Room 4, West");
            essay.notes = QStringLiteral("bring the sources");
            essay.sourceID = QStringLiteral("capture/00000000-0000-4000-8000-000000000041");
            essay.createdAt = essay.updatedAt = test::utc(QStringLiteral("2026-03-01 09:00"));
            RecordOps::insert(db, essay);

            Item problems = test::item(12, QStringLiteral("Problem set 4"), history);
            problems.kind = Item::Kind::assignment;
            // 23:00 UTC is midnight in Berlin, at the start of 4 March, so the UTC date and the
            // student's date differ.
            problems.dueAt = test::utc(QStringLiteral("2026-03-03 23:00"));
            // 33.333… has no finite decimal form, so the files have to show a rounded one.
            problems.weight = 100.0 / 3.0;
            problems.completedAt = test::utc(QStringLiteral("2026-03-03 18:00"));
            problems.createdAt = problems.updatedAt = test::utc(QStringLiteral("2026-03-01 10:00"));
            RecordOps::insert(db, problems);

            // Has no course, and is marked as deleted while its row is still in the store.
            Item midterm = test::item(13, QStringLiteral("Midterm"));
            midterm.kind = Item::Kind::exam;
            midterm.createdAt = midterm.updatedAt = test::utc(QStringLiteral("2026-03-01 11:00"));
            midterm.deletedAt = test::utc(QStringLiteral("2026-03-02 12:00"));
            RecordOps::insert(db, midterm);

            // Whatever is not set here comes from test::session. The row expected in
            // SessionRowsAndPurchasesAsTheStudentSeesThem relies on those values: 25 minutes,
            // completed, 25 coins, oak.
            FocusSession oak = test::session(21);
            oak.startedAt = test::utc(QStringLiteral("2026-03-03 09:00"));
            oak.endedAt = test::utc(QStringLiteral("2026-03-03 09:25"));
            RecordOps::insert(db, oak);

            // Fractions of a second are floored away in every date.
            FocusSession short90 = test::session(22);
            short90.startedAt = test::utc(QStringLiteral("2026-03-03 10:00")) + 0.75;
            // Adding to an Instant counts in seconds: 10:00:00.75 to 10:01:30.75, written as
            // 10:00:00 and 10:01:30. The 90 seconds make 1.5 minutes, a fraction in a column
            // counted in minutes.
            short90.endedAt = short90.startedAt + 90;
            short90.focusedSeconds = 90;
            short90.outcome = FocusSession::Outcome::gaveUp;
            short90.coins = 0;
            short90.species = QStringLiteral("cherryBlossom");
            short90.groupID = maths;
            RecordOps::insert(db, short90);

            RecordOps::insert(
                db, Unlock{QStringLiteral("welcome-bonus"), -100, test::utc(QStringLiteral("2026-03-01 08:00"))});

            Habit read = test::habit(31, QStringLiteral("Read"));
            read.calendarKeyword = QStringLiteral("reading");
            read.focusMinutes = 30;
            read.createdAt = test::utc(QStringLiteral("2026-02-01 09:00"));
            RecordOps::insert(db, read);
            // The later day goes in first, so the order of insertion and the order of days differ.
            RecordOps::insert(db, HabitTick{reading, QStringLiteral("2026-03-03"), HabitTick::Kind::minimum,
                                            HabitTick::Source::calendar});
            RecordOps::insert(db, test::tick(reading, QStringLiteral("2026-03-02")));

            // 08:59:59.5 must come out as 08:59:59; rounding would move it to 09:00:00.
            RecordOps::insert(db, Capture{test::uuid(41), QStringLiteral("essay draft by friday"),
                                          test::utc(QStringLiteral("2026-03-01 08:59:59")) + 0.5, test::uuid(11),
                                          Item::Kind::task});
            // A capture that became no item: both the item and its kind are absent.
            RecordOps::insert(db, Capture{test::uuid(42), QStringLiteral("call mum, then \"plan\" week"),
                                          test::utc(QStringLiteral("2026-03-02 07:30")), std::nullopt, std::nullopt});

            // Shows up in the JSON file only, as none of the six CSV files is about calendars.
            RecordOps::insert(db, CalendarChoice{QStringLiteral("lectures.ics"), true, true, maths});
        });

        // A task whose course is gone: the schema clears such references, so only an older or damaged file can
        // hold one. Written with the foreign keys off to make one.
        m_db.writer().writeWithoutTransaction(
            [](Database& db) { db.execute(QStringLiteral("PRAGMA foreign_keys = OFF")); });
        write([&](Database& db) {
            Item orphan = test::item(14, QStringLiteral("Old reading"), gone);
            orphan.createdAt = orphan.updatedAt = test::utc(QStringLiteral("2026-03-01 12:00"));
            RecordOps::insert(db, orphan);
        });
        m_db.writer().writeWithoutTransaction(
            [](Database& db) { db.execute(QStringLiteral("PRAGMA foreign_keys = ON")); });
    }
};

TEST_F(ExporterTest, EmptyStoreGivesElevenKeysAndHeaderOnlyFiles)
{
    const QString folder = m_db.exportTo(m_dir.path(), m_now, test::berlin());

    EXPECT_EQ(folder, QDir(m_dir.path()).filePath(QStringLiteral("Wrenfold Export 2026-03-03 14.05")));
    EXPECT_EQ(entries(folder), QStringList({"Wrenfold.json", "captures.csv", "courses.csv", "focus-sessions.csv",
                                            "habit-ticks.csv", "habits.csv", "tasks.csv"}));

    const QByteArray json = readAll(QDir(folder).filePath(QStringLiteral("Wrenfold.json")));
    ASSERT_FALSE(json.startsWith("\xEF\xBB\xBF"));
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    // QJsonObject gives its keys sorted, so this checks which keys exist, not their order in the
    // file.
    EXPECT_EQ(root.keys(), QStringList({"app", "calendarChoices", "captures", "courses", "exportedAt", "focusSessions",
                                        "habitTicks", "habits", "items", "purchases", "version"}));
    EXPECT_EQ(root.value(QStringLiteral("app")).toString(), QStringLiteral("Wrenfold"));
    EXPECT_EQ(root.value(QStringLiteral("version")).toInteger(), 1);
    EXPECT_EQ(root.value(QStringLiteral("exportedAt")).toString(), QStringLiteral("2026-03-03T13:05:00Z"));
    for (const QString& key : root.keys()) {
        // Skips app, exportedAt and version; the other eight keys hold arrays.
        if (root.value(key).isArray()) {
            EXPECT_TRUE(root.value(key).toArray().isEmpty()) << key.toStdString();
        }
    }

    const QList<std::pair<const char*, const char*>> headers{
        {"courses.csv", "name,code,colour,created,archived\r\n"},
        {"tasks.csv", "type,title,course,due,has time,priority,weight %,location,notes,done,created,deleted\r\n"},
        {"focus-sessions.csv", "started,ended,planned minutes,focused minutes,outcome,coins,plant,course\r\n"},
        {"habits.csv", "name,weekly target,minimum,calendar keyword,focus minutes,created,archived\r\n"},
        {"habit-ticks.csv", "habit,day,kind,source\r\n"},
        {"captures.csv", "captured,text\r\n"}};
    // Comparing the whole file also rules out a byte order mark, a stray row or a different line
    // ending.
    for (const auto& [name, header] : headers)
        EXPECT_EQ(readAll(QDir(folder).filePath(QString::fromLatin1(name))), QByteArray(header)) << name;

    // The same six, in the order the files are built.
    QStringList order;
    // csvFiles works on a default ExportFile, without a database. The order matters to callers
    // that pick a file by position, as the session test does with at(2).
    for (const auto& file : AppDatabase::csvFiles(ExportFile{}, test::berlin()))
        order << file.first;
    EXPECT_EQ(order, QStringList({"courses.csv", "tasks.csv", "focus-sessions.csv", "habits.csv", "habit-ticks.csv",
                                  "captures.csv"}));
}

/// The files are the contract: every byte is compared with the golden copy, checked by hand once.
/// WREN_WRITE_GOLDEN=1 rewrites the copies instead (then check them again by hand before committing).
class ExporterGoldenTest : public ExporterTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ExporterGoldenTest, FilesEqualTheGoldenCopies)
{
    fillFixture();
    const QString language = QString::fromLatin1(GetParam());
    // Only "de" selects German; another parameter would fall back to British English and still
    // read its golden files from a folder of its own name.
    const QLocale locale(language == QLatin1String("de") ? QStringLiteral("de_DE") : QStringLiteral("en_GB"));
    // The locale travels inside the calendar, and the time zone stays Berlin for both languages.
    const QString folder = m_db.exportTo(m_dir.path(), m_now, test::berlin(locale));
    const QDir golden(test::fixturesDir() + QStringLiteral("/export/") + language);

    for (const QString& name : exportFiles) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray written = readAll(QDir(folder).filePath(name));
        // With the variable set nothing is compared, so the test passes whatever was written.
        // mkpath(".") creates the language folder when it is not there yet.
        if (qEnvironmentVariableIsSet("WREN_WRITE_GOLDEN")) {
            golden.mkpath(QStringLiteral("."));
            test::writeFile(golden.filePath(name), written);
            continue;
        }
        EXPECT_EQ(written.toStdString(), readAll(golden.filePath(name)).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ExporterGoldenTest, ::testing::Values("en", "de"));

TEST_F(ExporterTest, SessionRowsAndPurchasesAsTheStudentSeesThem)
{
    fillFixture();
    const ExportFile file = read([this](Database& db) { return ExportFile::fetch(db, m_now); });

    const QByteArray sessions = AppDatabase::csvFiles(file, test::berlin()).at(2).second;
    // The leading line break ties the match to the start of a row. The last field is empty because
    // the session has no course, and the row still ends with its comma before the line break.
    EXPECT_THAT(sessions.toStdString(),
                ::testing::HasSubstr("\r\n2026-03-03T09:00:00Z,2026-03-03T09:25:00Z,25,25,completed,25,oak,\r\n"));

    ASSERT_EQ(file.purchases.size(), 1);
    EXPECT_EQ(file.purchases.front().price, -100);
    EXPECT_EQ(file.toJson().keys().size(), 11);
}

TEST_F(ExporterTest, SecondExportWithinTheMinuteReplacesTheFiles)
{
    const QString first = m_db.exportTo(m_dir.path(), m_now, test::berlin());
    write([](Database& db) { RecordOps::insert(db, test::group(5, QStringLiteral("Late course"))); });
    // 40 seconds later is 13:05:40, still the same minute and so the same folder name. The new
    // time shows in exportedAt alone.
    const QString second = m_db.exportTo(m_dir.path(), m_now + 40, test::berlin());

    EXPECT_EQ(second, first);
    // A single entry: the second export neither made a numbered sibling nor left a working folder
    // next to the first.
    EXPECT_EQ(entries(m_dir.path()), QStringList({"Wrenfold Export 2026-03-03 14.05"}));
    EXPECT_EQ(entries(second).size(), exportFiles.size()); // no temporary files left behind
    EXPECT_THAT(readAll(QDir(second).filePath(QStringLiteral("courses.csv"))).toStdString(),
                ::testing::HasSubstr("Late course"));
    EXPECT_THAT(readAll(QDir(second).filePath(QStringLiteral("Wrenfold.json"))).toStdString(),
                ::testing::HasSubstr("\"exportedAt\": \"2026-03-03T13:05:40Z\""));
}

TEST_F(ExporterTest, ParentThatCannotBeCreatedThrowsAndWritesNothing)
{
    // A plain file as part of the path makes it impossible to create the folder below it, on any
    // platform and whatever the user's rights.
    test::writeFile(m_dir.filePath(QStringLiteral("a file")), "x");
    const QString parent = m_dir.filePath(QStringLiteral("a file/Exports"));

    try {
        m_db.exportTo(parent, m_now, test::berlin());
        FAIL() << "expected a FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.operation(), FileError::Operation::createFolder);
    }
    EXPECT_EQ(entries(m_dir.path()), QStringList({"a file"}));
}

TEST_F(ExporterTest, AFailedExportLeavesNothingItMadeAndNamesTheRealFolder)
{
    // A folder where "tasks.csv" belongs cannot be replaced by a file.
    const QString folder = QDir(m_dir.path()).filePath(Exporter::folderName(m_now, test::berlin()));
    // mkpath creates the export folder as well, so it exists before the export starts.
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("tasks.csv"))));

    try {
        m_db.exportTo(m_dir.path(), m_now, test::berlin());
        FAIL() << "expected a FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.operation(), FileError::Operation::writeFile);
        // The error has to name the final place of the file, not a temporary one the user would
        // not recognise.
        EXPECT_EQ(error.path(), QDir(folder).filePath(QStringLiteral("tasks.csv")));
    }
    // courses.csv is built ahead of tasks.csv, yet neither it nor the JSON file may remain. The
    // folder itself stays, as it was there before the export.
    EXPECT_EQ(entries(folder), QStringList({"tasks.csv"}));
    EXPECT_EQ(entries(m_dir.path()), QStringList({Exporter::folderName(m_now, test::berlin())}));

    // Into a parent that can't hold the folder: no empty "Wrenfold Export …" is left either.
    const QString blocked = QDir(m_dir.path()).filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    ASSERT_TRUE(QDir().mkpath(QDir(blocked).filePath(Exporter::folderName(m_now, test::berlin()) +
                                                     QStringLiteral("/Wrenfold.json"))));
    // This time the obstacle stands where Wrenfold.json belongs. The folder that remains is the
    // one made above, and nothing is added beside it.
    EXPECT_THROW(m_db.exportTo(blocked, m_now, test::berlin()), FileError);
    EXPECT_EQ(entries(blocked), QStringList({Exporter::folderName(m_now, test::berlin())}));
}

// Berlin is two hours ahead in July, so 22:30:59 becomes 00:30:59 on the 2nd, and the seconds are
// cut, not rounded. Auckland is 13 hours ahead in March: 13:05 becomes 02:05 on the 4th. The
// Arabic locale there must not change the digits of the name.
TEST_F(ExporterTest, FolderNameIsLocalWallClockTime)
{
    // Summer time in Berlin, and a zone far from UTC where the local date is already the next day.
    EXPECT_EQ(Exporter::folderName(test::utc(QStringLiteral("2026-07-01 22:30:59")), test::berlin()),
              QStringLiteral("Wrenfold Export 2026-07-02 00.30"));
    EXPECT_EQ(Exporter::folderName(m_now, test::calendar("Pacific/Auckland", QLocale(QStringLiteral("ar_EG")))),
              QStringLiteral("Wrenfold Export 2026-03-04 02.05"));
}

} // namespace
