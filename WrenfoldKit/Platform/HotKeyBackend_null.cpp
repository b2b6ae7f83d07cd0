/*
 * Back-end that refuses every grab, whatever the shortcut, so nothing is ever held and release has
 * nothing to undo.
 */
#include "Platform/HotKeyBackend.h"

namespace wren {

namespace {

class NullHotKeyBackend final : public HotKeyBackend
{
public:
    bool grab(CaptureShortcut) override { return false; }
    void release() override {}
};

} // namespace

std::unique_ptr<HotKeyBackend> makeNullHotKeyBackend()
{
    return std::make_unique<NullHotKeyBackend>();
}

} // namespace wren
