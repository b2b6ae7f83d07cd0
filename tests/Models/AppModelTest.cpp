/*
 * Launches the application model over fake services and checks what it builds, in which order, and
 * what it does to the data file on disk. Tests put the file into a chosen state over a direct
 * database connection, then launch in two steps: construction opens the file and builds the models
 * and the hot key, and finishLaunch() sets off the page walk, the clean-ups and the loading. Part
 * of the outcome arrives through the event loop, so tests wait or settle before they look. A file
 * refused as newer or damaged must leave no models and unchanged bytes. The later tests cover the
 * capture shortcut and the shared page state, seen through the fake back-end and signal spies.
 */
#include "Models/AppModelFixture.h"

#include "Features/Capture/CaptureController.h"
#include "Features/Capture/CapturePanel.h"
#include "Models/CalendarModel.h"
#include "Models/DataModel.h"
#include "Models/DataRescue.h"
#include "Models/FocusModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "Models/Page.h"
#include "Models/SetupModel.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/Backups.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/PageCheck.h"
#include "WrenStore/Records/StoredForm.h"

#include "support/DamagedDataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QSignalSpy>

#include <fcntl.h>
#include <sys/stat.h>

namespace wren::test {
namespace {

// Adds database helpers to the fixture. They open connections of their own beside the model's, so
// a test can store rows without going through the models and can check the file itself rather than
// a model's view of it.
class AppModelTest : public AppModelFixture
{
protected:
    /// Creates the data folder's database at the current schema and runs `change` on it directly.
    void prepareDatabase(const std::function<void(Database&)>& change)
    {
        // The fixture only names the data folder, so it has to be made before a database can be
        // opened in it. ASSERT_TRUE returns from the function it stands in, which is why this
        // helper returns void.
        ASSERT_TRUE(QDir().mkpath(paths().root()));
        // The returned object is dropped at once. The call is there for the file and schema it
        // leaves, and its connection is gone before the plain one below opens.
        AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
        Database database(paths().database());
        change(database);
    }

    // Whole content of the file, or an empty array if it cannot be opened. Two failed reads would
    // compare equal, so a caller that compares bytes should first know that the earlier read was
    // not empty.
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// An item deleted `daysAgo` days ago.
    void insertDeletedItem(Database& database, QUuid id, int daysAgo)
    {
        // Counts back in days of 86,400 seconds from the fake clock, not the machine's. With
        // daysAgo = 40 that is 3,456,000 seconds before 12 March 11:00, so 31 January 11:00 in
        // Berlin.
        const QString when =
            StoredForm::dateText(Instant::fromUnixSeconds(m_clock.now().unixSeconds() - daysAgo * 86'400.0));
        // One text serves all three dates, so the item looks created, updated and deleted at the
        // same moment. The id is bound as its 16 raw bytes, the same form readCounts() searches
        // for.
        database.execute(QStringLiteral("INSERT INTO item (id, kind, title, createdAt, updatedAt, deletedAt) "
                                        "VALUES (?, 'task', 'gone', ?, ?, ?)"),
                         id.toRfc4122(), when, when, when);
    }

    /// Rows of the item `id`, and captures without an item, read straight from the file.
    std::pair<qint64, qint64> readCounts(QUuid id)
    {
        // Read-only, so that counting cannot itself alter the data while a test checks that
        // nothing else did.
        Database database(paths().database(), Database::OpenMode::readOnly);
        // COUNT(*) is never negative, so -1 marks a query without a result and cannot pass for an
        // expected 0.
        const auto count = [&database](const QString& sql, const auto&... args) {
            return database
                .fetchOne(
                    sql, [](const Row& row) { return row.value<qint64>(0); }, args...)
                .value_or(-1);
        };
        return {count(QStringLiteral("SELECT COUNT(*) FROM item WHERE id = ?"), id.toRfc4122()),
                count(QStringLiteral("SELECT COUNT(*) FROM capture WHERE itemID IS NULL"))};
    }

    // The models exist together or not at all: a usable database gives all seven, a refused one
    // gives none. EXPECT rather than ASSERT lets one run name each model that breaks this.
    static void expectAllModels(const AppModel& model, bool present)
    {
        EXPECT_EQ(model.library() != nullptr, present);
        EXPECT_EQ(model.calendar() != nullptr, present);
        EXPECT_EQ(model.focus() != nullptr, present);
        EXPECT_EQ(model.habits() != nullptr, present);
        EXPECT_EQ(model.data() != nullptr, present);
        EXPECT_EQ(model.setup() != nullptr, present);
        EXPECT_EQ(model.capture() != nullptr, present);
    }
};

TEST_F(AppModelTest, PagesListTheirTitlesAndSymbolsInSidebarOrder)
{
    const QStringList titles{"Home", "Tasks", "Calendar", "Focus", "Habits", "Courses"};
    const QStringList symbols{"house", "checklist", "calendar", "leaf", "checkmark.seal", "books.vertical"};
    const QStringList raws{"home", "tasks", "calendar", "focus", "habits", "courses"};
    const QList<Page> pages = Pages::all();
    // The loop below indexes the three lists by page position, so a different number of pages has
    // to end the test here.
    ASSERT_EQ(pages.size(), 6);
    for (int index = 0; index < pages.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Pages::title(pages[index]), titles[index]);
        EXPECT_EQ(Pages::systemImage(pages[index]), symbols[index]);
        EXPECT_EQ(Pages::rawValue(pages[index]), raws[index]);
        // The raw value must lead back to the same page, so no two pages may share one.
        EXPECT_EQ(Pages::fromRawValue(raws[index]), pages[index]);
    }
    // The lookup is case-sensitive: "home" is the raw value, while "Home" is only the title.
    EXPECT_EQ(Pages::fromRawValue(QStringLiteral("Home")), std::nullopt);
}

TEST_F(AppModelTest, BuildsModelsThenHotKeyAndCleansUpAfterTheFirstPaint)
{
    // An item deleted long ago and a capture still waiting for its item.
    const QUuid oldID = QUuid::createUuid();
    const QUuid captureID = QUuid::createUuid();
    prepareDatabase([&](Database& database) {
        insertDeletedItem(database, oldID, 40);
        // itemID is left out and so stays NULL, which is what readCounts() counts as a capture
        // without an item.
        database.execute(QStringLiteral("INSERT INTO capture (id, text, capturedAt) VALUES (?, 'essay draft', ?)"),
                         captureID.toRfc4122(), StoredForm::dateText(m_clock.now()));
    });

    QStringList order;
    // The wrappers note their turn and then call the fixture's own factory. That call must stay,
    // because the fixture's factories also set m_calendarService and m_hotKey.
    auto makeCalendar = m_services.makeCalendarService;
    m_services.makeCalendarService = [&](const AppPaths& paths) {
        order << QStringLiteral("calendar");
        return makeCalendar(paths);
    };
    auto makeNotifier = m_services.focus->makeNotifier;
    m_services.focus->makeNotifier = [&](const QString& identifier) {
        // However often a notifier is asked for, only the first request is noted, so the expected
        // order holds a single "focus".
        if (!order.contains(QStringLiteral("focus")))
            order << QStringLiteral("focus");
        return makeNotifier(identifier);
    };
    auto makeBackend = m_services.makeHotKeyBackend;
    m_services.makeHotKeyBackend = [&] {
        order << QStringLiteral("hot key");
        return makeBackend();
    };
    // And the copy an interrupted restore left two hours ago.
    const QString leftover = QDir(paths().root()).filePath(QStringLiteral("Wrenfold restore aB3xZ9"));
    ASSERT_TRUE(QDir().mkpath(leftover));
    // A folder just made carries the machine's real time. Both its access and modification times
    // are moved to 7,200 seconds before the fake clock's 11:00, so 09:00 on the fake day.
    const qint64 twoHoursAgo = qint64(m_clock.now().unixSeconds()) - 7200;
    const timespec times[2] = {{twoHoursAgo, 0}, {twoHoursAgo, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), times, 0), 0);

    auto model = makeModelBeforeFirstPaint();
    ASSERT_NE(model->database(), nullptr);
    EXPECT_EQ(model->databaseFailure(), std::nullopt);
    expectAllModels(*model, true);
    // The shortcut is grabbed during construction, before any paint. With nothing stored, the
    // default choice is the one asked for.
    EXPECT_EQ(m_hotKey->calls(), QStringList{"grab controlOptionSpace"});
    EXPECT_TRUE(model->shortcutWorks());
    EXPECT_EQ(model->page(), Page::Home);
    EXPECT_FALSE(model->showingFeedback());

    // Until the window has painted, nothing reads or writes the data.
    QCoreApplication::processEvents();
    // One item and one waiting capture: neither the purge nor the capture pass has run, even
    // though queued events were just delivered.
    EXPECT_EQ(readCounts(oldID), (std::pair<qint64, qint64>(1, 1)));
    EXPECT_TRUE(QFileInfo(leftover).isDir());
    EXPECT_FALSE(model->library()->isLoaded());

    // Then the purge and the capture pass, with the observations bringing both to the views.
    order << QStringLiteral("first paint");
    model->finishLaunch().waitForFinished();
    EXPECT_EQ(readCounts(oldID), (std::pair<qint64, qint64>(0, 0)));
    EXPECT_FALSE(QFileInfo::exists(leftover));
    // "first paint" comes last, so none of the three factories ran a first time after it. Models
    // and hot key belong to construction alone.
    EXPECT_EQ(order, (QStringList{"calendar", "focus", "hot key", "first paint"}));
    // The finished clean-ups have changed the file, but the library learns of it through the event
    // loop, so its list may lag behind the future.
    ASSERT_TRUE(waitUntil([&] { return model->library()->openItems().size() == 1; }));
    EXPECT_EQ(model->library()->openItems().first().title, QStringLiteral("essay draft"));
    EXPECT_TRUE(model->finishLaunch().isFinished()); // a second call starts nothing
}

TEST_F(AppModelTest, ItemPastItsRetentionIsNeverShownWhileThePurgeWaits)
{
    // The purge runs after the first paint; a second connection holds the write lock, so it waits. The views
    // get nothing meanwhile, and then only what the purge left.
    const QUuid oldID = QUuid::createUuid();
    const QUuid recentID = QUuid::createUuid();
    prepareDatabase([&](Database& database) {
        // One day past the limit and one day short of it. Neither item sits on the boundary, so
        // the test does not depend on how an age of exactly the limit is treated.
        insertDeletedItem(database, oldID, AppDatabase::deletedRetentionDays + 1);
        insertDeletedItem(database, recentID, AppDatabase::deletedRetentionDays - 1);
    });
    auto model = makeModelBeforeFirstPaint();
    LibraryModel& library = *model->library();
    QList<QList<QUuid>> shown;
    // Connected before finishLaunch(), so that each list the views would be given is recorded,
    // including one that comes too early and is replaced later.
    QObject::connect(&library, &LibraryModel::deletedItemsChanged, [&] {
        QList<QUuid> ids;
        for (const Item& item : library.deletedItems())
            ids.append(item.id);
        shown.append(ids);
    });

    auto blocker = std::make_unique<Database>(paths().database());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without a write. Other connections can
    // still read, so an early load of the old item would be possible and would show up in the
    // recorded lists.
    blocker->execute(QStringLiteral("BEGIN IMMEDIATE"));
    QFuture<void> cleanUps = model->finishLaunch();
    // What the clean-ups cannot change does not wait for them.
    ASSERT_TRUE(waitUntil([&] { return model->focus()->isLoaded() && model->habits()->isLoaded(); }));
    // Gives a wrong early delivery every chance to arrive. Without it the empty list below could
    // just mean that events were still queued.
    settle();
    QCoreApplication::processEvents();
    EXPECT_FALSE(cleanUps.isFinished());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(library.isLoaded());

    // Frees the write lock and leaves the data as it was, so the waiting purge can go on.
    blocker->execute(QStringLiteral("ROLLBACK"));
    blocker.reset();
    cleanUps.waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return library.isLoaded() && !shown.isEmpty(); }));
    settle();
    QCoreApplication::processEvents();
    // Checks each recorded list and not just the last, since an expired item shown for a moment is
    // already a failure.
    for (const QList<QUuid>& ids : std::as_const(shown))
        EXPECT_FALSE(ids.contains(oldID));
    EXPECT_EQ(shown.last(), QList<QUuid>{recentID});
    EXPECT_EQ(readCounts(oldID).first, 0);
}

TEST_F(AppModelTest, DataIsReadyOnceEveryStartPageModelDeliveredAfterThePaint)
{
    auto model = makeModelBeforeFirstPaint();
    QSignalSpy ready(model.get(), &AppModel::isDataReadyChanged);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->isDataReady());

    model->finishLaunch();
    ASSERT_TRUE(waitUntil([&] { return model->isDataReady(); }));
    settle();
    // Five models load, each in its own time, yet readiness is announced once. The settle() before
    // this lets a second signal arrive if there is one.
    EXPECT_EQ(ready.count(), 1);
    for (const bool loaded : {model->library()->isLoaded(), model->calendar()->isLoaded(), model->focus()->isLoaded(),
                              model->habits()->isLoaded(), model->setup()->isLoaded()})
        EXPECT_TRUE(loaded);
}

TEST_F(AppModelTest, NewerDatabaseIsRefusedUntouchedAndBuildsNothing)
{
    prepareDatabase([](Database& database) {
        // An applied migration that this build does not know is what makes the file count as
        // written by a newer version.
        database.execute(QStringLiteral("INSERT INTO grdb_migrations (identifier) VALUES ('v99')"));
    });
    const QByteArray before = bytesOf(paths().database());
    // bytesOf() gives an empty array on failure, so without this check the comparison at the end
    // could pass on two failed reads.
    ASSERT_FALSE(before.isEmpty());
    bool hotKeyMade = false;
    // Replaces the fixture's factory instead of wrapping it, so m_hotKey stays null in this test
    // and must not be used.
    m_services.makeHotKeyBackend = [&]() -> std::unique_ptr<HotKeyBackend> {
        hotKeyMade = true;
        return std::make_unique<FakeHotKeyBackend>();
    };

    auto model = makeModel();
    EXPECT_EQ(model->database(), nullptr);
    EXPECT_EQ(model->databaseFailure(),
              QStringLiteral("Your Wrenfold data was saved by a newer version of the app. Update Wrenfold to open "
                             "it. Nothing has been changed."));
    expectAllModels(*model, false);
    EXPECT_FALSE(hotKeyMade);
    EXPECT_EQ(bytesOf(paths().database()), before);

    // Without a hot key the shortcut still stores, and always "works".
    model->setCaptureShortcut(CaptureShortcut::controlOptionSpace);
    EXPECT_TRUE(model->shortcutWorks());
    EXPECT_EQ(m_defaults.string(AppModel::captureShortcutKey), QStringLiteral("controlOptionSpace"));
}

// One kind of damage, and the moment at which the launch notices it. The damage is a plain
// function pointer, so the lambdas given for it cannot capture anything and work from the path
// alone.
struct DamageCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    /// Damages the closed file at `path`.
    void (*damage)(const QString& path);
    /// Seen at the open (a header or a table); else only by the walk over the pages after the first paint.
    bool foundAtOpen;
};

class DamagedDatabaseTest : public AppModelTest, public ::testing::WithParamInterface<DamageCase>
{
protected:
    /// A few hundred items, so the table spans pages, and a purchase, so the launch needs no write of its own;
    /// a daily backup of them; then the damage. The damaged bytes.
    QByteArray prepareDamagedFile()
    {
        // 400 items with 200 characters of notes each make 80,000 characters, more than SQLite's
        // largest page of 65,536 bytes can hold.
        prepareDatabase([this](Database& database) {
            for (int index = 0; index < 400; ++index) {
                database.execute(QStringLiteral("INSERT INTO item (id, kind, title, notes, createdAt, updatedAt) "
                                                "VALUES (?, 'task', ?, ?, ?, ?)"),
                                 QUuid::createUuid().toRfc4122(), QStringLiteral("Essay %1").arg(index),
                                 QString(200, QLatin1Char('n')), StoredForm::dateText(m_clock.now()),
                                 StoredForm::dateText(m_clock.now()));
            }
            database.execute(QStringLiteral("INSERT INTO unlock (species, price, unlockedAt) VALUES ('oak', 0, ?)"),
                             StoredForm::dateText(m_clock.now()));
        });
        {
            // The inner block closes this connection before the damage, which expects a closed
            // file. The backup has to be made from the sound file, or there would be nothing good
            // to restore.
            AppDatabase good = AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
            good.makeBackup(paths().backups(), BackupInfo::Kind::automatic, std::nullopt, QString(), m_clock.now(),
                            berlin());
        }
        GetParam().damage(paths().database());
        return bytesOf(paths().database());
    }
};

TEST_P(DamagedDatabaseTest, ShowsPlainWordsTouchesNothingAndRestoresTheNewestDailyBackup)
{
    const QByteArray damaged = prepareDamagedFile();
    // The backup is dated 11:00 and the launch happens at 12:00, so the two moments are distinct.
    advance(3600);

    auto model = makeModelBeforeFirstPaint();
    // Only what the open looks at keeps the window from its models; the pages wait for the first paint.
    EXPECT_EQ(model->database() == nullptr, GetParam().foundAtOpen);
    EXPECT_EQ(model->databaseFailure().has_value(), GetParam().foundAtOpen);
    // The spy can only be connected once the model exists. Damage found at the open is read from
    // databaseFailure() and gives no signal here, while damage found by the page walk gives
    // exactly one.
    QSignalSpy failed(model.get(), &AppModel::databaseFailed);
    model->finishLaunch().waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return model->databaseFailure().has_value(); }));
    EXPECT_EQ(failed.count(), GetParam().foundAtOpen ? 0 : 1);
    // Readiness is also reached when there is no data to show, so code that waits for it must not
    // assume that the models exist.
    EXPECT_TRUE(model->isDataReady());
    // In the OverwrittenPages case the database and the models were there until the walk answered.
    // They are withdrawn afterwards, so a pointer taken earlier must not be kept across the walk.
    EXPECT_EQ(model->database(), nullptr);
    expectAllModels(*model, false);
    EXPECT_EQ(model->databaseFailure(),
              QStringLiteral("Your Wrenfold data file is damaged, so Wrenfold can't open it. Nothing has been "
                             "changed."));
    EXPECT_EQ(bytesOf(paths().database()), damaged);
    // These are SQLite's side files: the write-ahead log, its shared index and the rollback
    // journal. One left beside the file would show that the refused launch had left traces, even
    // with the main file unchanged.
    for (const char* companion : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(paths().database() + QLatin1String(companion))) << companion;

    DataRescue* rescue = model->dataRescue();
    ASSERT_NE(rescue, nullptr);
    const std::optional<BackupEntry> newest = DataRescue::offered(rescue->soundBackups(), m_clock.now());
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->info.kind, BackupInfo::Kind::automatic);
    // A restore reports failure through its result, so an empty optional means that it went
    // through.
    EXPECT_EQ(rescue->restore(*newest), std::nullopt);
    // The fake only counts the request. The test plays the relaunch itself by destroying this
    // model and making another over the same folder.
    EXPECT_EQ(static_cast<FakeRelauncher&>(*m_services.relauncher).count(), 1);
    model.reset();

    // The next launch opens the backup's data; the damaged file is kept, byte for byte, as a backup.
    auto again = makeModel();
    ASSERT_NE(again->database(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return again->library()->isLoaded(); }));
    // All 400 items are back, from the backup taken before the damage.
    EXPECT_EQ(again->library()->openItems().size(), 400);
    QStringList kept;
    for (const BackupEntry& entry : Backups::list(paths().backups())) {
        if (entry.info.kind == BackupInfo::Kind::beforeRestore)
            kept << entry.databasePath();
    }
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(bytesOf(kept.first()), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedDatabaseTest,
    ::testing::Values(
        DamageCase{"DroppedTable",
                   [](const QString& path) {
                       Database database(path);
                       // The file stays a valid SQLite database and only lacks a table the app
                       // needs, so this case tests the look at the schema and not at the bytes.
                       database.execute(QStringLiteral("DROP TABLE habitTick"));
                   },
                   true},
        DamageCase{"OverwrittenPages",
                   test::overwriteMiddlePages,
                   false},
        DamageCase{"OverwrittenHeader",
                   [](const QString& path) {
                       // ReadWrite keeps the existing content, where WriteOnly alone would
                       // truncate the file. Only the first 100 bytes change, which is the length
                       // of SQLite's file header.
                       QFile file(path);
                       ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                       file.write(QByteArray(100, char(0x5a)));
                   },
                   true}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_P(DamagedDatabaseTest, ACaptureBeforeTheWalkAnswersIsRefusedWithItsTextKeptAndWritesNothing)
{
    const QByteArray damaged = prepareDamagedFile();
    auto model = makeModelBeforeFirstPaint();
    // Damage seen at the open leaves no library to capture into, so of the three cases only
    // OverwrittenPages goes on from here.
    if (GetParam().foundAtOpen)
        GTEST_SKIP() << "no models: nothing can write";
    // The hot key's panel at the very start: the write waits for the walk (here it starts it) and is refused.
    const LibraryModel::CaptureResult result = model->library()->capture(QStringLiteral("Essay plan"), Item::Kind::task);
    EXPECT_FALSE(result.item.has_value());
    ASSERT_TRUE(result.failure.has_value());
    EXPECT_TRUE(result.failure->message.startsWith(QStringLiteral("Not saved: Your Wrenfold data file is damaged")))
        << result.failure->message.toStdString();
    model->finishLaunch().waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return model->databaseFailure().has_value(); }));
    expectAllModels(*model, false);
    EXPECT_EQ(bytesOf(paths().database()), damaged);
}

TEST_F(AppModelTest, AnIntactFileIsWalkedAfterThePaintAndKeepsItsModels)
{
    // The empty change still creates the file, so the launch meets an existing sound database
    // instead of making a new one.
    prepareDatabase([](Database&) {});
    auto model = makeModel();
    QSignalSpy failed(model.get(), &AppModel::databaseFailed);
    ASSERT_NE(model->database(), nullptr);
    EXPECT_EQ(model->database()->checkPages(), PageCheck::Answer::sound);
    settle();
    EXPECT_EQ(failed.count(), 0);
    EXPECT_FALSE(model->databaseFailure().has_value());
    expectAllModels(*model, true);
}

TEST_F(AppModelTest, QuittingWhileThePagesAreWalkedStopsTheWalkAndLeavesTheFileSound)
{
    prepareDatabase([this](Database& database) {
        // One transaction around all 2,000 rows means one commit instead of 2,000, and the rows
        // give the walk more pages to read.
        database.inTransaction(Database::TransactionKind::immediate, [this](Database& db) {
            for (int index = 0; index < 2000; ++index)
                insertDeletedItem(db, QUuid::createUuid(), 1);
        });
    });
    // The model is destroyed at the end of each round, at whatever point the background work has
    // reached. Three rounds give that three chances to fall at a different moment.
    for (int round = 0; round < 3; ++round) {
        auto model = makeModelBeforeFirstPaint();
        model->finishLaunch(); // the walk and the clean-ups start; the model goes before either has finished
    }
    AppDatabase database = AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
    EXPECT_EQ(database.checkPages(), PageCheck::Answer::sound);
}

TEST_F(AppModelTest, AKilledExportsHiddenFolderGoesAtTheNextLaunchAndNothingElse)
{
    // What an export killed in "Exports" left, beside the student's own things; another folder is not looked at.
    const QString exports = m_dir.filePath(QStringLiteral("Exports"));
    const QString elsewhere = m_dir.filePath(QStringLiteral("Elsewhere"));
    const QString partialName = QStringLiteral(".Wrenfold Export 2025-03-12 10.59.partial-3kq8z1");
    // Each name misses part of the pattern: the first has neither the leading dot nor the partial
    // ending, the second has no date and time, and the third does not belong to an export. Only a
    // full match may be removed.
    const QStringList stays{QStringLiteral("Wrenfold Export 2025-03-12 10.58"),
                            QStringLiteral(".Wrenfold Export notes.partial-3kq8z1"),
                            QStringLiteral(".Thesis.partial-3kq8z1")};
    for (const QString& name : stays + QStringList{partialName})
        ASSERT_TRUE(QDir(exports).mkpath(name));
    // Puts an empty file inside the partial folder, so removing the folder has to include its
    // content.
    ASSERT_TRUE(QFile(QDir(exports).filePath(partialName + QStringLiteral("/Wrenfold.json"))).open(QIODevice::WriteOnly));
    // The same matching name in a folder that is not on the stored list. It must survive, which
    // shows that the list decides where to look.
    ASSERT_TRUE(QDir(elsewhere).mkpath(partialName));
    m_defaults.set(DataModel::unfinishedExportsKey, QStringList{exports});

    auto model = makeModel();
    EXPECT_FALSE(QFileInfo::exists(QDir(exports).filePath(partialName)));
    for (const QString& name : stays)
        EXPECT_TRUE(QFileInfo(QDir(exports).filePath(name)).isDir()) << name.toStdString();
    EXPECT_TRUE(QFileInfo(QDir(elsewhere).filePath(partialName)).isDir());
    EXPECT_FALSE(m_defaults.object(DataModel::unfinishedExportsKey).isValid()) << "forgotten once looked at";
}

TEST_F(AppModelTest, UnreadablePendingCapturesDoNotStopStartUp)
{
    prepareDatabase([](Database& database) {
        database.execute(QStringLiteral("INSERT INTO capture (id, text, capturedAt) VALUES (?, 'x', 'not a date')"),
                         QUuid::createUuid().toRfc4122());
    });
    {
        // The row really makes the clean-up throw.
        AppDatabase database = AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
        EXPECT_ANY_THROW(database.processPendingCaptures(m_clock.now(), berlin()));
    }
    // makeModel() waits on the clean-ups' future, and waitForFinished() rethrows an exception the
    // future holds. Getting past this line shows that the failure was kept inside the clean-ups.
    auto model = makeModel();
    ASSERT_NE(model->database(), nullptr);
    expectAllModels(*model, true);
    EXPECT_TRUE(waitUntil([&] { return model->isDataReady(); }));
}

struct StoredShortcutCase
{
    const char* name;
    // An invalid QVariant stands for no stored value at all.
    QVariant stored;
    CaptureShortcut expected;
};

// Builds on the plain fixture, since these cases need no prepared database, only the in-memory
// defaults.
class StoredShortcutTest : public AppModelFixture, public ::testing::WithParamInterface<StoredShortcutCase>
{
};

TEST_P(StoredShortcutTest, ReadsExactRawValuesOnlyAndWritesNothing)
{
    const StoredShortcutCase& c = GetParam();
    // Set before the model is made, because the choice is read at the start. For the "missing"
    // case the key stays unset.
    if (c.stored.isValid())
        m_defaults.set(AppModel::captureShortcutKey, c.stored);
    auto model = makeModel();
    EXPECT_EQ(model->captureShortcut(), c.expected);
    // The start never rewrites the stored text.
    EXPECT_EQ(m_defaults.object(AppModel::captureShortcutKey), c.stored);
}

// "OptionSpace" differs from a real raw value only in its first letter and still falls back to the
// default. The number 1 is not taken as a position in the enum either.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredShortcutTest,
    // Without a stored choice the default is Ctrl+Alt+Space (Alt+Space belongs to the window manager on most
    // Linux desktops); a stored choice, Alt+Space included, is kept.
    ::testing::Values(StoredShortcutCase{"missing", QVariant(), CaptureShortcut::controlOptionSpace},
                      StoredShortcutCase{"misspelt", QVariant(QStringLiteral("OptionSpace")),
                                         CaptureShortcut::controlOptionSpace},
                      StoredShortcutCase{"number", QVariant(qint64(1)), CaptureShortcut::controlOptionSpace},
                      StoredShortcutCase{"option", QVariant(QStringLiteral("optionSpace")), CaptureShortcut::optionSpace},
                      StoredShortcutCase{"control", QVariant(QStringLiteral("controlOptionSpace")),
                                         CaptureShortcut::controlOptionSpace},
                      StoredShortcutCase{"off", QVariant(QStringLiteral("off")), CaptureShortcut::off}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppModelTest, EveryShortcutAssignmentStoresAndRegistersAgain)
{
    // Must come before makeModel(), because the factory copies the refusals into the back-end when
    // it creates it.
    m_refusedShortcuts = {CaptureShortcut::shiftCommandSpace};
    auto model = makeModel();
    QSignalSpy changed(model.get(), &AppModel::captureShortcutChanged);
    QSignalSpy works(model.get(), &AppModel::shortcutWorksChanged);
    // Drops the grab made during the launch, so the list below holds only what the assignment
    // causes.
    m_hotKey->clearCalls();

    // An equal assignment notifies nobody but still writes and grabs again.
    model->setCaptureShortcut(CaptureShortcut::controlOptionSpace);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_defaults.string(AppModel::captureShortcutKey), QStringLiteral("controlOptionSpace"));
    // The old grab is released before the new one is asked for, even when both are the same
    // shortcut.
    EXPECT_EQ(m_hotKey->calls(), (QStringList{"release", "grab controlOptionSpace"}));

    model->setCaptureShortcut(CaptureShortcut::shiftCommandSpace);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(model->shortcutWorks());
    EXPECT_EQ(works.count(), 1);

    model->setCaptureShortcut(CaptureShortcut::off);
    // With the shortcut off nothing is grabbed, and that counts as working because nothing was
    // refused.
    EXPECT_TRUE(model->shortcutWorks());
    EXPECT_EQ(m_hotKey->grabbed(), std::nullopt);
    EXPECT_EQ(m_defaults.string(AppModel::captureShortcutKey), QStringLiteral("off"));
}

// The shortcuts portal answers after the grab; a new choice forgets its word on the old one.
TEST_F(AppModelTest, TheDesktopsLaterAnswerDecidesWhetherTheShortcutWorks)
{
    auto model = makeModel();
    QSignalSpy works(model.get(), &AppModel::shortcutWorksChanged);
    // The grab itself succeeded at the launch. This later answer overrides that result, and a
    // still later one can turn it back.
    m_hotKey->answer({HotKeyAnswer::State::unavailable, {}});
    EXPECT_FALSE(model->shortcutWorks());
    EXPECT_EQ(model->shortcutAnswer(), (HotKeyAnswer{HotKeyAnswer::State::unavailable, {}}));
    m_hotKey->answer({HotKeyAnswer::State::held, QStringLiteral("Meta+Space")});
    EXPECT_TRUE(model->shortcutWorks());
    // The desktop may hold the shortcut under other keys than those asked for, so the trigger is
    // taken from its answer.
    EXPECT_EQ(model->shortcutAnswer()->trigger, QStringLiteral("Meta+Space"));
    EXPECT_EQ(works.count(), 2);

    model->setCaptureShortcut(CaptureShortcut::controlOptionSpace);
    EXPECT_EQ(model->shortcutAnswer(), std::nullopt);
    // shortcutWorks() was already true, so this third signal comes with the forgotten answer.
    // Listeners should read shortcutAnswer() again as well, even when the assigned choice equals
    // the old one.
    EXPECT_EQ(works.count(), 3);
}

TEST_F(AppModelTest, HotKeyTogglesTheCapturePanelOnALaterTurn)
{
    auto model = makeModel();
    ASSERT_NE(model->capture(), nullptr);
    m_hotKey->press();
    // The panel does not exist until the first press has been handled, so code that asks for it
    // must allow for null.
    EXPECT_EQ(model->capture()->panel(), nullptr); // queued, never inside the key handling
    ASSERT_TRUE(waitUntil([&] { return model->capture()->panel() && model->capture()->panel()->isVisible(); }));
    m_hotKey->press();
    // The second press hides the panel but keeps the object, which is why it can be used here
    // without a null check.
    ASSERT_TRUE(waitUntil([&] { return !model->capture()->panel()->isVisible(); }));
}

TEST_F(AppModelTest, SharedStateNotifiesOnlyOnChange)
{
    auto model = makeModel();
    QSignalSpy page(model.get(), &AppModel::pageChanged);
    QSignalSpy feedback(model.get(), &AppModel::showingFeedbackChanged);
    // Home and false are the values the model starts with, so these two assignments change
    // nothing.
    model->setPage(Page::Home);
    model->setShowingFeedback(false);
    // Counts are never negative, so a sum of 0 means that neither signal was sent.
    EXPECT_EQ(page.count() + feedback.count(), 0);
    model->setPage(Page::Focus);
    model->setShowingFeedback(true);
    EXPECT_EQ(page.count(), 1);
    EXPECT_EQ(feedback.count(), 1);
}

} // namespace
} // namespace wren::test
