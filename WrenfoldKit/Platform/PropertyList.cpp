#include "Platform/PropertyList.h"

namespace wren::PropertyList {

// Placeholder until the libplist conversion lands.
QByteArray toBinary(const QVariant&)
{
    return {};
}

std::optional<QVariant> parse(const QByteArray&)
{
    return std::nullopt;
}

} // namespace wren::PropertyList
