#include "Platform/Calendar/CalendarService.h"

namespace wren {

CalendarService::~CalendarService() = default;

} // namespace wren
