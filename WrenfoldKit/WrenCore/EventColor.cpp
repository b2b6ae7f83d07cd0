/*
 * Hashes a colour from the same three components that == compares.
 */
#include "WrenCore/EventColor.h"

#include "WrenCore/RecordForm.h"

namespace wren {

size_t qHash(const EventColor& color, size_t seed) noexcept
{
    return RecordForm::hashFields(seed, color.red, color.green, color.blue);
}

} // namespace wren
