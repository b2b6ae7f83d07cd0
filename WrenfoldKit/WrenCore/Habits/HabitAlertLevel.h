#pragma once

namespace wren {

/// How urgent a habit's run of missed days is, least urgent first.
enum class HabitAlertLevel { ok, amber, red };

} // namespace wren
