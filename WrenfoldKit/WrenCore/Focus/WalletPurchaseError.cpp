/*
 * Creates purchase refusals through two factories and words them for a given locale.
 */
#include "WrenCore/Focus/WalletPurchaseError.h"

#include <ostream>

namespace wren::Wallet {

PurchaseError::PurchaseError(Kind kind, qint64 needed) : m_kind(kind), m_needed(needed)
{
    // message() reads m_kind and m_needed, so this must run after both are initialised. The base
    // keeps this wording, while message() builds its text anew on each call.
    setMessage(message(QLocale()));
}

PurchaseError PurchaseError::notEnoughCoins(qint64 needed)
{
    return PurchaseError(Kind::NotEnoughCoins, needed);
}

PurchaseError PurchaseError::alreadyOwned()
{
    return PurchaseError(Kind::AlreadyOwned, 0);
}

QString PurchaseError::message() const
{
    return message(QLocale());
}

QString PurchaseError::message(const QLocale& locale) const
{
    switch (m_kind) {
    case Kind::NotEnoughCoins:
        // "coins" for every count, 1 included.
        return QStringLiteral("You need ") + locale.toString(m_needed) + QStringLiteral(" more coins.");
    case Kind::AlreadyOwned:
        return QStringLiteral("You already own it.");
    }
    return {};
}

// GoogleTest's printing hook; the C locale keeps its output independent of the machine's settings.
void PrintTo(const PurchaseError& error, std::ostream* os)
{
    *os << "PurchaseError(" << error.message(QLocale::c()).toStdString() << ')';
}

} // namespace wren::Wallet
