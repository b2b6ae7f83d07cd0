#pragma once

namespace wren {

/// Why a browser's current address could not be read.
enum class SupportedBrowserProblem {
    NeedsPermission, // the desktop refused access; only the user can allow it
    NothingToRead,   // anything else: no window, no tab, no answer, a script error
};

} // namespace wren
