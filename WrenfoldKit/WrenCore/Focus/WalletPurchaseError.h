#pragma once

#include "WrenCore/UserError.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <iosfwd>

namespace wren::Wallet {

/// Why the store refused a purchase; the shop shows the message.
class PurchaseError : public UserError
{
public:
    enum class Kind {
        NotEnoughCoins,
        AlreadyOwned,
    };

    /// `needed` is the number of coins still missing (the price minus the balance).
    static PurchaseError notEnoughCoins(qint64 needed);
    static PurchaseError alreadyOwned();

    Kind kind() const { return m_kind; }
    /// The missing coins; 0 for `AlreadyOwned`.
    qint64 needed() const { return m_needed; }

    /// The sentence in the user's locale: counts carry its digit grouping ("You need 1,250 more coins.").
    QString message() const override;
    QString message(const QLocale& locale) const;

    bool operator==(const PurchaseError& other) const { return m_kind == other.m_kind && m_needed == other.m_needed; }

private:
    PurchaseError(Kind kind, qint64 needed);

    Kind m_kind;
    qint64 m_needed = 0;
};

void PrintTo(const PurchaseError& error, std::ostream* os);

} // namespace wren::Wallet
