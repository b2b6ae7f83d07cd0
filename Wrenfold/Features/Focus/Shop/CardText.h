#pragma once

#include "WrenCore/Focus/TreeShopStatus.h"

#include <QString>

namespace wren::CardText {

/// What a screen reader says for a shop card, numbers in plain digits: "Bunny, 120 coins. Tap to buy",
/// "Bunny, 120 coins. You need 30 more", "Oak, selected", "Daisy, owned. Tap to grow it next"; the wide card
/// puts "Legendary " before it.
QString spoken(const QString& name, const TreeShop::Status& status, bool legendary);

} // namespace wren::CardText
