/*
 * Hands each delay to a Qt single-shot timer after bringing it into int range, so -5 ms becomes 0.
 */
#include "WrenCore/Scheduler.h"

#include <QTimer>

#include <algorithm>
#include <limits>

namespace wren {

void QtScheduler::after(qint64 milliseconds, QObject* context, std::function<void()> action)
{
    const qint64 clamped = std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max());
    QTimer::singleShot(std::chrono::milliseconds(clamped), context, std::move(action));
}

} // namespace wren
