#include "WrenStore/Stores/FocusStore.h"

#include "WrenCore/Focus/FinishedSession.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/Wallet.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/UnlockRecord.h"

#include <limits>

namespace wren {

bool FocusStore::recordSession(const TimerState& state)
{
    const std::optional<FocusSession> record = FinishedSession::record(state);
    if (!record)
        return false;
    return m_writer.write([&record](Database& database) {
        // The id is the planned session's: the same ended state reported again after a restart finds its row.
        if (RecordOps::fetchOne<FocusSession>(database, record->id))
            return false;
        FocusSession session = *record;
        if (session.groupID && !RecordOps::fetchOne<ItemGroup>(database, *session.groupID))
            session.groupID.reset();
        RecordOps::insert(database, session);
        return true;
    });
}

void FocusStore::buy(TreeSpecies species, Instant now)
{
    m_writer.write([species, now](Database& database) {
        const QList<Unlock> unlocks = Queries::unlocks(database);
        if (Wallet::owned(unlocks).contains(species))
            throw Wallet::PurchaseError::alreadyOwned();
        const qint64 balance = Wallet::balance(RecordOps::fetchAll<FocusSession>(database), unlocks);
        const qint64 price = speciesPrice(species);
        if (price > balance) {
            // Damaged rows can push the balance to the bottom of the range, where the difference overflows.
            qint64 needed = 0;
            if (__builtin_sub_overflow(price, balance, &needed))
                needed = std::numeric_limits<qint64>::max();
            throw Wallet::PurchaseError::notEnoughCoins(needed);
        }
        RecordOps::insert(database, Unlock{toString(species), price, now});
    });
}

bool FocusStore::grantWelcomeBonusIfNew(Instant now)
{
    // Any session or purchase (the bonus row among them) means the database is not new: a restored backup with
    // sessions but no purchases gets no bonus. Asked as existence, not counted: it runs at every launch before the
    // window paints, and a count reads every session.
    const auto isUsed = [](Database& database) {
        return database
            .fetchOne(QStringLiteral("SELECT EXISTS (SELECT 1 FROM focusSession) OR EXISTS (SELECT 1 FROM unlock)"),
                      [](const Row& row) { return row.value<qint64>(0) != 0; })
            .value_or(true);
    };
    // Read first: nearly every launch ends here, with no write to wait for the launch's walk over the file.
    if (m_writer.read(isUsed))
        return false;
    return m_writer.write([now, &isUsed](Database& database) {
        if (isUsed(database))
            return false;
        RecordOps::insert(database, Unlock{QString(Wallet::welcomeMarker), -Wallet::welcomeAmount, now});
        return true;
    });
}

} // namespace wren
