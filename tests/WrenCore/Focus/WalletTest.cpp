/*
 * Pins how a wallet's balance and owned species are worked out afresh from lists of sessions and
 * unlocks, passed straight to static functions. Small builders make rows that all sit on one fixed
 * instant, and tables pair such rows with the expected result. The later tests cover the bonus
 * constants and the purchase error, both on its own and through its base class. No test changes
 * shared state, so they can run in any order.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/Wallet.h"

#include <limits>

namespace wren {
namespace {

using S = TreeSpecies;

constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();

const Instant walletTestT0 = test::utc(QStringLiteral("2026-03-03 09:00"));

// The id is a version 5 UUID made from the coin amount, so it is the same on each run, but two
// sessions with equal coins would share an id. Give the sessions of one case different amounts.
FocusSession session(qint64 coins, FocusSession::Outcome outcome = FocusSession::Outcome::completed)
{
    FocusSession s;
    s.id = QUuid::createUuidV5(QUuid(), QString::number(coins));
    s.startedAt = walletTestT0;
    s.endedAt = walletTestT0 + 1500;
    s.plannedSeconds = 1500;
    s.focusedSeconds = 1500;
    s.outcome = outcome;
    s.coins = coins;
    s.species = QStringLiteral("oak");
    return s;
}

Unlock unlock(const QString& species, qint64 price)
{
    return Unlock{species, price, walletTestT0};
}

Unlock welcome()
{
    // The bonus is stored as an unlock with a negative price: balance subtracts prices, so
    // subtracting -100 adds 100 coins.
    return unlock(QString(Wallet::welcomeMarker), -Wallet::welcomeAmount);
}

TEST(Wallet, BalanceAndOwnedSpeciesComeFromTheRows)
{
    struct Case
    {
        const char* name;
        QList<FocusSession> sessions;
        QList<Unlock> unlocks;
        qint64 balance;
        QSet<TreeSpecies> owned;
    };
    // Balance is session coins minus unlock prices, whatever the outcome of the session. The daisy
    // case gives 30 + 100 - 20 = 110. Buying pine twice is charged twice, 100 - 100 - 100 = -100,
    // so a balance may fall below zero while the owned set still holds one pine.
    const Case cases[] = {
        {"nothing", {}, {}, 0, {S::oak}},
        {"welcome bonus alone", {}, {welcome()}, 100, {S::oak}},
        {"session, bonus and a daisy", {session(30)}, {welcome(), unlock("daisy", 20)}, 110, {S::oak, S::daisy}},
        {"pine bought twice", {}, {welcome(), unlock("pine", 100), unlock("pine", 100)}, -100, {S::oak, S::pine}},
        {"failed sessions count too", {session(12, FocusSession::Outcome::gaveUp), session(3)}, {}, 15, {S::oak}},
        {"a row naming no species still subtracts", {session(50)}, {unlock("Daisy", 20)}, 30, {S::oak}},
        {"buying the free oak adds nothing to owned", {}, {unlock("oak", 0)}, 0, {S::oak}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wallet::balance(c.sessions, c.unlocks), c.balance);
        // Oak is in the set even with no rows. Names match by exact case, so "Daisy" costs its 20
        // coins but adds no species.
        EXPECT_EQ(Wallet::owned(c.unlocks), c.owned);
    }
}

TEST(Wallet, DamagedRowsSaturateInsteadOfWrapping)
{
    struct Case
    {
        const char* name;
        QList<FocusSession> sessions;
        QList<Unlock> unlocks;
        qint64 balance;
    };
    // Each sum here leaves the qint64 range and must stop at the nearer end. Subtracting int64Min
    // from 0 would give one more than int64Max, and -10 - int64Max lies below int64Min. Signed
    // overflow is undefined in C++, so the limit has to be checked before the arithmetic is done.
    const Case cases[] = {
        {"sessions past the top", {session(int64Max), session(1)}, {}, int64Max},
        {"sessions past the bottom", {session(int64Min), session(-1)}, {}, int64Min},
        {"a purchase of the lowest price", {}, {unlock("pine", int64Min)}, int64Max},
        {"a purchase of the highest price after debt", {session(-10)}, {unlock("pine", int64Max)}, int64Min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wallet::balance(c.sessions, c.unlocks), c.balance);
    }
}

TEST(Wallet, WelcomeBonusConstants)
{
    EXPECT_EQ(QString(Wallet::welcomeMarker), "welcome-bonus");
    EXPECT_EQ(Wallet::welcomeAmount, 100);
    // The marker shares a column with species names. If it parsed as a species, the bonus row
    // would also add a tree to the owned set.
    EXPECT_EQ(fromString<TreeSpecies>(QString(Wallet::welcomeMarker)), std::nullopt);
}

TEST(WalletPurchaseError, MessagesGroupDigitsAsTheLocaleDoesAndNeverTurnSingular)
{
    const QLocale english(QStringLiteral("en_US"));
    const QLocale german(QStringLiteral("de_DE"));

    const Wallet::PurchaseError short1250 = Wallet::PurchaseError::notEnoughCoins(1250);
    EXPECT_EQ(short1250.kind(), Wallet::PurchaseError::Kind::NotEnoughCoins);
    EXPECT_EQ(short1250.needed(), 1250);
    EXPECT_EQ(short1250.message(english), "You need 1,250 more coins.");
    EXPECT_EQ(short1250.message(german), "You need 1.250 more coins.");
    EXPECT_EQ(Wallet::PurchaseError::notEnoughCoins(1).message(english), "You need 1 more coins.");

    const Wallet::PurchaseError owned = Wallet::PurchaseError::alreadyOwned();
    EXPECT_EQ(owned.kind(), Wallet::PurchaseError::Kind::AlreadyOwned);
    EXPECT_EQ(owned.message(english), "You already own it.");

    EXPECT_EQ(short1250, Wallet::PurchaseError::notEnoughCoins(1250));
    // Equality compares the missing amount as well as the kind.
    EXPECT_FALSE(short1250 == Wallet::PurchaseError::notEnoughCoins(1251));
    EXPECT_FALSE(short1250 == owned);
}

TEST(WalletPurchaseError, IsAUserErrorCarryingItsMessage)
{
    try {
        throw Wallet::PurchaseError::alreadyOwned();
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(), "You already own it.");
        EXPECT_STREQ(error.what(), "You already own it.");
    }
    // The default-locale form is what the user sees; only its grouping depends on the machine.
    const Wallet::PurchaseError error = Wallet::PurchaseError::notEnoughCoins(20);
    // Reading through the base reference shows that the message survives when a caller only knows
    // UserError.
    const UserError& base = error;
    EXPECT_EQ(base.message(), error.message(QLocale()));
    EXPECT_EQ(QString::fromUtf8(error.what()), error.message(QLocale()));
}

} // namespace
} // namespace wren
