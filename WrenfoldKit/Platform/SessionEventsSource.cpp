#include "Platform/SessionEventsSource.h"

namespace wren {

std::unique_ptr<SessionEventsSource> makeSessionEventsSource()
{
    if (std::unique_ptr<SessionEventsSource> source = makeLogindSessionEventsSource())
        return source;
    return makeNullSessionEventsSource();
}

} // namespace wren
