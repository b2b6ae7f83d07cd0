#pragma once

#include "Platform/ScriptResult.h"
#include "Platform/ScriptRun.h"

#include <QString>
#include <QStringList>

#include <chrono>

namespace wren::ChildProcessRunner {

/// Status of a child that could not start, or of a run cancelled through its `ScriptRun`.
constexpr int failedToStart = -1;
/// Status of a child that outlived its limit.
constexpr int timedOut = -2;
/// How long a child may take to exit after the terminate request before it is killed.
constexpr std::chrono::milliseconds killGrace{500};

/// Runs `program` with `arguments` (an argument list, never through a shell) on the calling thread and blocks
/// until it exits, `timeout` passes or `run` is cancelled. Both pipes are drained every 30 ms, so a chatty
/// child never stalls on a full pipe. The deadline is monotonic. Past it the child's process group is asked to
/// terminate and killed `killGrace` later; the result is `timedOut` with the error "timed out". A start failure
/// gives `failedToStart` with the reason, a cancelled run `failedToStart` with "cancelled", a crash -1 with the
/// error output.
ScriptResult run(const QString& program, const QStringList& arguments, std::chrono::milliseconds timeout,
                 ScriptRun& scriptRun);

} // namespace wren::ChildProcessRunner
