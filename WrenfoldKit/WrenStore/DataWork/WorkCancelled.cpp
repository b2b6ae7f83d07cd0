/*
 * Gives the cancel exception a fixed text that needs no allocation.
 */
#include "WrenStore/DataWork/WorkCancelled.h"

namespace wren {

const char* WorkCancelled::what() const noexcept
{
    return "The work was cancelled";
}

} // namespace wren
