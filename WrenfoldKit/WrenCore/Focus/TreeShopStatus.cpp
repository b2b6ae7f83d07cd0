/*
 * Writes a Status to a stream in the shape of the factory call that builds it, giving amounts only
 * for the two unowned kinds, where they carry meaning.
 */
#include "WrenCore/Focus/TreeShopStatus.h"

#include <ostream>

namespace wren::TreeShop {

void PrintTo(const Status& status, std::ostream* os)
{
    switch (status.kind) {
    case Status::Kind::Buyable:
        *os << "buyable(price: " << status.price << ')';
        return;
    case Status::Kind::NeedsCoins:
        *os << "needsCoins(price: " << status.price << ", missing: " << status.missing << ')';
        return;
    case Status::Kind::Selected:
        *os << "selected";
        return;
    case Status::Kind::Owned:
        *os << "owned";
        return;
    }
}

} // namespace wren::TreeShop
