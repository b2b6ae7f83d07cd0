#pragma once

namespace wren {

/// Looks for a newer version of the application. The menu offers "Check for Updates…" only when
/// `canCheckForUpdates` is true.
class UpdateChecker
{
public:
    virtual ~UpdateChecker() = default;

    virtual bool canCheckForUpdates() const = 0;
    virtual void checkForUpdates() = 0;
};

} // namespace wren
