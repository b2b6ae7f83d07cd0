#pragma once

namespace wren::WindowVisibility {

/// Whether a window can be seen: it exists, is not closing, is shown, is not minimised and is exposed (a platform
/// that cannot tell passes true). A closing window counts as hidden whatever its own flags still say.
constexpr bool evaluate(bool hasWindow, bool closing, bool visible, bool minimized, bool exposed)
{
    return hasWindow && !closing && visible && !minimized && exposed;
}

} // namespace wren::WindowVisibility
