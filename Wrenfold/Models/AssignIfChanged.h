#pragma once

#include <utility>

namespace wren {

/// Stores `value` in `field` unless they are already equal; true when the field changed. Models emit their
/// change signal only then, so an equal re-delivery of a list re-renders nothing.
template<class T, class U>
bool assignIfChanged(T& field, U&& value)
{
    if (field == value)
        return false;
    field = std::forward<U>(value);
    return true;
}

} // namespace wren
