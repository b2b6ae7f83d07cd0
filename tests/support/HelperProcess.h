#pragma once

class QProcess;

namespace wren::test {

/// Makes the program `process` starts next (a sound server, a compositor, a player) end with this test process,
/// also when the test aborts or is killed: the kernel kills it once its parent is gone. Left running, such a
/// server would hold the test's output open and CTest would wait for it for ever. Call before `start()`, from
/// the main thread: the kernel counts the starting thread as the parent, and the main thread lives as long as
/// the process. The program must not fork itself into the background (a daemon's child is not covered).
void endWithThisProcess(QProcess& process);

} // namespace wren::test
