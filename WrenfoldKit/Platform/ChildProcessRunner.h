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
/// Status of a child that `launch` left running.
constexpr int stillRunning = -3;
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

/// Starts a program that may go on running on its own, such as an opener that becomes the file manager it
/// opens: `program` with `arguments` (found on PATH, never through a shell) in a session of its own, input
/// from /dev/null, both outputs into one anonymous file, never onto this process's terminal. Waits up to
/// `settle` on the calling thread. A child that exits by then gives its status (128 plus the signal when one
/// ended it) and what it wrote (stdout and stderr as written, in `output`); one still running gives `stillRunning` and
/// is left alone, never killed, and reaped whenever it ends. A program that cannot start gives `failedToStart` with the
/// reason in `error`.
ScriptResult launch(const QString& program, const QStringList& arguments, std::chrono::milliseconds settle);

} // namespace wren::ChildProcessRunner
