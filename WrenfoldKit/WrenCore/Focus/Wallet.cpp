/*
 * Works out the coin balance, the owned species and a session's species from the rows passed in,
 * keeping no state between calls.
 */
#include "WrenCore/Focus/Wallet.h"

#include <limits>

namespace wren::Wallet {

namespace {

// A restored or damaged database can hold any 64-bit coins or prices, and signed overflow is undefined.
qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which
    // limit was crossed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

qint64 saturatingSubtract(qint64 a, qint64 b)
{
    qint64 difference = 0;
    // A difference overflows only when the signs differ, so a negative b means the upper limit was
    // crossed.
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return difference;
}

} // namespace

qint64 balance(const QList<FocusSession>& sessions, const QList<Unlock>& unlocks)
{
    qint64 total = 0;
    // Each step saturates on its own, so once one has been clipped the result depends on the order
    // of the rows.
    for (const FocusSession& session : sessions)
        total = saturatingAdd(total, session.coins);
    for (const Unlock& unlock : unlocks)
        total = saturatingSubtract(total, unlock.price);
    return total;
}

QSet<TreeSpecies> owned(const QList<Unlock>& unlocks)
{
    QSet<TreeSpecies> result;
    for (TreeSpecies species : allTreeSpecies) {
        if (isFree(species))
            result.insert(species);
    }
    for (const Unlock& unlock : unlocks) {
        if (const std::optional<TreeSpecies> species = fromString<TreeSpecies>(unlock.species))
            result.insert(*species);
    }
    return result;
}

TreeSpecies species(const FocusSession& session)
{
    return fromString<TreeSpecies>(session.species).value_or(defaultSpecies());
}

} // namespace wren::Wallet
