/*
 * Starts the app model over a test data folder and checks what the start builds, in what order,
 * and what it leaves alone when the stored data can't be used. A test first prepares the database
 * file, the stored shortcut or the service factories, and only then calls makeModel(), since the
 * start reads them. After that it looks at the model, the defaults and the fake hot key, which
 * records each grab and release. The later tests drive the running model and count its change
 * signals.
 */
#include "App/AppModelFixture.h"

#include "App/CalendarModel.h"
#include "App/DataModel.h"
#include "App/FocusModel.h"
#include "App/HabitsModel.h"
#include "App/LibraryModel.h"
#include "App/Page.h"
#include "App/SetupModel.h"
#include "Features/Capture/CaptureController.h"
#include "Features/Capture/CapturePanel.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Records/StoredForm.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace wren::test {
namespace {

class AppModelTest : public AppModelFixture
{
protected:
    /// Creates the data folder's database at the current schema and runs `change` on it directly.
    void prepareDatabase(const std::function<void(Database&)>& change)
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the test goes on
        // without its rows but is still marked as failed.
        ASSERT_TRUE(QDir().mkpath(paths().root()));
        // Called for the schema it leaves in the file: the returned AppDatabase is dropped at the
        // end of this statement, and the plain connection below does the writing.
        AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
        Database database(paths().database());
        change(database);
    }

    // A file that can't be opened gives empty bytes, the same as an empty file. A caller comparing
    // two reads must first check that one isn't empty, or two failed reads would count as equal.
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The models are expected to exist all together or not at all. EXPECT rather than ASSERT lets
    // one run report each model that breaks this.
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
    // Must stop the test on a mismatch: the loop uses the page index on three lists of six
    // entries.
    ASSERT_EQ(pages.size(), 6);
    for (int index = 0; index < pages.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Pages::title(pages[index]), titles[index]);
        EXPECT_EQ(Pages::systemImage(pages[index]), symbols[index]);
        EXPECT_EQ(Pages::rawValue(pages[index]), raws[index]);
        EXPECT_EQ(Pages::fromRawValue(raws[index]), pages[index]);
    }
    // Raw values are case-sensitive: "home" gives the page, while its title "Home" gives nothing.
    EXPECT_EQ(Pages::fromRawValue(QStringLiteral("Home")), std::nullopt);
}

TEST_F(AppModelTest, StartsWithCleanUpsThenModelsThenHotKey)
{
    // An item deleted long ago and a capture still waiting for its item.
    const QUuid oldID = QUuid::createUuid();
    const QUuid captureID = QUuid::createUuid();
    prepareDatabase([&](Database& database) {
        // 40 days of 86,400 seconds, so 3,456,000 seconds before the test clock's now; the start
        // is expected to remove an item deleted that long ago.
        const QString longAgo =
            StoredForm::dateText(Instant::fromUnixSeconds(m_clock.now().unixSeconds() - 40 * 86'400.0));
        database.execute(QStringLiteral("INSERT INTO item (id, kind, title, createdAt, updatedAt, deletedAt) "
                                        "VALUES (?, 'task', 'gone', ?, ?, ?)"),
                         oldID.toRfc4122(), longAgo, longAgo, longAgo);
        database.execute(QStringLiteral("INSERT INTO capture (id, text, capturedAt) VALUES (?, 'essay draft', ?)"),
                         captureID.toRfc4122(), StoredForm::dateText(m_clock.now()));
    });

    QStringList order;
    // Keeps the fixture's factory before replacing it. Calling the member from inside the new
    // lambda would call that lambda again without end.
    auto makeCalendar = m_services.makeCalendarService;
    m_services.makeCalendarService = [&](const AppPaths& paths) {
        order << QStringLiteral("calendar");
        return makeCalendar(paths);
    };
    auto makeNotifier = m_services.focus->makeNotifier;
    m_services.focus->makeNotifier = [&](const QString& identifier) {
        // Only the first notifier is noted, so the order below holds "focus" once, however many
        // notifiers the start makes.
        if (!order.contains(QStringLiteral("focus")))
            order << QStringLiteral("focus");
        return makeNotifier(identifier);
    };
    auto makeBackend = m_services.makeHotKeyBackend;
    m_services.makeHotKeyBackend = [&] {
        order << QStringLiteral("hot key");
        return makeBackend();
    };

    auto model = makeModel();
    ASSERT_NE(model->database(), nullptr);
    EXPECT_EQ(model->databaseFailure(), std::nullopt);
    expectAllModels(*model, true);
    EXPECT_EQ(order, (QStringList{"calendar", "focus", "hot key"}));
    // Nothing is stored, so the default shortcut is grabbed, once and with no release before it.
    EXPECT_EQ(m_hotKey->calls(), QStringList{"grab optionSpace"});
    EXPECT_TRUE(model->shortcutWorks());
    EXPECT_EQ(model->page(), Page::Home);
    EXPECT_FALSE(model->showingFeedback());

    // Both clean-ups ran before the models read the store.
    const auto counts = model->database()->writer().read([&](Database& database) {
        const auto old = database.fetchOne(
            QStringLiteral("SELECT COUNT(*) FROM item WHERE id = ?"),
            [](const Row& row) { return row.value<qint64>(0); }, oldID.toRfc4122());
        const auto pending = database.fetchOne(QStringLiteral("SELECT COUNT(*) FROM capture WHERE itemID IS NULL"),
                                               [](const Row& row) { return row.value<qint64>(0); });
        // -1 stands for a query that gave no row, so a failed lookup can't pass as the expected
        // count of 0.
        return std::pair(old.value_or(-1), pending.value_or(-1));
    });
    EXPECT_EQ(counts, (std::pair<qint64, qint64>(0, 0)));
    // The list can fill after makeModel() returns, hence the wait. The one item is the capture
    // turned into a task list entry; the deleted item doesn't show.
    ASSERT_TRUE(waitUntil([&] { return model->library()->openItems().size() == 1; }));
    EXPECT_EQ(model->library()->openItems().first().title, QStringLiteral("essay draft"));
}

TEST_F(AppModelTest, NewerDatabaseIsRefusedUntouchedAndBuildsNothing)
{
    prepareDatabase([](Database& database) {
        // A migration name the app doesn't know makes the file look as if a newer version had
        // written it.
        database.execute(QStringLiteral("INSERT INTO grdb_migrations (identifier) VALUES ('v99')"));
    });
    // Read after prepareDatabase has finished, so its own writes are part of the baseline and a
    // later difference comes from the start.
    const QByteArray before = bytesOf(paths().database());
    ASSERT_FALSE(before.isEmpty());
    bool hotKeyMade = false;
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

TEST_F(AppModelTest, UnreadablePendingCapturesDoNotStopStartUp)
{
    prepareDatabase([](Database& database) {
        database.execute(QStringLiteral("INSERT INTO capture (id, text, capturedAt) VALUES (?, 'x', 'not a date')"),
                         QUuid::createUuid().toRfc4122());
    });
    {
        // The row really makes the clean-up throw.
        AppDatabase database = AppDatabase::open(paths().database(), paths().backups(), m_clock.now(), berlin());
        // Also shows that the row is still pending for makeModel(), whose start has to get past
        // the same failure. The block ends first, so this AppDatabase is gone by then.
        EXPECT_ANY_THROW(database.processPendingCaptures(m_clock.now(), berlin()));
    }
    auto model = makeModel();
    ASSERT_NE(model->database(), nullptr);
    expectAllModels(*model, true);
}

struct StoredShortcutCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // An invalid QVariant means that nothing is stored under the key.
    QVariant stored;
    CaptureShortcut expected;
};

class StoredShortcutTest : public AppModelFixture, public ::testing::WithParamInterface<StoredShortcutCase>
{
};

TEST_P(StoredShortcutTest, ReadsExactRawValuesOnlyAndWritesNothing)
{
    const StoredShortcutCase& c = GetParam();
    if (c.stored.isValid())
        m_defaults.set(AppModel::captureShortcutKey, c.stored);
    auto model = makeModel();
    EXPECT_EQ(model->captureShortcut(), c.expected);
    // The start never rewrites the stored text.
    EXPECT_EQ(m_defaults.object(AppModel::captureShortcutKey), c.stored);
}

// The first three cases fall back to optionSpace: no value, a capital "O" in "OptionSpace", and a
// number instead of text. The last two store other valid choices, which a start that ignored the
// defaults would fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredShortcutTest,
    ::testing::Values(StoredShortcutCase{"missing", QVariant(), CaptureShortcut::optionSpace},
                      StoredShortcutCase{"misspelt", QVariant(QStringLiteral("OptionSpace")),
                                         CaptureShortcut::optionSpace},
                      StoredShortcutCase{"number", QVariant(qint64(1)), CaptureShortcut::optionSpace},
                      StoredShortcutCase{"control", QVariant(QStringLiteral("controlOptionSpace")),
                                         CaptureShortcut::controlOptionSpace},
                      StoredShortcutCase{"off", QVariant(QStringLiteral("off")), CaptureShortcut::off}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppModelTest, EveryShortcutAssignmentStoresAndRegistersAgain)
{
    m_refusedShortcuts = {CaptureShortcut::shiftCommandSpace};
    auto model = makeModel();
    QSignalSpy changed(model.get(), &AppModel::captureShortcutChanged);
    QSignalSpy works(model.get(), &AppModel::shortcutWorksChanged);
    // Drops the grab made by the start, so the list below holds only what the assignment causes.
    m_hotKey->clearCalls();

    // An equal assignment notifies nobody but still writes and grabs again.
    model->setCaptureShortcut(CaptureShortcut::optionSpace);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_defaults.string(AppModel::captureShortcutKey), QStringLiteral("optionSpace"));
    // The order matters: the old grab is released before the new one is tried, even for the same
    // shortcut.
    EXPECT_EQ(m_hotKey->calls(), (QStringList{"release", "grab optionSpace"}));

    model->setCaptureShortcut(CaptureShortcut::shiftCommandSpace);
    EXPECT_EQ(changed.count(), 1);
    // The fake refuses this shortcut, so the choice changes but doesn't work. shortcutWorks goes
    // from true to false, which is the single signal counted below.
    EXPECT_FALSE(model->shortcutWorks());
    EXPECT_EQ(works.count(), 1);

    model->setCaptureShortcut(CaptureShortcut::off);
    // With "off" there is nothing to grab, and that counts as working, so the earlier refusal is
    // cleared.
    EXPECT_TRUE(model->shortcutWorks());
    EXPECT_EQ(m_hotKey->grabbed(), std::nullopt);
    EXPECT_EQ(m_defaults.string(AppModel::captureShortcutKey), QStringLiteral("off"));
}

TEST_F(AppModelTest, HotKeyTogglesTheCapturePanelOnALaterTurn)
{
    auto model = makeModel();
    ASSERT_NE(model->capture(), nullptr);
    m_hotKey->press();
    EXPECT_EQ(model->capture()->panel(), nullptr); // queued, never inside the key handling
    // The panel doesn't exist before the first toggle, so the pointer is tested before
    // isVisible(). The second wait can skip that, as the panel is there by then.
    ASSERT_TRUE(waitUntil([&] { return model->capture()->panel() && model->capture()->panel()->isVisible(); }));
    m_hotKey->press();
    ASSERT_TRUE(waitUntil([&] { return !model->capture()->panel()->isVisible(); }));
}

TEST_F(AppModelTest, SharedStateNotifiesOnlyOnChange)
{
    auto model = makeModel();
    QSignalSpy page(model.get(), &AppModel::pageChanged);
    QSignalSpy feedback(model.get(), &AppModel::showingFeedbackChanged);
    // The model starts on Home with feedback hidden, so these two assignments change nothing and
    // neither signal may fire.
    model->setPage(Page::Home);
    model->setShowingFeedback(false);
    EXPECT_EQ(page.count() + feedback.count(), 0);
    model->setPage(Page::Focus);
    model->setShowingFeedback(true);
    EXPECT_EQ(page.count(), 1);
    EXPECT_EQ(feedback.count(), 1);
}

} // namespace
} // namespace wren::test
