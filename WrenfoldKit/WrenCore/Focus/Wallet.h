#pragma once

#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/Focus/WalletPurchaseError.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Unlock.h"

#include <QLatin1StringView>
#include <QList>
#include <QSet>
#include <QtGlobal>

namespace wren::Wallet {

/// The `species` of the one welcome-bonus purchase row.
inline constexpr QLatin1StringView welcomeMarker{"welcome-bonus"};
/// Coins of the welcome bonus; its row carries the price -welcomeAmount, so subtracting it adds the bonus.
inline constexpr qint64 welcomeAmount = 100;

/// The coins of every session minus the price of every purchase row, whatever its species text. Never stored:
/// always worked out again from the rows. Damaged rows saturate at the 64-bit range instead of wrapping.
qint64 balance(const QList<FocusSession>& sessions, const QList<Unlock>& unlocks);

/// The free species plus every species a row names; rows naming none (the welcome bonus) add nothing.
QSet<TreeSpecies> owned(const QList<Unlock>& unlocks);

/// The species a session grew; a text that names none reads as the default species.
TreeSpecies species(const FocusSession& session);

} // namespace wren::Wallet
