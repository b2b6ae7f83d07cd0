/*
 * Exercises how a finished timer state becomes a stored session, how coins pay for tree species,
 * and how a new database receives its welcome bonus. The tests work on in-memory databases and
 * read the tables back, so a refused call is judged by the rows it leaves as well as by its return
 * value or exception. The balance is worked out from sessions and unlocks together. Purchases run
 * one parameterised body over a table of cases, each of which prepares the database before the
 * rows are captured.
 */
#include "support/WrenTest.h"
#include "WrenStore/InMemoryStoreTest.h"

#include "WrenCore/Focus/FinishedSession.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/Wallet.h"
#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/UnlockRecord.h"
#include "WrenStore/StoreRecords.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

using namespace wren;

namespace {

using PurchaseError = Wallet::PurchaseError;

// Time texts in these tests are read in this calendar, so the results do not depend on the time
// zone of the machine.
const Calendar calendar = test::berlin();

Instant at(const char* localTime)
{
    return test::at(QString::fromLatin1(localTime), calendar);
}

// The length is 25 * 60 seconds, which earns 25 coins on completion. The number becomes the
// session's id, so sessions that should be stored side by side need different numbers.
PlannedSession planned(int number, std::optional<QUuid> groupID = {}, const char* start = "2026-03-05 10:00")
{
    return PlannedSession(test::uuid(number), at(start), 25 * 60, TreeSpecies::pine, groupID);
}

// The end is the start plus the whole planned length: a 10:00 start ends at 10:25.
TimerState completed(const PlannedSession& session)
{
    return TimerState::completed(session, session.startDate() + session.duration());
}

/// A stored session worth `coins`, for setting up a balance.
FocusSession earned(int number, qint64 coins)
{
    FocusSession session = test::session(number);
    session.coins = coins;
    return session;
}

class FocusStoreTest : public test::InMemoryStoreTest
{
protected:
    /// Both tables, sorted, so that a refused call can be shown to change nothing.
    std::pair<QList<FocusSession>, QList<Unlock>> tables()
    {
        // The sessions keep the order of their query, which the tests on order and on courses rely
        // on; the unlocks need a sort here to compare equal.
        return read([](Database& db) {
            QList<Unlock> unlocks = Queries::unlocks(db);
            std::sort(unlocks.begin(), unlocks.end(),
                      [](const Unlock& a, const Unlock& b) { return a.species < b.species; });
            return std::pair(Queries::focusSessions(db), unlocks);
        });
    }

    // Prices are subtracted from earned coins, so an unlock with the price -100 adds 100.
    qint64 balance()
    {
        const auto [sessions, unlocks] = tables();
        return Wallet::balance(sessions, unlocks);
    }
};

// Sessions ------------------------------------------------------------------------------------------------------

TEST_F(FocusStoreTest, AFinishedStateIsRecordedOnceUnderItsPlannedSessionsId)
{
    const TimerState state = completed(planned(1));
    EXPECT_TRUE(m_db.recordSession(state));
    // The same ended state reported again, as after a restart.
    EXPECT_FALSE(m_db.recordSession(state));

    const QList<FocusSession> sessions = tables().first;
    ASSERT_EQ(sessions.size(), 1);
    // The stored row must equal what the core conversion makes of the same state, so the two
    // cannot drift apart.
    EXPECT_EQ(sessions.front(), FinishedSession::record(state).value());
    EXPECT_EQ(sessions.front().coins, 25);
    EXPECT_EQ(sessions.front().species, QStringLiteral("pine"));

    // Giving up also finishes a session: the failed one gets its own row beside the completed one.
    const TimerState gaveUp = TimerState::failed(planned(2), at("2026-03-05 11:00"), 600, FailureReason::gaveUp);
    EXPECT_TRUE(m_db.recordSession(gaveUp));
    EXPECT_EQ(tables().first.size(), 2);
}

TEST_F(FocusStoreTest, UnfinishedStatesGiveFalseAndStoreNothing)
{
    // These states have no result to keep. That is a normal answer, given as false, not an
    // exception.
    const struct
    {
        const char* name;
        TimerState state;
    } cases[] = {
        {"idle", TimerState::idle()},
        {"running", TimerState::running(planned(1), at("2026-03-05 10:25"))},
        {"paused", TimerState::paused(planned(1), 300)},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        EXPECT_FALSE(m_db.recordSession(one.state));
        EXPECT_TRUE(tables().first.isEmpty());
    }
}

// An archived course still has its row, so the session keeps the link. A deleted course costs the
// session its group but must not stop it from being stored.
TEST_F(FocusStoreTest, ASessionKeepsAnArchivedCourseAndLosesADeletedOne)
{
    write([](Database& db) {
        RecordOps::insert(db, test::group(10, QStringLiteral("Algebra"), 0, test::when(), test::when(60)));
        RecordOps::insert(db, test::group(11, QStringLiteral("History")));
    });
    // The course goes while the session runs.
    write([](Database& db) { RecordOps::deleteOne<ItemGroup>(db, test::uuid(11)); });

    EXPECT_TRUE(m_db.recordSession(completed(planned(1, test::uuid(10)))));
    // Starts an hour after the first session, so it is read back as sessions[0].
    EXPECT_TRUE(m_db.recordSession(completed(planned(2, test::uuid(11), "2026-03-05 11:00"))));

    const QList<FocusSession> sessions = tables().first;
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_EQ(sessions[0].id, test::uuid(2));
    EXPECT_EQ(sessions[0].groupID, std::nullopt);
    EXPECT_EQ(sessions[1].groupID, test::uuid(10));
}

// Unlike an unfinished state, a damaged length is an error and throws; the empty table shows that
// no partial row stays behind.
TEST_F(FocusStoreTest, ADamagedStateWithANaNLengthIsRefusedWhole)
{
    const PlannedSession damaged(test::uuid(1), at("2026-03-05 10:00"), std::numeric_limits<double>::quiet_NaN());
    EXPECT_THROW(m_db.recordSession(TimerState::completed(damaged, at("2026-03-05 10:25"))), DatabaseError);
    EXPECT_TRUE(tables().first.isEmpty());
}

TEST_F(FocusStoreTest, SessionsComeNewestStartFirst)
{
    EXPECT_TRUE(m_db.recordSession(completed(planned(1, {}, "2026-03-05 09:00"))));
    EXPECT_TRUE(m_db.recordSession(completed(planned(2, {}, "2026-03-05 10:00"))));
    EXPECT_TRUE(m_db.recordSession(completed(planned(3, {}, "2026-03-04 23:00"))));

    QList<QUuid> ids;
    for (const FocusSession& session : tables().first)
        ids.append(session.id);
    // The expected order 2, 1, 3 is neither the order of recording nor its reverse, so neither of
    // those could pass by accident.
    EXPECT_EQ(ids, QList<QUuid>({test::uuid(2), test::uuid(1), test::uuid(3)}));
}

// Purchases -----------------------------------------------------------------------------------------------------

struct PurchaseCase
{
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits and underscores.
    const char* name;
    std::function<void(AppDatabase&)> setUp;
    TreeSpecies species;
    std::optional<PurchaseError> error; // none: bought
    // Checked for refused purchases too, where it is the untouched balance from the set-up.
    qint64 balanceAfter = 0;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages instead of
// the bytes of the struct.
void PrintTo(const PurchaseCase& purchase, std::ostream* os)
{
    *os << purchase.name;
}

// Writes the row directly instead of through recordSession, so a case can choose any coin amount,
// even the lowest qint64. The session number is fixed at 1, so call it once per database.
void storeSession(AppDatabase& db, qint64 coins)
{
    db.writer().write([coins](Database& d) { RecordOps::insert(d, earned(1, coins)); });
}

// The amounts follow from the prices. The bonus of 100 pays exactly for pine and leaves 0;
// lavender at 75 is 45 short with 30 coins; daisy at 20 is 20 short with none. Oak is free and
// counts as owned without an unlock row. Ownership is tested first, so oak with 0 coins gives
// alreadyOwned, not a shortfall.
const PurchaseCase purchaseCases[] = {
    {"priceEqualToTheBalance", [](AppDatabase& db) { db.grantWelcomeBonusIfNew(test::when()); }, TreeSpecies::pine,
     std::nullopt, 0},
    {"balanceBelowThePrice", [](AppDatabase& db) { storeSession(db, 30); }, TreeSpecies::lavender,
     PurchaseError::notEnoughCoins(45), 30},
    {"nothingAtAll", [](AppDatabase&) {}, TreeSpecies::daisy, PurchaseError::notEnoughCoins(20), 0},
    {"freeSpeciesIsOwned", [](AppDatabase& db) { storeSession(db, 500); }, TreeSpecies::oak,
     PurchaseError::alreadyOwned(), 500},
    {"ownershipBeforeTheBalance", [](AppDatabase&) {}, TreeSpecies::oak, PurchaseError::alreadyOwned(), 0},
    {"boughtBefore",
     [](AppDatabase& db) {
         storeSession(db, 500);
         // The first tulip costs 35 and takes 500 down to 465; the refused second purchase must
         // not take 35 again.
         db.buy(TreeSpecies::tulip, test::when());
     },
     TreeSpecies::tulip, PurchaseError::alreadyOwned(), 465},
    // A damaged row drags the balance to the bottom of the range: the shortfall saturates, never wraps.
    {"damagedBalance", [](AppDatabase& db) { storeSession(db, std::numeric_limits<qint64>::min()); },
     TreeSpecies::daisy, PurchaseError::notEnoughCoins(std::numeric_limits<qint64>::max()),
     std::numeric_limits<qint64>::min()},
};

class PurchaseTest : public FocusStoreTest, public ::testing::WithParamInterface<PurchaseCase>
{
};

TEST_P(PurchaseTest, BuysOnlyWhatIsNotOwnedAndIsCovered)
{
    const PurchaseCase& purchase = GetParam();
    purchase.setUp(m_db);
    // Captured after the set-up, so the comparison covers the purchase alone.
    const auto before = tables();
    const Instant now = at("2026-03-05 12:00");

    if (purchase.error) {
        try {
            m_db.buy(purchase.species, now);
            // Does not end the test, so the table comparison below still reports what a wrongly
            // accepted purchase wrote.
            ADD_FAILURE() << "bought";
        } catch (const PurchaseError& error) {
            EXPECT_EQ(error, *purchase.error);
        }
        EXPECT_EQ(tables(), before);
    } else {
        m_db.buy(purchase.species, now);
        const QList<Unlock> unlocks = tables().second;
        // The row holds the price paid and the time of purchase, not just the species.
        EXPECT_TRUE(unlocks.contains(Unlock{toString(purchase.species), speciesPrice(purchase.species), now}));
    }
    EXPECT_EQ(balance(), purchase.balanceAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchaseTest, ::testing::ValuesIn(purchaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With 30 coins and a price of 75 the message must name 45. The locale is passed in, so the text
// does not depend on the system language.
TEST_F(FocusStoreTest, TheShortfallReadsAsASentence)
{
    storeSession(m_db, 30);
    try {
        m_db.buy(TreeSpecies::lavender, test::when());
        ADD_FAILURE() << "bought";
    } catch (const PurchaseError& error) {
        EXPECT_EQ(error.message(QLocale(QStringLiteral("en_GB"))), QStringLiteral("You need 45 more coins."));
    }
}

// Welcome bonus -------------------------------------------------------------------------------------------------

TEST_F(FocusStoreTest, ANewDatabaseGetsTheWelcomeBonusOnce)
{
    const Instant now = at("2026-03-05 12:00");
    EXPECT_TRUE(m_db.grantWelcomeBonusIfNew(now));
    // The later time would show up in the row if the second call replaced the first grant.
    EXPECT_FALSE(m_db.grantWelcomeBonusIfNew(now + 60));
    // The bonus is an unlock row with a negative price, so the usual sum turns it into a balance
    // of 100.
    EXPECT_EQ(tables().second, QList<Unlock>({Unlock{QStringLiteral("welcome-bonus"), -100, now}}));
    EXPECT_EQ(balance(), 100);
}

TEST_F(FocusStoreTest, AnyStoredSessionOrPurchaseMeansNoWelcomeBonus)
{
    const struct
    {
        const char* name;
        std::function<void(Database&)> insert;
        qint64 unlocksAfter;
    } cases[] = {
        // A restored backup with sessions but no purchases.
        {"session", [](Database& db) { RecordOps::insert(db, earned(1, 25)); }, 0},
        {"purchase", [](Database& db) { RecordOps::insert(db, test::unlock(QStringLiteral("daisy"), 20)); }, 1},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        // Each case needs its own database, because the session left by the first would also block
        // the bonus in the second.
        AppDatabase db = AppDatabase::inMemory();
        db.writer().write(one.insert);
        EXPECT_FALSE(db.grantWelcomeBonusIfNew(test::when()));
        const qint64 unlocks = db.writer().read([](Database& d) { return RecordOps::count<Unlock>(d); });
        // Exactly the inserted rows remain; a granted bonus would raise the count by one.
        EXPECT_EQ(unlocks, one.unlocksAfter);
    }
}

} // namespace
