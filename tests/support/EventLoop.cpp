/*
 * Pumps the calling thread's Qt events in short rounds, checking the condition before the deadline
 * so a state reached in the last round still counts.
 */
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace wren::test {

bool waitUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(waitCeiling);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace wren::test
