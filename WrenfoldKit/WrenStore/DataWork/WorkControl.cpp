/*
 * Turns the cancel flag into an exception; a report hands its figures over first, so the last
 * progress arrives even when cancelled.
 */
#include "WrenStore/DataWork/WorkControl.h"

#include "WrenStore/DataWork/WorkCancelled.h"

namespace wren {

WorkControl::WorkControl(Progress progress) : m_progress(std::move(progress)) {}

void WorkControl::checkpoint() const
{
    if (isCancelled())
        throw WorkCancelled();
}

void WorkControl::report(qint64 done, qint64 total) const
{
    if (m_progress)
        m_progress(done, total);
    checkpoint();
}

} // namespace wren
