#pragma once

#include <QString>

namespace wren {

/// What a child process left behind: its exit status and both outputs decoded as UTF-8 (empty when not valid
/// UTF-8). `status` is the exit code, or one of the negative codes of `ChildProcessRunner`.
struct ScriptResult
{
    int status = 0;
    QString output;
    QString error;

    bool operator==(const ScriptResult&) const = default;
};

} // namespace wren
