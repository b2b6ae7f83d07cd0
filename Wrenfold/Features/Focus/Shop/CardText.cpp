/*
 * Builds the spoken sentence for a shop card from its name and status, choosing the wording by the
 * status kind and adding the legendary prefix last.
 */
#include "Features/Focus/Shop/CardText.h"

namespace wren::CardText {

QString spoken(const QString& name, const TreeShop::Status& status, bool legendary)
{
    using Kind = TreeShop::Status::Kind;
    QString text;
    switch (status.kind) {
    case Kind::Buyable:
        text = name + QStringLiteral(", ") + QString::number(status.price) + QStringLiteral(" coins. Tap to buy");
        break;
    case Kind::NeedsCoins:
        // Speaks both the full price and the shortfall, taking `missing` from the status rather
        // than working it out here.
        text = name + QStringLiteral(", ") + QString::number(status.price) + QStringLiteral(" coins. You need ") +
               QString::number(status.missing) + QStringLiteral(" more");
        break;
    case Kind::Selected:
        text = name + QStringLiteral(", selected");
        break;
    case Kind::Owned:
        text = name + QStringLiteral(", owned. Tap to grow it next");
        break;
    }
    return legendary ? QStringLiteral("Legendary ") + text : text;
}

} // namespace wren::CardText
