#pragma once

#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/Instant.h"

namespace wren {

class DatabaseWriter;
class TimerState;

/// Writes the finished focus sessions and the shop's purchases. The coin balance is never stored: every check
/// works it out again from those rows, inside the same write transaction as the insert that depends on it.
class FocusStore
{
public:
    explicit FocusStore(DatabaseWriter& writer) : m_writer(writer) {}

    /// Stores the session a completed or failed state ended, once: true when a row was inserted. Idle, running
    /// and paused states give false without touching the database. A course deleted meanwhile is dropped from
    /// the record.
    bool recordSession(const TimerState& state);
    /// Buys `species` at its price. Throws Wallet::PurchaseError when it is owned already (free species always
    /// are) or when the balance does not cover the price; nothing is written then.
    void buy(TreeSpecies species, Instant now);
    /// Inserts the welcome-bonus row when neither a session nor a purchase is stored; true when it did.
    bool grantWelcomeBonusIfNew(Instant now);

private:
    DatabaseWriter& m_writer;
};

} // namespace wren
