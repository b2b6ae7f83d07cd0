#pragma once

#include "Platform/UpdateChecker.h"

namespace wren {

/// The update checker of builds that update through the system's package manager: it never offers a check.
class NoUpdates final : public UpdateChecker
{
public:
    bool canCheckForUpdates() const override { return false; }
    void checkForUpdates() override {}
};

} // namespace wren
