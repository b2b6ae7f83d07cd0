/*
 * Maps a card's shop status to the drawer's reaction, one decision for each kind, without state or
 * side effects.
 */
#include "Features/Focus/Shop/ShopTap.h"

namespace wren::ShopTap {

Decision decide(const TreeShop::Status& status)
{
    using Kind = TreeShop::Status::Kind;
    switch (status.kind) {
    case Kind::Buyable:
        return {Decision::Kind::Confirm, 0};
    case Kind::NeedsCoins:
        return {Decision::Kind::Shortfall, status.missing};
    case Kind::Owned:
        return {Decision::Kind::Select, 0};
    case Kind::Selected:
        return {Decision::Kind::Close, 0};
    }
    // Reached only by a value outside the enum, which then just closes.
    return {};
}

} // namespace wren::ShopTap
