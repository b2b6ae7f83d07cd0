#pragma once

#include "WrenCore/Focus/TreeShopStatus.h"

#include <QtGlobal>

namespace wren::ShopTap {

/// What the drawer does with a tapped card.
struct Decision
{
    enum class Kind {
        /// Ask before buying it.
        Confirm,
        /// Say how many coins are missing.
        Shortfall,
        /// Make it the next session's species, then close.
        Select,
        /// Close only; nothing is written.
        Close,
    };

    Kind kind = Kind::Close;
    /// The coins missing, for `Shortfall`.
    qint64 missing = 0;

    bool operator==(const Decision&) const = default;
};

/// The reaction to a card of `status` (read afresh at the tap).
Decision decide(const TreeShop::Status& status);

} // namespace wren::ShopTap
