#pragma once

#include <QtGlobal>

#include <iosfwd>

namespace wren::TreeShop {

/// What a species card in the shop shows and what tapping it does.
struct Status
{
    enum class Kind {
        /// Not owned and affordable: tapping asks to buy it for `price`.
        Buyable,
        /// Not owned and too dear: `missing` (at least 1) more coins are needed.
        NeedsCoins,
        /// Owned and the current selection.
        Selected,
        /// Owned, not selected: tapping selects it.
        Owned,
    };

    Kind kind = Kind::Owned;
    /// The species' price for `Buyable` and `NeedsCoins`, else 0.
    qint64 price = 0;
    /// Price minus balance for `NeedsCoins`, else 0.
    qint64 missing = 0;

    static constexpr Status buyable(qint64 price) { return {Kind::Buyable, price, 0}; }
    static constexpr Status needsCoins(qint64 price, qint64 missing) { return {Kind::NeedsCoins, price, missing}; }
    static constexpr Status selected() { return {Kind::Selected, 0, 0}; }
    static constexpr Status owned() { return {Kind::Owned, 0, 0}; }

    bool operator==(const Status&) const = default;
};

void PrintTo(const Status& status, std::ostream* os);

} // namespace wren::TreeShop
